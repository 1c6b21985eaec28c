/*
 * Runs a button whose press and return are scale animations. The pointer handlers record the press
 * point and start an animation through the two Requease methods; UpdateActive then moves the scale
 * each frame, raises a click that was waiting for the return to end, and repeats clicks during a
 * hold. m_state picks the sprite and whether presses count, while m_animState follows the finger
 * separately. m_elaspeadTime is -1 while no animation runs, and starting one clears the idle flag
 * so that updates resume.
 */
#include "framework/zuButton2.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {
namespace {

// Seconds before a held press first repeats, then between repeats. The timer stands still while
// the scale is moving, so the clicks fall about 0.5, 0.7 and 0.9 seconds after the press animation
// ends.
constexpr float kHoldFirstRepeat = 0.5f;
constexpr float kHoldRepeat = 0.2f;
// A finger within this many pixels of its press point has not moved.
constexpr float kStillLength = 1;

void ShowIcon(const engine::Ref<engine::Image>& icon, bool show) {
    if (engine::Image* image = icon.get()) zuGameObjectHelper::SafeSetActive(image->gameObject(), show);
}

}  // namespace

// Comparing squares avoids a root, and the edge counts as inside: an offset of (3, 4) gives 25,
// which is within a length of 5 but not within 4.
bool zuButton2::Within(engine::Vector2 a, engine::Vector2 b, float length) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y <= length * length;
}

engine::Color zuButton2::color() const {
    engine::Image* image = m_btnImage.get();
    return image ? image->color : engine::Color::white();
}

void zuButton2::SetColor(engine::Color color) {
    if (engine::Image* image = m_btnImage.get()) image->color = color;
}

void zuButton2::On(bool) {
    if (m_state == State::ON) return;
    m_state = State::ON;
    UpdateButton();
}

void zuButton2::Off() {
    if (m_state == State::OFF) return;
    m_state = State::OFF;
    UpdateButton();
}

void zuButton2::Disable() {
    // Comes before the state check so that a pressed button returns to its normal scale even if it
    // is already disabled. Passing false means this press will not click.
    if (m_animState == AnimState::DOWN) {
        RequeaseOnUpAnimation(false);
        m_onDown = false;
    }
    if (m_state == State::DISABLE) return;
    m_state = State::DISABLE;
    UpdateButton();
}

void zuButton2::UpdateButton() {
    SetupIcon();
    const std::shared_ptr<engine::Sprite>* sprite = nullptr;
    switch (m_state) {
        case State::DISABLE:
            m_interactable = false;
            sprite = &m_disableSprite;
            break;
        case State::ON:
            m_interactable = true;
            sprite = &m_onSprite;
            break;
        case State::OFF:
            m_interactable = true;
            sprite = &m_offSprite;
            break;
    }
    if (*sprite) PutSprite(*sprite, m_imageFit);
}

void zuButton2::SetupIcon() {
    if (m_btnImage) return;
    m_btnImage = m_baseIcon ? m_baseIcon.get() : GetComponent<engine::Image>();
}

void zuButton2::PutSprite(const std::shared_ptr<engine::Sprite>& _sprite, bool _fit) {
    engine::Image* image = m_btnImage.get();
    if (!image) return;
    image->sprite = _sprite;
    if (_fit) image->SetNativeSize();
}

void zuButton2::ApplyStateSprite(State _state, const std::shared_ptr<engine::Sprite>& _sprite, bool _force) {
    // An unset sprite leaves the image as it is, as a state change does.
    if (_sprite && (m_state == _state || _force)) PutSprite(_sprite, m_imageFit);
}

void zuButton2::SetSpriteON(std::shared_ptr<engine::Sprite> _sprite, bool _force) {
    m_onSprite = std::move(_sprite);
    ApplyStateSprite(State::ON, m_onSprite, _force);
}

void zuButton2::SetSpriteOFF(std::shared_ptr<engine::Sprite> _sprite, bool _force) {
    m_offSprite = std::move(_sprite);
    ApplyStateSprite(State::OFF, m_offSprite, _force);
}

void zuButton2::SetSpriteDISABLE(std::shared_ptr<engine::Sprite> _sprite, bool _force) {
    m_disableSprite = std::move(_sprite);
    ApplyStateSprite(State::DISABLE, m_disableSprite, _force);
}

