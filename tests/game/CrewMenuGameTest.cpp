// The crew menu as a player reaches it: a tap on a member's bar on the crew page opens the member's
// details, its attack sources by attack type and its fifteen unlock steps; the colour selector
// switches the member's look on the battle character, in the menu and on the bar, and the choice is
// kept in the save; the back key closes the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "data/GDCrew.h"
#include "data/gValue.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/Image.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GameUtility.h"
#include "rules/save/SaveDataManager.h"
#include "ui/menus/CrewMenuController.h"

namespace {

using zuGame::CrewNameDef;
using zuGame::GRCrew;
using Menu = zuGame::CrewMenuController;
using Palette = zuSystem::zuMenuControllerBase;

// Label of an unlocked step's name: the sprite tag draws the mark and {0} takes the name. An open
// row is therefore checked by this label plus its first argument, while a locked row has the name
// itself as its label.
constexpr const char* kUnlockMark = "<sprite=\"TextSprite\" index=5>{0}";

// StartWithCrew has to run first, then Open("FooterCrew"), because TapCrewBar searches the live
// crew page. A tap leaves the menu to be read through Menu::instance(), and ExpectSteps compares
// its rows with the rule tables. The helpers' ASSERT macros return from the helper alone, so the
// tests check Menu::IsShow() themselves after a tap.
class CrewMenuGameTest : public MainTabFixture {
protected:
    // `joins` members joined in the first-run order; `change` then edits their records.
    void StartWithCrew(int joins, const std::function<void(const std::vector<CrewNameDef>&)>& change = {}) {
        // Mineral is at 1e30 while the members are built and edited, and back at zero as the last
        // step. `change` gets the names in the order they were built, so joined[4] is the fifth
        // member to join.
        Start([&] {
            zuGame::GRInventory::SetMineral(1e30);
            std::vector<CrewNameDef> joined;
            for (int i = 0; i < joins; ++i) joined.push_back(GRCrew::BuildCrew());
            if (change) change(joined);
            zuGame::GRInventory::SetMineral(0);
        });
    }
    // Zero-based place in the joined list; at() throws when fewer members have joined, so a wrong
    // index ends the test instead of reading past the end.
    static CrewNameDef Joined(std::size_t i) { return GRCrew::joinedCrewList().at(i); }
    // Dereferences the table row directly, so `name` must have one.
    static const zuGame::GDCrew::Data& Row(CrewNameDef name) {
        return *zuGame::GamedataManager::GDCrew()->GetData(name);
    }
    // Scrolls the crew page to the member's bar and taps it.
    void TapCrewBar(CrewNameDef name) {
        auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
        ASSERT_NE(page, nullptr);
        const auto& list = page->itemList();
        // A bar's key is the member's enum value, but scrolling needs its place in the list, which
        // is why the iterator is kept rather than the key.
        const auto at = std::find_if(list.begin(), list.end(), [name](const auto& bar) {
            return bar->key() == static_cast<int>(name);
        });
        ASSERT_NE(at, list.end());
        const float index = static_cast<float>(at - list.begin());
        auto* content = page->m_content->GetComponent<engine::RectTransform>();
        const auto* view = content->transform()->parent()->GetComponent<engine::RectTransform>();
        // How far the content reaches beyond the viewport, or zero when everything fits.
        const float most = std::max(0.0f, content->sizeDelta().y - view->rect().height);
        // Bars are taken as 152 units apart, and the 60 leaves a gap above the wanted one: index 2
        // gives 2 * 152 - 60 = 244, index 0 gives -60. The upper limit keeps the last bars from
        // being scrolled past the end of the content.
        content->SetAnchoredPosition({0, std::min(most, index * 152 - 60)});
        // Frames run between the move and the tap, so that the tap meets the page in its scrolled
        // position.
        RunFrames(2);
        Tap(Row(name).name);
        RunSeconds(0.4f);
    }
    void Back() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunSeconds(0.2f);
    }
    // A missing image or sprite gives an empty name, so a comparison with a real icon name fails
    // with a readable message instead of dereferencing null.
    static std::string IconOf(const engine::Ref<engine::Image>& image) {
        return image && image->sprite ? image->sprite->name() : "";
    }
    // The menu's step rows: unlocked ones up to `unlocked` (inclusive), locked after it.
    static void ExpectSteps(const Menu& menu, CrewNameDef name, int unlocked) {
        const auto& steps = GRCrew::skillUnlockDatas();
        const auto& rows = menu.barItems();
        // Rows and steps are paired by index below, so unequal counts must stop here before
        // rows[s] is read.
        ASSERT_EQ(rows.size(), steps.size());
        const auto& skill = Row(name).skillInfo;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            // The cast to int matters: compared as unsigned, an `unlocked` of -1 would become a
            // huge number and open every step. As written, -1 opens none, 4 opens steps 0 to 4,
            // and 14 opens all fifteen.
            const bool open = static_cast<int>(s) <= unlocked;
            // Texts are addressed by position: 0 is the unlock level, 1 the step's name, 2 its
            // effect and 3 the effect's value.
            auto& row = *rows[s];
            EXPECT_EQ(row.texts()[0]->label(), "TL_MEMORY_LEVEL_VALUE_CUSTOM");
            EXPECT_EQ(row.texts()[0]->args()[0], steps[s].strUnlockLevel);
            EXPECT_EQ(row.texts()[0]->color(),
                      open ? Palette::s_yellow_FFDF2DFF : Palette::s_yellow_614A22FF);
            EXPECT_EQ(row.texts()[1]->color(), open ? engine::Color::white() : Palette::s_gray_60616BFF);
            EXPECT_EQ(row.texts()[2]->color(), open ? Palette::s_blue_B3BADEFF : Palette::s_blue_35384BFF);
            EXPECT_EQ(row.images()[0]->color, open ? engine::Color::white() : Palette::s_gray_61636CFF);
            // An awaking step carries its own name label. The others point into the member's skill
            // arrays, so skillDataIndex is used as an index just for steps that are not awaking.
            const std::string nameKey =
                steps[s].awaking ? steps[s].nameLabel
                                 : skill.nameLabelArray[static_cast<std::size_t>(steps[s].skillDataIndex)];
            // The name is compared as translated text, not as its key, both as a locked row's
            // label and as an open row's argument.
            const std::string shown = zuSystem::zuTextDatabaseManager::GetText(nameKey);
            EXPECT_EQ(row.texts()[1]->label(), open ? kUnlockMark : shown);
            if (open) {
                EXPECT_EQ(row.texts()[1]->args()[0], shown);
            }
            if (steps[s].awaking) {
                EXPECT_EQ(row.texts()[3]->label(), "TL_EFFECT_VALUE_004");
                EXPECT_EQ(row.texts()[3]->args()[0], steps[s].strEffectValue);
            } else {
                const auto i = static_cast<std::size_t>(steps[s].skillDataIndex);
                EXPECT_EQ(row.texts()[2]->label(), skill.effectLabelArray[i]);
                EXPECT_EQ(row.texts()[3]->label(), skill.effectValueLabelArray[i]);
                EXPECT_EQ(row.texts()[3]->args()[0], std::to_string(skill.valueArray[i]));
            }
        }
    }
};

