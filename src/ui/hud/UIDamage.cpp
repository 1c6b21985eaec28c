/*
 * Moves one number through delay, rise, hold and fade, each with its own timer that reads -1 when
 * it is not running. OnDraw arms all of them at once, and UpdatePose, which the owner has to call
 * each frame, works on the first one still running, so their order in that method is the order of
 * the phases. When the fade ends the canvas is switched off and UpdatePose returns true, after
 * which OnDraw can start the same object again.
 */
#include "ui/hud/UIDamage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuEaseUtility.h"

namespace zuGame {
namespace {

using zuSystem::EaseType;
using zuSystem::zuEaseUtility;

}  // namespace

// Made by the manager and drawn at once, possibly before its first frame: the canvas is found on
// first need.
void UIDamage::Setup() {
    // This stands before the guard, so the lookup is tried again on later calls for as long as
    // there is no rectangle. The canvas is searched for only once.
    if (!m_textRect)
        if (engine::RichTextLabel* label = m_textDamage.get())
            m_textRect = label->GetComponent<engine::RectTransform>();
    if (m_setUp) return;
    m_setUp = true;
    if (!m_canvas) m_canvas = GetComponent<engine::Canvas>();
}

void UIDamage::Start() {
    Setup();
    // Off while idle; a number drawn before its first frame keeps what its motion set.
    if (engine::Canvas* canvas = m_canvas.get();
        canvas && m_delay < 0 && m_elaspeadMoveTime < 0 && m_elaspeadDrawTime < 0 && m_elaspeadFadeTime < 0)
        canvas->SetEnabled(false);
}

// Tells whether the canvas is on, not whether the object is active; a number still waiting out its
// delay reads as inactive.
bool UIDamage::activeSelf() const {
    const engine::Canvas* canvas = m_canvas.get();
    return canvas && canvas->enabled();
}

void UIDamage::SetActive(bool _active) {
    Setup();
    engine::Canvas* canvas = m_canvas.get();
    if (_active) {
        if (canvas && !canvas->enabled()) canvas->SetEnabled(true);
        return;
    }
    if (canvas && canvas->enabled()) canvas->SetEnabled(false);
    // Dropping the delay stops a waiting number from switching itself back on.
    m_delay = -1;
}

void UIDamage::SetText(const std::string& _text) {
    if (engine::RichTextLabel* label = m_textDamage.get()) label->SetText(_text);
}

void UIDamage::SetColor(engine::Color _color) {
    if (engine::RichTextLabel* label = m_textDamage.get()) label->SetColor(_color);
}

void UIDamage::SetFont(int _fontSize) {
    if (engine::RichTextLabel* label = m_textDamage.get()) label->SetFontSize(static_cast<float>(_fontSize));
}

// Expects a delay of 0 or more. UpdatePose switches the canvas on only when the delay runs out, so
// a negative one would leave a hidden number hidden.
void UIDamage::OnDraw(const std::string& _text, engine::Color _color, engine::Vector3 _worldPos,
                      int _fontSize, float _delay) {
    Setup();
    m_delay = _delay;
    SetText(_text);
    // This also restores the opacity, since the last fade left the label at alpha 0.
    SetColor(_color);
    SetFont(_fontSize);
    transform()->SetPosition(_worldPos);
    // The text stands on the point itself, wherever its last rise left it.
    if (engine::RectTransform* rect = m_textRect.get()) {
        rect->SetAnchoredPosition({0, 0});
        const engine::Vector2 at = rect->anchoredPosition();
        m_originalLocalPos = {at.x, at.y, 0};
    }
    m_elaspeadDrawTime = 0;
    m_elaspeadFadeTime = 0;
    m_elaspeadMoveTime = 0;
}

bool UIDamage::UpdatePose() {
    const float dt = engine::Time::deltaTime();
    // A delay of 0 passes straight through: the canvas goes on and the rise takes its first step
    // in the same frame.
    if (m_delay >= 0) {
        m_delay = std::max(0.0f, m_delay - dt);
        if (m_delay > 0) return false;
        SetActive(true);
        m_delay = -1;
    }
    // The rise and the fade only show: a run that draws nothing keeps their timing alone.
    const bool shown = engine::Engine::Current().drawsFrames();
    engine::RichTextLabel* label = shown ? m_textDamage.get() : nullptr;
    if (m_elaspeadMoveTime >= 0) {
        m_elaspeadMoveTime += dt;
        // A phase with no length counts as complete at once, which also avoids dividing by zero.
        const float t = m_moveTime > 0 ? std::min(1.0f, m_elaspeadMoveTime / m_moveTime) : 1.0f;
        if (engine::RectTransform* rect = shown ? m_textRect.get() : nullptr) {
            m_workVec = m_originalLocalPos;
            // The quintic ease-out does most of the climb early: halfway through the time the text
            // is already about 58 of the 60 units up.
            m_workVec.y += kRiseHeight * zuEaseUtility::Ease(0.0f, 1.0f, t, EaseType::easeOutQuint);
            rect->SetAnchoredPosition({m_workVec.x, m_workVec.y});
        }
        if (t >= 1) m_elaspeadMoveTime = -1;
        // One phase per frame: the hold begins on the frame after the rise ends, even if time was
        // left over.
        return false;
    }
    if (m_elaspeadDrawTime >= 0) {
        m_elaspeadDrawTime += dt;
        if (m_elaspeadDrawTime >= m_drawTime) m_elaspeadDrawTime = -1;
        return false;
    }
    if (m_elaspeadFadeTime >= 0) {
        m_elaspeadFadeTime += dt;
        const float t = m_fadeTime > 0 ? std::min(1.0f, m_elaspeadFadeTime / m_fadeTime) : 1.0f;
        if (label) {
            m_workColor = label->color();
            // The quintic ease-in keeps the text readable for long: at half the fade time alpha is
            // still about 0.97.
            m_workColor.a = zuEaseUtility::Ease(1.0f, 0.0f, t, EaseType::easeInQuint);
            label->SetColor(m_workColor);
        }
        if (t >= 1) {
            // Cleared so that further calls return false and the owner hears of the end only once.
            m_elaspeadFadeTime = -1;
            SetActive(false);
            return true;
        }
    }
    return false;
}

}  // namespace zuGame
