#pragma once
// The game's tappable control, driven by pointer events: it shrinks while pressed, springs back
// when released and raises its click only for a tap that stayed on it (or, with a click-move
// limit, that ended near its press point). Three states with a sprite each, badge icons, an
// optional hold-repeat, and the click raised at the end of the release animation or, in quick
// mode, when it starts. All motion runs in unscaled time, so buttons work while the game is paused.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

namespace zuSystem {

class zuButton2 : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
    enum class State { ON = 0, OFF = 1, DISABLE = 2 };
    enum class AnimState { IDLE = 0, DOWN = 1, UP = 2 };
    using ButtonClickedEvent = engine::UIEvent;
    using Action = std::function<void(engine::GameObject*)>;

    // Editor-set.
    bool m_imageFit = false;
    std::shared_ptr<engine::Sprite> m_onSprite;
    std::shared_ptr<engine::Sprite> m_offSprite;
    std::shared_ptr<engine::Sprite> m_disableSprite;
    engine::Ref<engine::Image> m_baseIcon;
    engine::Ref<engine::Image> m_newIcon;
    engine::Ref<engine::Image> m_subIcon;
    engine::Ref<engine::Image> m_sub2Icon;
    float m_scaleOffset = -0.15f;
    float m_onDownTime = 0.15f;
    float m_onUpTime = 0.1f;
    bool m_quickCb = false;
    // Screen pixels; 0 or less means no limit.
    float m_ignoreClickLength = -1;
    bool m_canPressAutoDecide = false;
    ButtonClickedEvent m_OnClick;

    State state() const { return m_state; }
    AnimState animState() const { return m_animState; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    engine::Color color() const;
    void SetColor(engine::Color color);
    bool onDown() const { return m_onDown; }
    engine::Image* btnImage() const { return m_btnImage.get(); }

    // `_fit` is ignored.
    virtual void On(bool _fit = false);
    virtual void Off();
    // Ends a press in progress without a click first.
    virtual void Disable();
    void UpdateButton();
    void SetupIcon();

    void SetSpriteON(std::shared_ptr<engine::Sprite> _sprite, bool _force = false);
    void SetSpriteOFF(std::shared_ptr<engine::Sprite> _sprite, bool _force = false);
    void SetSpriteDISABLE(std::shared_ptr<engine::Sprite> _sprite, bool _force = false);
    // Always resizes to the sprite's size; the state sprites stay.
    void SetSprite(std::shared_ptr<engine::Sprite> _sprite);

    void EnableNew();
    void DisableNew();
    void EnableSubIcon();
    void DisableSubIcon();
    void EnableSub2Icon();
    void DisableSub2Icon();

    // Replaces every click listener (layout-bound ones too) with the action, which is skipped
    // while the button is DISABLE.
    void AddClickButtonEvent(Action _action);
    void OnClick();
    // A scroll view forwards its drags here.
    void OnDragButton(const engine::PointerEventData& _eventData);

    void RequeaseOnDownAnimation();
    void RequeaseOnUpAnimation(bool _cbEnable);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void Awake() override;
    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override;
    // Inline: the buttons with steps of their own call it every frame, and most frames it is at
    // rest, with nothing to animate, hold or watch.
    void Update() override {
        if (m_elaspeadTime == -1 && !m_onDown && m_animState != AnimState::DOWN) {
            if (RestsOffTheWalk()) SetUpdateIdle(true);
            return;
        }
        UpdateActive();
    }

protected:
    // Called by a final subclass with no Update of its own, whose buttons at rest then leave the
    // update walk as plain ones do (one with its own steps keeps being called).
    template <class T>
    void RestOffTheWalkAsAButton() {
        static_assert(std::is_final_v<T> && std::is_same_v<decltype(&T::Update), void (zuButton2::*)()>,
                      "only a final button without an Update of its own may leave the walk");
        m_restsOffTheWalk = true;
    }

private:
    bool RestsOffTheWalk() const { return m_restsOffTheWalk || IsExactly<zuButton2>(); }

    void UpdateActive();
    void ApplyStateSprite(State _state, const std::shared_ptr<engine::Sprite>& _sprite, bool _force);
    void PutSprite(const std::shared_ptr<engine::Sprite>& _sprite, bool _fit);
    void RaiseClick() { m_OnClick.Invoke(); }
    void SetScale(float _scale);
    static bool Within(engine::Vector2 a, engine::Vector2 b, float length);

    State m_state = State::OFF;
    AnimState m_animState = AnimState::IDLE;
    Action customOnlickAction;
    engine::Ref<engine::Image> m_btnImage;
    engine::Vector2 m_posPress;
    engine::Vector2 m_posPressDrag;
    bool m_onEnter = false;
    bool m_onExit = false;
    bool m_onDown = false;
    bool m_enableFinishCB = false;
    bool m_interactable = true;
    bool m_restsOffTheWalk = false;
    float m_elaspeadTime = -1;
    float m_animationTime = 0.15f;
    float m_scaleBegin = 1;
    float m_scaleEnd = 1;
    float m_scaleDefault = 1;
    float m_timeAutoDecide = -1;
    int m_cntAutoDecide = 0;
    engine::Vector3 m_scaleWork = engine::Vector3::one();
};

}  // namespace zuSystem
