/*
 * Moves the image's alpha from wherever it stands to 0 or 1 over a given time. The static calls
 * pass through StartFade, which shows the object and notes the starting alpha; Update interpolates
 * from there until EndFade sets the exact end value and hides the object. A positive fade time
 * marks a running fade.
 */
#include "stage/GameFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {

void GameFader::Awake() {
    // A later fader does not replace one that is already registered.
    if (!m_instance) m_instance = this;
    m_image = GetComponent<engine::Image>();
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    gameObject()->SetActive(false);
}

void GameFader::SetColor(engine::Color _color) {
    if (GameFader* fader = m_instance.get())
        if (engine::Image* image = fader->m_image.get()) image->color = _color;
}

void GameFader::FadeIn(float _time) {
    if (GameFader* fader = m_instance.get()) fader->StartFade(FadeType::FadeIn, _time);
}

void GameFader::FadeOut(float _time, engine::Color _color) {
    GameFader* fader = m_instance.get();
    if (!fader) return;
    // Takes only the new hue and keeps the present alpha, since the fade starts from it.
    if (engine::Image* image = fader->m_image.get())
        image->color = {_color.r, _color.g, _color.b, image->color.a};
    fader->StartFade(FadeType::FadeOut, _time);
}

void GameFader::StartFade(FadeType _type, float _time) {
    gameObject()->SetActive(true);
    m_fadeType = _type;
    m_fadeTime = _time;
    m_elaspeadTime = 0;
    engine::Image* image = m_image.get();
    // A fade cut short at alpha 0.4 hands 0.4 to the next one, so the image does not jump.
    m_startAlpha = image ? image->color.a : 0;
    // A fade of no time ends at once; otherwise the fader would stay shown with no fade to hide it.
    if (_time <= 0) EndFade();
}

void GameFader::Update() {
    if (m_fadeTime <= 0) return;
    m_elaspeadTime += engine::Time::deltaTime();
    const float t = std::min(1.0f, m_elaspeadTime / m_fadeTime);
    const float target = m_fadeType == FadeType::FadeIn ? 0.0f : 1.0f;
    if (engine::Image* image = m_image.get()) image->color.a = m_startAlpha + (target - m_startAlpha) * t;
    if (m_elaspeadTime >= m_fadeTime) EndFade();
}

void GameFader::EndFade() {
    if (engine::Image* image = m_image.get()) image->color.a = m_fadeType == FadeType::FadeIn ? 0.0f : 1.0f;
    m_fadeTime = 0;
    m_elaspeadTime = 0;
    gameObject()->SetActive(false);
}

}  // namespace zuGame