void zuButton2::SetSprite(std::shared_ptr<engine::Sprite> _sprite) {
    // Bypasses the state sprites: an empty sprite is put through too, the native size is applied
    // whatever m_imageFit says, and a later UpdateButton may replace the picture.
    PutSprite(_sprite, true);
}

void zuButton2::EnableNew() {
    ShowIcon(m_newIcon, true);
}
void zuButton2::DisableNew() {
    ShowIcon(m_newIcon, false);
}
void zuButton2::EnableSubIcon() {
    ShowIcon(m_subIcon, true);
}
void zuButton2::DisableSubIcon() {
    ShowIcon(m_subIcon, false);
}
void zuButton2::EnableSub2Icon() {
    ShowIcon(m_sub2Icon, true);
}
void zuButton2::DisableSub2Icon() {
    ShowIcon(m_sub2Icon, false);
}

void zuButton2::AddClickButtonEvent(Action _action) {
    customOnlickAction = std::move(_action);
    m_OnClick.RemoveAllListeners();
    m_OnClick.AddListener([self = engine::Ref<zuButton2>(this)] {
        if (zuButton2* button = self.get()) button->OnClick();
    });
}

void zuButton2::OnClick() {
    // A click that waits for the return animation can fall due after Disable, so the state is
    // tested here as well as at the press.
    if (customOnlickAction && m_state != State::DISABLE) customOnlickAction(gameObject());
}

void zuButton2::OnDragButton(const engine::PointerEventData& _eventData) {
    if (m_onDown) m_posPressDrag = _eventData.position;
}

void zuButton2::RequeaseOnDownAnimation() {
    if (m_animState == AnimState::UP && m_enableFinishCB) {
        // A new press during the return: the last tap's click is due now.
        m_enableFinishCB = false;
        // The flag is lowered first, so a click handler that leads back here cannot raise the same
        // click twice.
        RaiseClick();
    }
    if (m_animState == AnimState::DOWN) return;
    m_elaspeadTime = 0;
    SetUpdateIdle(false);
    // Starts from the current scale so that a press caught during the return does not jump. With a
    // default of 1, an offset of -0.1 and a button caught at 0.95, the scale runs from 0.95 to
    // 0.9.
    m_scaleBegin = transform()->localScale().x;
    m_scaleEnd = m_scaleDefault + m_scaleOffset;
    m_animationTime = m_onDownTime;
    m_animState = AnimState::DOWN;
}

void zuButton2::RequeaseOnUpAnimation(bool _cbEnable) {
    // Only a button that is down can return, so whichever of exit, tap or release gets here first
    // settles the press and the later calls do nothing.
    if (m_animState != AnimState::DOWN) return;
    m_elaspeadTime = 0;
    SetUpdateIdle(false);
    m_scaleBegin = transform()->localScale().x;
    m_scaleEnd = m_scaleDefault;
    m_animationTime = m_onUpTime;
    m_animState = AnimState::UP;
    // With m_quickCb the click comes as the return starts; otherwise the flag has UpdateActive
    // raise it when the return ends. A false _cbEnable clears that flag.
    if (_cbEnable && m_quickCb) {
        // A hold that already repeated has clicked for this press.
        if (m_cntAutoDecide <= 0) RaiseClick();
    } else {
        m_enableFinishCB = _cbEnable;
    }
}

void zuButton2::OnPointerDown(engine::PointerEventData& data) {
    if (!m_interactable) return;
    SetUpdateIdle(false);
    m_timeAutoDecide = kHoldFirstRepeat;
    m_cntAutoDecide = 0;
    // If the press arrives before OnPointerEnter, nothing starts here; m_onDown is set below and
    // the enter then starts the animation.
    if (!m_onDown && m_onEnter) RequeaseOnDownAnimation();
    m_posPress = m_posPressDrag = data.position;
    m_onDown = true;
}

void zuButton2::OnPointerEnter(engine::PointerEventData&) {
    if (m_interactable && !m_onEnter) {
        // A finger that slid back onto its button presses it again.
        if (m_onDown)
            RequeaseOnDownAnimation();
        else
            RequeaseOnUpAnimation(false);
    }
    m_onEnter = true;
}

