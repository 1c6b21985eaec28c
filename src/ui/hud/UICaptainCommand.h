#pragma once
// The bar of the seven captain command buttons, in CaptainCommandDef order with FTL last. A tap
// runs the command through the captain rules after testing again that it may run; level-ups,
// cool-down ends, hyper cores and the warp restyle the buttons as they happen, and every change of
// energy re-evaluates them. It also grants the one-time energy bonus of a newly unlocked command.
#include <vector>

#include "data/CaptainCommandDef.h"
#include "data/HyperCoreTypeDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class CaptainCommandButton;

class UICaptainCommand final : public engine::Behaviour {
public:
    // Editor-set: index = command value - 1.
    std::vector<engine::Ref<CaptainCommandButton>> commandButtons;

    // Every button's click action.
    void OnClickCommandButton(engine::GameObject* _button);

    void OnCaptainCommandLevelup(CaptainCommandDef _type, int _level);
    void OnHyperCoreBuild(HyperCoreTypeDef _core);
    void OnHyperCoreLevelup(HyperCoreTypeDef _core, int _levels);
    void OnHyperCoreScrap(HyperCoreTypeDef _core);
    void EndCaptainCommand(CaptainCommandDef _type);
    void BeginWarp();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The button of a command or core value, none outside 1 .. the number of buttons.
    CaptainCommandButton* ButtonOf(int _value) const;
    void UpdateStates();
    void Listen(bool _on);

    float m_energy = 0;
    bool m_listening = false;
};

}  // namespace zuGame
