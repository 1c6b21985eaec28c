#pragma once
// A state-sprite wrapper over the engine's plain button, kept for screens built on it: ON and OFF
// are tappable, DISABLE is not; each state shows its sprite when one is set.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zuSystem {

class zuButton : public engine::Button {
public:
    enum class State { ON = 0, OFF = 1, DISABLE = 2 };
    struct IconData {
        engine::Ref<engine::Image> iconImage;
    };
    using Action = std::function<void(engine::GameObject*)>;

    // Editor-set; an unset m_btnImage is the image on the button's own object.
    engine::Ref<engine::Image> m_btnImage;
    std::shared_ptr<engine::Sprite> m_onSprite;
    std::shared_ptr<engine::Sprite> m_offSprite;
    std::shared_ptr<engine::Sprite> m_disableSprite;
    // Held for the layout; no state shows it.
    std::shared_ptr<engine::Sprite> m_selectSprite;
    engine::Ref<engine::Image> m_mainIconData;
    std::optional<IconData> m_newIconData;
    std::optional<IconData> m_subIconData;

    State state() const { return m_state; }

    virtual void On();
    virtual void Off();
    virtual void Disable();
    void UpdateButton();

    void AddClickButtonEvent(Action _action);
    // Calls the action in any state.
    void OnClick();

    void EnableNew();
    void DisableNew();
    void EnableSubIcon();
    void DisableSubIcon();

    void Awake() override;

private:
    void SetState(State _state);

    State m_state = State::OFF;
    Action customOnlickAction;
};

}  // namespace zuSystem
