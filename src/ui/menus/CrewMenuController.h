#pragma once
// The detail pop-up of one joined crew member, opened from its bar on the crew page: name, level,
// attack and the sources of its bonus, its attack type, the fifteen unlock steps (ten skills and
// five awakenings) in their locked or unlocked colours, and, for a member with a colour variant, a
// two-swatch selector. Picking a colour is the one change the menu makes: it flips the member's
// saved colour index and dresses the battle character, the menu and the crew page's bar alike.
// Made from the template "CrewMenu" on first show and kept; the game runs on behind it.
#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "data/CrewNameDef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/render/Sprite.h"
#include "framework/zuBar.h"
#include "framework/zuMenuControllerBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class UITabMainCrew;

class CrewMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "CrewMenu";
    // Members crew_001 to crew_020 have swatch colours.
    static constexpr int kColorDataNum = 20;

    struct CrewInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> textCrewName;
        engine::Ref<zuSystem::zuGlyphTextPanel> textCrewSubName;
        engine::Ref<zuSystem::zuGlyphTextPanel> textCrewLevelValue;
        engine::Ref<zuSystem::zuGlyphTextPanel> textCrewDPSValue;
        engine::Ref<zuSystem::zuGlyphTextPanel> textBase;
        engine::Ref<zuSystem::zuGlyphTextPanel> textSkill;
        engine::Ref<zuSystem::zuGlyphTextPanel> textModule;
        engine::Ref<zuSystem::zuGlyphTextPanel> textHyperCore;
        engine::Ref<zuSystem::zuGlyphTextPanel> textMemory;
        engine::Ref<engine::Image> crewIcon;
        engine::Ref<engine::Image> imageCrewAttackType;
    };
    // The colours of swatch 0 and swatch 1.
    struct ColorData {
        engine::Color colorA = engine::Color::white();
        engine::Color colorB = engine::Color::black();
    };

    // Editor-set.
    CrewInfo m_crewInfo;
    // One unlock-step row: texts[0] unlock level, [1] name, [2] effect, [3] effect value; images[0].
    std::shared_ptr<engine::ObjectTemplate> m_barItemPrefab;
    engine::Ref<engine::GameObject> m_content;
    // [0] special, [1] melee, [2] ranged.
    std::vector<std::shared_ptr<engine::Sprite>> m_iconAttackType;
    engine::Ref<engine::GameObject> m_colorParent;
    engine::Ref<engine::GameObject> m_colorCursor;
    std::vector<engine::Ref<engine::Image>> m_colorSelects;
    ColorData m_colorCrew001, m_colorCrew002, m_colorCrew003, m_colorCrew004, m_colorCrew005;
    ColorData m_colorCrew006, m_colorCrew007, m_colorCrew008, m_colorCrew009, m_colorCrew010;
    ColorData m_colorCrew011, m_colorCrew012, m_colorCrew013, m_colorCrew014, m_colorCrew015;
    ColorData m_colorCrew016, m_colorCrew017, m_colorCrew018, m_colorCrew019, m_colorCrew020;

    static CrewMenuController* instance() { return m_instance.get(); }
    // For a joined member only (anything else is logged and ignored).
    static void Show(CrewNameDef _nameType, UITabMainCrew* _tabCrew);
    // Nothing while the menu is not shown.
    static void Hide();
    static bool IsShow();

    CrewNameDef crewNameType() const { return m_crewNameType; }
    const std::vector<engine::Ref<zuSystem::zuBar<>>>& barItems() const { return m_barItems; }
    const std::array<ColorData, kColorDataNum>& crewColorDatas() const { return m_crewColorDatas; }
    engine::RectTransform* rtfContent() const { return m_rtfContent.get(); }

    // Template bindings.
    void OnCloseButton();
    void OnColorChangeButon();

    void _Show() override;
    void _Hide() override;

protected:
    void Awake() override;

private:
    // The member has two looks and swatches for them.
    bool HasColorSelector() const;
    // The saved colour index, or 0 (logged once per member) when it names no look.
    int ShownColorIndex();
    void ShowColor(int _index);
    void SetupCrewInfo();
    void SetupUnlockRows();

    CrewNameDef m_crewNameType = CrewNameDef::Unknown;
    engine::Ref<UITabMainCrew> m_tabCrew;
    std::vector<engine::Ref<zuSystem::zuBar<>>> m_barItems;
    engine::Ref<engine::RectTransform> m_rtfContent;
    std::array<ColorData, kColorDataNum> m_crewColorDatas{};
    std::bitset<32> m_loggedColorIndex;

    static inline engine::Ref<CrewMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<CrewMenuController>(); });
};

}  // namespace zuGame