TEST_F(CrewMenuGameTest, ATappedBarShowsTheMembersAttackSourcesAndItsUnlockSteps) {
    // `joined` is the zero-based join order and unlockSkillIndex the last open step. The three
    // cases cover no step open (-1), all fifteen (14) and a part of them (4).
    struct Case {
        std::size_t joined;
        int level;
        int unlockSkillIndex;
    };
    // The first, second and fifth joins are one of each attack type.
    const std::vector<Case> cases = {{0, 5, -1}, {1, 9500, 14}, {4, 250, 4}};
    StartWithCrew(5, [&](const std::vector<CrewNameDef>& joined) {
        for (const Case& c : cases) {
            zuGame::CrewDataAccessor* record = GRCrew::GetCrewData(joined[c.joined]);
            record->level = c.level;
            record->unlockSkillIndex = c.unlockSkillIndex;
            // A raised memory makes the bonus greater than zero, which the test confirms below;
            // otherwise the memory text could match on a bare zero.
            record->memory = 3;
        }
    });
    Open("FooterCrew");
    std::vector<zuGame::CrewAttackDef> types;
    for (const Case& c : cases) {
        const CrewNameDef name = Joined(c.joined);
        SCOPED_TRACE(Row(name).name);
        TapCrewBar(name);
        ASSERT_TRUE(Menu::IsShow());
        const Menu& menu = *Menu::instance();
        const auto& info = menu.m_crewInfo;
        const auto& row = Row(name);
        types.push_back(row.attackType);
        EXPECT_EQ(menu.crewNameType(), name);
        EXPECT_EQ(info.textCrewName->label(), row.textLabel);
        EXPECT_EQ(info.textCrewSubName->label(), row.textSubLabel);
        EXPECT_EQ(info.textCrewLevelValue->args()[0], std::to_string(c.level));
        // Expected numbers come from the same rule functions the game offers, formatted with "F2".
        // What is tested is that each value reaches its own text, not the formulas behind it.
        EXPECT_EQ(info.textCrewDPSValue->label(), zuGame::gValue::Parse(GRCrew::CrewStatusAtk(name), "F2"));
        EXPECT_EQ(info.textBase->label(), zuGame::gValue::Parse(GRCrew::CrewBaseAtk(name), "F2"));
        EXPECT_EQ(info.textMemory->label(), "TL_EFFECT_VALUE_004");
        EXPECT_EQ(info.textMemory->args()[0],
                  zuGame::gValue::Parse(GRCrew::GetCrewDPSMemoryBonus(name), "F2"));
        EXPECT_GT(GRCrew::GetCrewDPSMemoryBonus(name), 0);
        using zuGame::GameUtility;
        // Skill, module and hyper core each have a separate function per attack type, so a menu
        // reading another type's source shows up here wherever the values differ.
        double skill = 0, module = 0, hyperCore = 0;
        std::string icon;
        switch (row.attackType) {
            case zuGame::CrewAttackDef::Special:
                skill = GameUtility::CrewSpecialSkillAtk();
                module = GameUtility::CrewSpecialModuleAtk();
                hyperCore = GameUtility::CrewSpecialHyperCoreAtk();
                icon = "img_icon_special";
                break;
            case zuGame::CrewAttackDef::Melee:
                skill = GameUtility::CrewMeleeSkillAtk();
                module = GameUtility::CrewMeleeModuleAtk();
                hyperCore = GameUtility::CrewMeleeHyperCoreAtk();
                icon = "img_icon_melee";
                break;
            default:
                skill = GameUtility::CrewRangedSkillAtk();
                module = GameUtility::CrewRangedModuleAtk();
                hyperCore = GameUtility::CrewRangedHyperCoreAtk();
                icon = "img_icon_ranged";
                break;
        }
        EXPECT_EQ(info.textSkill->args()[0], zuGame::gValue::Parse(skill, "F2"));
        EXPECT_EQ(info.textModule->args()[0], zuGame::gValue::Parse(module, "F2"));
        EXPECT_EQ(info.textHyperCore->args()[0], zuGame::gValue::Parse(hyperCore, "F2"));
        EXPECT_EQ(IconOf(info.imageCrewAttackType), icon);
        ExpectSteps(menu, name, c.unlockSkillIndex);
        Tap("CrewMenuClose");
        EXPECT_FALSE(Menu::IsShow());
    }
    // std::unique drops adjacent duplicates alone, hence the sort. It returns end() just when no
    // type occurs twice, which proves that the three cases cover three different types.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::unique(types.begin(), types.end()), types.end()) << "one member of each attack type";

    // An index beyond the last step counts as the last.
    GRCrew::GetCrewData(Joined(0))->unlockSkillIndex = 40;
    TapCrewBar(Joined(0));
    ExpectSteps(*Menu::instance(), Joined(0), 14);
}

