#pragma once
// The read-only pop-up of one captain command, opened from a command bar of the captain page: its
// name, icon and level, and for this level and the next the effect, the effect time, the cool-down
// and the energy it costs. A locked command is described at level 1 under the lock icon; a command
// at its maximum level shows the maximum panel instead of the next level. Made from the template
// "CaptainCommandMenu" on first show and kept; the game runs on behind it.
#include <string>

#include "data/CaptainCommandDef.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "framework/zuMenuControllerBase.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class CaptainCommandMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "CaptainCommandMenu";
    static constexpr const char* kLockIcon = "img_command_lock_l";

    struct CommandInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> tlCommandInfo;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffectTimeValue;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlCoolDownValue;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlCostValue;
    };

    // Editor-set.
    CommandInfo m_commandInfo;
    CommandInfo m_commandNextInfo;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlommandName;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlLevelValue;
    engine::Ref<engine::Image> m_commandIcon;
    engine::Ref<engine::Canvas> m_canvasNextLevel;
    engine::Ref<engine::Canvas> m_canvasMaxLevel;

    static CaptainCommandMenuController* instance() { return m_instance.get(); }
    // Unknown is ignored, and so is a command without a table row (logged).
    static void Show(CaptainCommandDef _type);
    // Nothing while the menu is not shown.
    static void Hide();
    static bool IsShow();

    CaptainCommandDef commandType() const { return m_commandType; }
    // Template binding.
    void OnCloseButton();

    void _Show() override;
    void _Hide() override;

    // A float's general text: up to 7 significant digits, no trailing zeros ("30", "2.5").
    static std::string SecondsText(float _seconds);

protected:
    void Awake() override;

private:
    CaptainCommandDef m_commandType = CaptainCommandDef::Unknown;

    static inline engine::Ref<CaptainCommandMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<CaptainCommandMenuController>(); });
};

}  // namespace zuGame
