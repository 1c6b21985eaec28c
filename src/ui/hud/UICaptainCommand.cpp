/*
 * Keeps the look of each command button in step with the captain rules. Start sets the first look,
 * game events then restyle the buttons they concern, and Update compares the energy with last
 * frame's value in m_energy to decide when the buttons need a new check. Taps return through
 * OnClickCommandButton, which asks the button before it lets GRCaptain run the command. Handlers
 * for a single command or core find their button through ButtonOf. Listen both adds and removes
 * the handlers, so the two sets cannot drift apart.
 */
#include "ui/hud/UICaptainCommand.h"

#include <cstddef>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "rules/GRCaptain.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "stage/SoundManager.h"
#include "ui/hud/CaptainCommandButton.h"

namespace zuGame {
namespace {

using LevelUpCallback = zuSystem::zuEvent<CaptainCommandDef, int>::Callback;
using CoreCallback = zuSystem::zuEvent<HyperCoreTypeDef>::Callback;
using CoreLevelupCallback = zuSystem::zuEvent<HyperCoreTypeDef, int>::Callback;
using CommandCallback = zuSystem::zuEvent<CaptainCommandDef>::Callback;
using SignalCallback = zuSystem::zuEvent<>::Callback;
constexpr auto kImmediate = zuSystem::EventTime::Immediate;

}  // namespace

// A handler added here is also removed here, because only the flag differs between the two uses.
// The callbacks hold this object, so they have to be gone before it is.
void UICaptainCommand::Listen(bool _on) {
    GameEvents::captaiCommandLevelUpEvent.SetListener(
        LevelUpCallback::Of<&UICaptainCommand::OnCaptainCommandLevelup>(this), kImmediate, _on);
    GameEvents::hyperCoreBuildEvent.SetListener(CoreCallback::Of<&UICaptainCommand::OnHyperCoreBuild>(this),
                                                kImmediate, _on);
    GameEvents::hyperCoreLevelupEvent.SetListener(
        CoreLevelupCallback::Of<&UICaptainCommand::OnHyperCoreLevelup>(this), kImmediate, _on);
    GameEvents::scrapHyperCoreEvent.SetListener(CoreCallback::Of<&UICaptainCommand::OnHyperCoreScrap>(this),
                                                kImmediate, _on);
    GameEvents::endCaptaiCommandEvent.SetListener(
        CommandCallback::Of<&UICaptainCommand::EndCaptainCommand>(this), kImmediate, _on);
    GameEvents::beginWarpEvent.SetListener(SignalCallback::Of<&UICaptainCommand::BeginWarp>(this), kImmediate,
                                           _on);
    m_listening = _on;
}

void UICaptainCommand::Start() {
    Listen(true);
    // Taken before the first Update, so that the buttons styled below are re-evaluated only once
    // the energy really moves.
    m_energy = GRCaptain::energy();
    const engine::Ref<UICaptainCommand> self(this);
    for (const auto& ref : commandButtons) {
        CaptainCommandButton* button = ref.get();
        if (!button) continue;
        const CaptainCommandDef type = button->commandType();
        // The level is tested first: a command not yet learned is disabled however much energy
        // there is. A learned one is on when the energy is at least its need, so exactly enough
        // counts.
        if (GRCaptain::GetCaptainCommandLevel(type) <= 0)
            button->ChangeState_DISABLE();
        else if (GRCaptain::energy() >= GRCaptain::CaptainCommandNeedEnergy(type))
            button->ChangeState_ON();
        else
            button->ChangeState_OFF();
        // The click action holds a Ref instead of a bare pointer, and a tap that finds the bar
        // gone does nothing.
        button->AddClickButtonEvent([self](engine::GameObject* _tapped) {
            if (UICaptainCommand* bar = self.get()) bar->OnClickCommandButton(_tapped);
        });
    }
}

void UICaptainCommand::OnDestroy() {
    // An object destroyed before its Start has no handlers to remove.
    if (m_listening) Listen(false);
}

void UICaptainCommand::Update() {
    // Read once, so that all buttons in this pass are judged by the same change.
    const float energy = GRCaptain::energy();
    // FTL, last, has no effect or cool-down to show.
    for (std::size_t i = 0; i + 1 < commandButtons.size(); ++i) {
        CaptainCommandButton* button = commandButtons[i].get();
        if (!button) continue;
        button->UpdateProgress();
        if (m_energy != energy) button->UpdateState();
    }
    // Stored only after the loop. Stored inside it, the first button would use up the change and
    // the others would keep their old look.
    m_energy = energy;
}

void UICaptainCommand::UpdateStates() {
    // Writing i + 1 < size keeps an empty list out of the loop, where size - 1 would wrap to a
    // huge number. With seven buttons it visits indexes 0 to 5.
    for (std::size_t i = 0; i + 1 < commandButtons.size(); ++i)
        if (CaptainCommandButton* button = commandButtons[i].get()) button->UpdateState();
}

void UICaptainCommand::OnClickCommandButton(engine::GameObject* _button) {
    CaptainCommandButton* button = _button ? _button->GetComponent<CaptainCommandButton>() : nullptr;
    if (!button) return;
    // The look can be a frame behind the rules: a tap that may not run now changes nothing.
    if (!button->CanExecute()) {
        UpdateStates();
        return;
    }
    SoundManager::Play(SoundDataID::CaptainCommandButtonSE);
    // Running the command can change what the other buttons may do, so all looks are refreshed
    // after it and not before.
    GRCaptain::ExecuteCaptainCommand(button->commandType());
    UpdateStates();
}

CaptainCommandButton* UICaptainCommand::ButtonOf(int _value) const {
    // The range is tested while the value is still signed, since a negative one would turn into a
    // huge index. With seven buttons, 1 gives index 0, 7 gives index 6, and 0 or 8 gives none.
    if (_value < 1 || _value > static_cast<int>(commandButtons.size())) return nullptr;
    return commandButtons[static_cast<std::size_t>(_value - 1)].get();
}

// The maximum is raised before the button is looked up, so a missing button does not cost the
// player the bonus. Nothing here remembers the grant: each event with level 1 adds it again, so
// that event has to come once per unlock.
void UICaptainCommand::OnCaptainCommandLevelup(CaptainCommandDef _type, int _level) {
    if (_level <= 0) return;
    int bonus = 0;
    if (_type != CaptainCommandDef::CaptainCmd_FTL && _level == 1) {
        const GDCommon* common = GamedataManager::GDCommon();
        bonus = common ? common->addEnergyValueByUnlockCommand() : 0;
        // The rules raise the maximum, and the energy with it, in their next frame.
        GameUtility::energyMaxCaptainCommand(GameUtility::energyMaxCaptainCommand() + bonus);
    }
    CaptainCommandButton* button = ButtonOf(static_cast<int>(_type));
    if (!button) return;
    button->OnCommandLevelUp();
    // The bonus is added by hand because the current energy does not contain it yet. With energy
    // 20, a bonus of 10 and a need of 25, the button turns on now, since 25 <= 30.
    if (GRCaptain::CaptainCommandNeedEnergy(_type) <= static_cast<float>(bonus) + GRCaptain::energy())
        button->ChangeState_ON();
    else
        button->ChangeState_OFF();
}

// A hyper core lowers the energy need of the command with its number.
void UICaptainCommand::OnHyperCoreBuild(HyperCoreTypeDef _core) {
    if (CaptainCommandButton* button = ButtonOf(static_cast<int>(_core))) button->UpdateText();
}

void UICaptainCommand::OnHyperCoreLevelup(HyperCoreTypeDef _core, int) {
    OnHyperCoreBuild(_core);
}

void UICaptainCommand::OnHyperCoreScrap(HyperCoreTypeDef _core) {
    OnHyperCoreBuild(_core);
}

void UICaptainCommand::EndCaptainCommand(CaptainCommandDef _type) {
    // The button is told whether the energy suffices at this moment, as it may have changed during
    // the cool-down.
    if (CaptainCommandButton* button = ButtonOf(static_cast<int>(_type)))
        button->OnCommandReloadFinish(GRCaptain::energy() >= GRCaptain::CaptainCommandNeedEnergy(_type));
}

// This loop includes the last button, unlike Update and UpdateStates, so FTL is disabled too.
void UICaptainCommand::BeginWarp() {
    for (const auto& ref : commandButtons) {
        if (CaptainCommandButton* button = ref.get()) {
            button->ResetCommandLevel();
            button->ChangeState_DISABLE();
        }
    }
}

}  // namespace zuGame