TEST_F(CrewMenuGameTest, TheColourSelectorSwitchesEveryLookOfTheMemberAndTheSaveKeepsIt) {
    StartWithCrew(2);
    const CrewNameDef name = Joined(0);
    const auto& row = Row(name);
    // The rest of the test switches between two looks, so the member must have a costume variant.
    ASSERT_NE(row.costumeType, zuGame::CrewCostumeTypeDef::Unknown);
    Open("FooterCrew");
    TapCrewBar(name);
    ASSERT_TRUE(Menu::IsShow());
    const Menu& menu = *Menu::instance();
    // Colour entries are in enum order starting at value 1, so the member with value 1 uses entry
    // 0.
    const auto& swatches = menu.crewColorDatas()[static_cast<std::size_t>(name) - 1];
    EXPECT_EQ(menu.m_colorSelects[0]->color, swatches.colorA);
    EXPECT_EQ(menu.m_colorSelects[1]->color, swatches.colorB);
    // Taken before any switch, as the reference for the second member's bar, which must keep its
    // icon throughout.
    const std::string otherIcon = IconOf(CrewBar(Joined(1))->images()[0]);

    // One index has to agree in every place that shows or stores it: the record, the menu's icon,
    // the cursor's parent, the battle character's skin and the member's bar.
    auto expectLook = [&](int index) {
        const auto i = static_cast<std::size_t>(index);
        EXPECT_EQ(GRCrew::GetCrewData(name)->colorIndex, index);
        EXPECT_EQ(IconOf(menu.m_crewInfo.crewIcon), row.icons[i]);
        EXPECT_EQ(menu.m_colorCursor->transform()->parent(), menu.m_colorSelects[i]->transform());
        EXPECT_EQ(zuGame::CharacterManager::GetCrew(name)->skeletonAnimation()->skin(), row.skins[i]);
        EXPECT_EQ(IconOf(CrewBar(name)->images()[0]), row.icons[i]);
        EXPECT_EQ(IconOf(CrewBar(Joined(1))->images()[0]), otherIcon) << "only the member's own bar changes";
    };
    expectLook(0);
    // A single button steps through both looks and wraps round: 0, 1, 0, 1. The third tap ends on
    // 1, which differs from the starting value, so the reading of the save below cannot pass on a
    // default.
    Tap("CrewColorButton");
    expectLook(1);
    Tap("CrewColorButton");
    expectLook(0);
    Tap("CrewColorButton");
    expectLook(1);

    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());
    ReadSave();
    // The record is looked up again after the save is read, rather than through a pointer held
    // from before.
    EXPECT_EQ(GRCrew::GetCrewData(name)->colorIndex, 1);
}

