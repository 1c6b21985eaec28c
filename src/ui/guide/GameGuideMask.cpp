/*
 * Dims the screen around a hole that marks the guide's target. EnableGuideMask places the hole and
 * restarts the fade, Update raises the layer's alpha, and LateUpdate lays four bands round the
 * hole in the layer's colour. DisableGuideMask ends it, while SetCovered only hides the canvas and
 * leaves the mask on.
 */
#include "ui/guide/GameGuideMask.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuEaseUtility.h"
#include "ui/guide/GameGuidePointer.h"

namespace zuGame {

void GameGuideMask::Awake() {
    if (engine::Canvas* canvas = m_canvasMask.get()) canvas->SetEnabled(false);
}

// Ignores m_covered on purpose: GameGuideManager passes this as the shown state, so a mask hidden
// under a menu must still count as on or it would be uncovered the next frame.
bool GameGuideMask::isEnabled() const {
    return m_on && m_canvasMask.get();
}

void GameGuideMask::EnableGuideMask(const GameGuidePointer& _guide) {
    m_on = true;
    if (engine::Canvas* canvas = m_canvasMask.get()) canvas->SetEnabled(!m_covered);
    if (engine::Image* layer = m_imgMaskBG.get()) {
        m_workColor = layer->color;
        m_workColor.a = 0;
        layer->color = m_workColor;
    }
    m_targetAlpha = kTargetAlpha;
    m_elaspeadTime = 0;
    m_bandsPlaced = false;
    // Update idles itself after a fade, so it has to be woken here.
    SetUpdateIdle(false);
    if (engine::RectTransform* shape = m_rtfMaskShape.get()) _guide.PlaceCutout(*shape);
}

void GameGuideMask::DisableGuideMask() {
    if (!isEnabled()) return;
    m_on = false;
    if (engine::RectTransform* shape = m_rtfMaskShape.get())
        shape->transform()->SetParent(m_canvasMask->transform(), false);
    m_canvasMask->SetEnabled(false);
}

void GameGuideMask::SetCovered(bool _covered) {
    if (_covered == m_covered) return;
    m_covered = _covered;
    if (engine::Canvas* canvas = m_canvasMask.get()) canvas->SetEnabled(m_on && !_covered);
}

void GameGuideMask::Update() {
    // Between fades it leaves the update walk until the next mask fades in.
    if (m_elaspeadTime < 0) {
        SetUpdateIdle(true);
        return;
    }
    m_elaspeadTime += engine::Time::deltaTime();
    const float t = std::min(1.0f, m_elaspeadTime / kFadeSeconds);
    // easeInQuint starts slowly: halfway through, alpha is only 1/32 of the target.
    m_workColor.a = zuSystem::zuEaseUtility::Ease(0, m_targetAlpha, t, zuSystem::EaseType::easeInQuint);
    if (engine::Image* layer = m_imgMaskBG.get()) layer->color = m_workColor;
    // A negative time marks the fade as finished, and the next Update goes idle.
    if (t >= 1) m_elaspeadTime = -1;
}

// Gives the hole's edges as fractions of the layer: a hole at x 200, 300 wide, in a layer 1000
// wide from 0 gives 0.2 and 0.5. All zeros means no hole, and the second band then fills the whole
// layer.
std::array<float, 4> GameGuideMask::HoleFractions() const {
    const engine::Image* layer = m_imgMaskBG.get();
    const engine::RectTransform* shape = m_rtfMaskShape.get();
    const engine::RectTransform* area = layer ? layer->GetComponent<engine::RectTransform>() : nullptr;
    if (!shape || !area || area->screenRect().width <= 0 || area->screenRect().height <= 0)
        return {0, 0, 0, 0};
    const engine::Rect a = area->screenRect(), h = shape->screenRect();
    auto fx = [&](float x) { return std::clamp((x - a.x) / a.width, 0.0f, 1.0f); };
    auto fy = [&](float y) { return std::clamp((y - a.y) / a.height, 0.0f, 1.0f); };
    return {fx(h.x), fy(h.y), fx(h.x + h.width), fy(h.y + h.height)};
}

void GameGuideMask::LateUpdate() {
    if (!isEnabled()) return;
    const engine::Color color = m_imgMaskBG ? m_imgMaskBG->color : m_workColor;
    const std::array<float, 4> hole = HoleFractions();
    // The bands are this mask's alone: while the hole and the colour hold, they stand as placed.
    if (m_bandsPlaced && hole == m_placedHole && color == m_placedColor) return;
    m_bandsPlaced = true;
    m_placedHole = hole;
    m_placedColor = color;
    const auto [x0, y0, x1, y1] = hole;
    // Two full-width bands and two side bands between y0 and y1, without overlap, as overlapping
    // translucent bands would look darker.
    const engine::Vector2 anchors[BandNum][2] = {
        {{0, 0}, {1, y0}}, {{0, y1}, {1, 1}}, {{0, y0}, {x0, y1}}, {{x1, y0}, {1, y1}}};
    for (int i = 0; i < BandNum; ++i) {
        engine::Image* band = m_imgMaskBands[static_cast<std::size_t>(i)].get();
        if (!band) continue;
        band->color = color;
        if (auto* rect = band->GetComponent<engine::RectTransform>()) {
            rect->SetAnchors(anchors[i][0], anchors[i][1]);
            rect->SetSizeDelta({0, 0});
        }
    }
}

}  // namespace zuGame
