#pragma once
// One button of the captain command bar: the energy its command needs at its level, a ring that
// drains during the command's effect and refills during its cool-down, and one of three looks
// (available, unavailable, not unlocked).
#include "data/CaptainCommandAccessor.h"
#include "data/CaptainCommandDef.h"
#include "data/GDCaptainCommand.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/zuButton2.h"

namespace engine {
class Image;
}
namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class CaptainCommandButton final : public zuSystem::zuButton2 {
public:
    static constexpr engine::Color s_colorBaseOff{0.45f, 0.45f, 0.45f, 1};
    static constexpr engine::Color s_colorTextOn{1, 0.81f, 0.295f, 1};
    static constexpr engine::Color s_colorTextOff{0.45f, 0.35f, 0.11f, 1};

    // Editor-set; the sub parts, the energy text and the ring may be absent.
    CaptainCommandDef m_commandType = CaptainCommandDef::Unknown;
    engine::Ref<engine::GameObject> m_goSubParts;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textNeedEnergyValue;
    engine::Ref<engine::Image> m_imageProgress;
    // The command's picture, tinted with the button image (may be absent).
    engine::Ref<engine::Image> m_imageIcon;

    CaptainCommandDef commandType() const { return m_commandType; }
    int commandLevel() const { return m_commandLevel; }

    void UpdateText();
    // Called every frame: a command at rest moves no ring, so the ring is not even looked up.
    void UpdateProgress() {
        if (m_accessor && m_commandData && (m_accessor->executeCommand || m_accessor->executeCoolDown))
            UpdateRing();
    }
    void UpdateState();
    void ChangeState_ON();
    void ChangeState_OFF();
    void ChangeState_DISABLE();
    void OnCommandLevelUp();
    void OnCommandReloadFinish(bool _on);
    void ResetCommandLevel() { m_commandLevel = 0; }

    // The command may run now: learned, neither running nor cooling down, and the energy covers
    // its need. Read from the rules, not from the look, which can lag a frame behind.
    bool CanExecute() const;

    CaptainCommandButton() { RestOffTheWalkAsAButton<CaptainCommandButton>(); }

    void Awake() override;
    void Start() override;

private:
    void UpdateRing();
    void Tint(engine::Color _base, engine::Color _text);

    const GDCaptainCommand::Data* m_commandData = nullptr;
    CaptainCommandAccessor* m_accessor = nullptr;
    engine::Ref<engine::Image> m_buttonImage;
    int m_commandLevel = 0;
};

}  // namespace zuGame