TEST_F(CrewMenuGameTest, AColourIndexOutOfRangeInTheSaveShowsTheFirstLookAndIsLoggedOnce) {
    StartWithCrew(
        1, [](const std::vector<CrewNameDef>& joined) { GRCrew::GetCrewData(joined[0])->colorIndex = 7; });
    const CrewNameDef name = Joined(0);
    const auto& row = Row(name);
    Open("FooterCrew");
    // Created after the page is open, so the count covers the two openings of the menu that
    // follow.
    LogCapture log;
    TapCrewBar(name);
    ASSERT_TRUE(Menu::IsShow());
    const Menu& menu = *Menu::instance();
    EXPECT_EQ(IconOf(menu.m_crewInfo.crewIcon), row.icons[0]);
    EXPECT_EQ(menu.m_colorCursor->transform()->parent(), menu.m_colorSelects[0]->transform());
    Back();
    // The second opening meets the same bad index, yet the total must stay at one warning.
    TapCrewBar(name);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Error), 0);
    // The saved index is left as it was until the player picks a look.
    EXPECT_EQ(GRCrew::GetCrewData(name)->colorIndex, 7);
    // Stepping starts from the look on show, not from the stored number: look 0 leads to 1,
    // whereas (7 + 1) % 2 would give 0.
    Tap("CrewColorButton");
    EXPECT_EQ(GRCrew::GetCrewData(name)->colorIndex, 1);
    EXPECT_EQ(IconOf(menu.m_crewInfo.crewIcon), row.icons[1]);
}

TEST_F(CrewMenuGameTest, AMemberWithoutAColourVariantShowsItsFirstLookAndNoSelector) {
    // Past the first-run order of twenty, the members who join have one look.
    StartWithCrew(
        21, [](const std::vector<CrewNameDef>& joined) { GRCrew::GetCrewData(joined[20])->colorIndex = 1; });
    // Index 20 is the twenty-first to join, the first one past the order of twenty. Its record
    // holds colour index 1 although it has no second look, so the menu must fall back to icon 0.
    const CrewNameDef name = Joined(20);
    const auto& row = Row(name);
    ASSERT_EQ(row.costumeType, zuGame::CrewCostumeTypeDef::Unknown);
    Open("FooterCrew");
    TapCrewBar(name);
    ASSERT_TRUE(Menu::IsShow());
    const Menu& menu = *Menu::instance();
    EXPECT_FALSE(menu.m_colorParent->activeSelf());
    EXPECT_EQ(IconOf(menu.m_crewInfo.crewIcon), row.icons[0]);
    std::string error;
    // Called directly for its result, because here the tap is expected to fail: the button cannot
    // be reached while its parent is inactive.
    EXPECT_FALSE(zuGame::kit::Taps::Tap(*engine, "CrewColorButton", &error));
    // A member with a variant shows the selector again.
    Back();
    // `menu` still refers to the same instance, so this shows that hiding the selector for one
    // member does not carry over to the next.
    TapCrewBar(Joined(0));
    EXPECT_TRUE(menu.m_colorParent->activeSelf());
}

TEST_F(CrewMenuGameTest, ReopeningScrollsTheStepsToTheTopAndTheBackKeyCloses) {
    StartWithCrew(1);
    Open("FooterCrew");
    TapCrewBar(Joined(0));
    ASSERT_TRUE(Menu::IsShow());
    Drag("StepList", 600);
    // Proves that the list really moved; without it the zero expected after reopening could hold
    // simply because nothing had scrolled.
    EXPECT_GT(Menu::instance()->rtfContent()->anchoredPosition().y, 100);
    Back();
    EXPECT_FALSE(Menu::IsShow());
    // Closing must also take the menu out of the shared count of drawn menus, not just hide it.
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
    TapCrewBar(Joined(0));
    ASSERT_TRUE(Menu::IsShow());
    EXPECT_EQ(Menu::instance()->rtfContent()->anchoredPosition().y, 0);
}

}  // namespace