void zuButton2::OnPointerExit(engine::PointerEventData& data) {
    if (m_interactable && m_onEnter) {
        if (!Within(data.position, m_posPress, kStillLength))
            RequeaseOnUpAnimation(false);
        else
            m_onExit = true;  // the button shrank away from under a still finger
    }
    m_onEnter = false;
}

void zuButton2::OnPointerClick(engine::PointerEventData& data) {
    if (!m_interactable) return;
    // A limit of 0 or less accepts a tap wherever it ends. With a limit of 10, a tap ending (6, 8)
    // away from the press point still clicks, while one ending (8, 8) away only returns the scale.
    if (m_ignoreClickLength <= 0)
        RequeaseOnUpAnimation(true);
    else
        RequeaseOnUpAnimation(Within(data.position, m_posPress, m_ignoreClickLength));
}

void zuButton2::OnPointerUp(engine::PointerEventData& data) {
    // The engine sends no tap after such an exit, so the release is judged here.
    if (m_onExit) RequeaseOnUpAnimation(Within(data.position, m_posPress, kStillLength));
    // Both flags are cleared without testing m_interactable, because a button disabled during the
    // press would otherwise still count as held and never go idle.
    m_onExit = false;
    m_onDown = false;
}

void zuButton2::Awake() {
    SetupIcon();
    // Only x is read, and SetScale writes it to all three axes, so the button's scale is taken to
    // be uniform.
    m_scaleDefault = transform()->localScale().x;
    UpdateButton();
}

void zuButton2::OnDisable() {
    // Without this, a button hidden in mid-animation would come back at a partial scale.
    SetScale(m_scaleDefault);
    m_elaspeadTime = -1;
}

void zuButton2::SetScale(float _scale) {
    m_scaleWork = {_scale, _scale, _scale};
    transform()->SetLocalScale(m_scaleWork);
}

void zuButton2::UpdateActive() {
    // Unscaled time keeps the animation and the hold repeat running while game time is stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (m_elaspeadTime != -1) {
        m_elaspeadTime += dt;
        // A time of 0 ends at once.
        const float p = m_animationTime > 0 ? std::min(1.0f, m_elaspeadTime / m_animationTime) : 1.0f;
        SetScale(zuEaseUtility::Ease(m_scaleBegin, m_scaleEnd, p, EaseType::easeOutQuad));
        if (p >= 1) {
            m_elaspeadTime = -1;
            // After a press the state stays DOWN, which is what lets the hold branch below begin
            // counting.
            if (m_animState == AnimState::UP) m_animState = AnimState::IDLE;
            if (!m_quickCb && m_enableFinishCB) {
                m_enableFinishCB = false;
                RaiseClick();
            }
        }
    } else if (m_canPressAutoDecide && m_animState == AnimState::DOWN && m_timeAutoDecide != -1) {
        // Clamping at 0 makes the equality test below reliable and keeps the timer from ever
        // landing on -1, the value that switches repeating off.
        m_timeAutoDecide = std::max(0.0f, m_timeAutoDecide - dt);
        if (m_timeAutoDecide == 0) {
            const bool noLimit = m_ignoreClickLength <= 0;
            if (noLimit && (m_onDown || Within(m_posPressDrag, m_posPress, std::abs(m_ignoreClickLength)))) {
                RaiseClick();
                ++m_cntAutoDecide;
            }
            m_timeAutoDecide = kHoldRepeat;
        }
    }
    // After a still exit the finger may yet move away without another exit event, so its position
    // is polled here. Once the return has started, the release finds nothing DOWN to click.
    if (m_onDown && m_onExit && engine::Input::touchCount() > 0 &&
        !Within(engine::Input::touchPosition(), m_posPress, kStillLength))
        RequeaseOnUpAnimation(false);
    // A button at rest (most of a screen's) leaves the update walk until a press or an animation
    // wakes it; a subclass with its own Update keeps being called.
    const bool holding = m_animState == AnimState::DOWN && m_timeAutoDecide != -1;
    if (m_elaspeadTime == -1 && !m_onDown && !holding && RestsOffTheWalk()) SetUpdateIdle(true);
}

}  // namespace zuSystem
