#pragma once
// The guide icon: one animated image, made once by the guide manager and moved from anchor to
// anchor by the lessons. Hiding it stops its drawing and animation; its object stays active.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace zuGame {

class GameGuideMask;
class GameGuidePointer;

// Whether a shown menu hides what stands under `_target`: one that does not hold it and sorts in
// front of its canvas (at the same order, one shown after the target's menu). What lies in no menu
// (the HUD, the world under it) is behind every menu.
bool CoveredByMenu(const engine::Transform& _target);

class GameGuide final : public engine::Behaviour {
public:
    // The icon rectangle's local position (the anchored position and depth) and local rotation.
    engine::Vector3 localPosition() const;
    void localPosition(engine::Vector3 _position);
    engine::Vector3 localEulerAngles() const;
    void localEulerAngles(engine::Vector3 _angles);

    bool active() const { return m_active; }
    // Turns the image and the animator on or off together, only when the state changes.
    void SetActive(bool _enable);
    // Puts the icon under `_go`, else under the pointer's place parent, on top of its siblings, at the
    // pointer's position and world rotation, and shows it.
    void Setup(const GameGuidePointer& _guide, engine::GameObject* _go = nullptr);
    // Puts the icon under `_parent`, on top of its siblings, drawing just over the canvas it now
    // stands in, so that a menu opened over the screen it points into covers it too; while the mask
    // dims the screen, over the mask.
    void PlaceUnder(engine::GameObject& _parent);
    // Centres the icon, shown, over a point of the world as the main camera sees it.
    void PlaceOverWorld(engine::Vector3 _world);
    // How far the picture nods down from the icon's place, in canvas pixels.
    static constexpr float kNodReach = 12;
    // The icon, shown, standing on a point of the world: even at the bottom of its nod it covers
    // nothing below the point.
    void PlaceAboveWorld(engine::Vector3 _world);
    // Puts a cut-out shape at the pointer's cut-out place.
    void SetupCutout(const GameGuidePointer& _guide, engine::RectTransform& _rtf);
    // A menu in front of what the icon points at: the icon stops drawing, keeping its place and
    // state, and draws again once uncovered.
    void SetCovered(bool _covered);

    void Awake() override;

    // The guide's mask, set by the guide manager.
    engine::Ref<GameGuideMask> m_mask;

private:
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Animator> m_animator;
    // A placeholder picture's caption, which must come and go with the picture.
    engine::Ref<engine::RichTextLabel> m_caption;
    engine::Ref<engine::RectTransform> m_rectTransform;
    // The icon's own canvas, which orders it among the screens.
    engine::Ref<engine::Canvas> m_canvas;
    bool m_active = true;
};

}  // namespace zuGame
