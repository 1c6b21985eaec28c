#pragma once
// The full-screen dimming layer with a hole over the button a lesson shows: it fades in to 55 %
// over 1.5 s of game time, slowly at first, and stands still while the game is paused. It only
// dims: taps pass it everywhere, so the player is never held.
//
// Our images draw as whole rectangles, so the dark layer (`m_imgMaskBG`, whose colour the fade
// writes; it is not drawn itself) is drawn by four bands in its colour around the cut-out shape's
// rectangle: above, below, left and right of the hole.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {

class GameGuidePointer;

class GameGuideMask final : public engine::Behaviour {
public:
    static constexpr float kTargetAlpha = 0.55f;
    static constexpr float kFadeSeconds = 1.5f;
    enum Band : int { Bottom = 0, Top = 1, Left = 2, Right = 3, BandNum = 4 };

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasMask;
    engine::Ref<engine::RectTransform> m_rtfMaskShape;
    engine::Ref<engine::Image> m_imgMaskBG;
    std::array<engine::Ref<engine::Image>, BandNum> m_imgMaskBands;

    bool isEnabled() const;
    // Shows the mask, restarts the fade from alpha 0 and moves the hole to the pointer.
    void EnableGuideMask(const GameGuidePointer& _guide);
    // Takes the hole back and hides the mask; nothing while it is hidden.
    void DisableGuideMask();
    // A menu in front of the hole: the mask stops drawing, staying on, and draws again, as it stands
    // then, once uncovered.
    void SetCovered(bool _covered);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The hole as fractions of the dark layer's rectangle: {x0, y0, x1, y1}.
    std::array<float, 4> HoleFractions() const;

    engine::Color m_workColor = engine::Color::white();
    bool m_on = false;
    bool m_covered = false;
    float m_targetAlpha = 0;
    float m_elaspeadTime = -1;
    // What the bands were last placed for.
    bool m_bandsPlaced = false;
    std::array<float, 4> m_placedHole{};
    engine::Color m_placedColor;
};

}  // namespace zuGame
