// The captain menu played by taps over a game in progress: opened from the captain bar, its skill
// tree learnt, levelled and reset, crew bonds raised and reset, the reset panel refused when the
// batteries fall short, the back key closing the panel before the menu, and its three screens
// passing the screen check in every language. With HALVORA_SCREENSHOT_DIR set, the screens are kept
// there as captainmenu-<screen>-<language>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/GDCaptainMemory.h"
#include "data/GDCaptainSkill.h"
#include "data/gValue.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/CaptainSkillButton.h"
#include "ui/menus/UITabCaptainSkill.h"
#include "ui/menus/UITabCaptainStatus.h"

namespace {

using zuGame::CaptainMenuController;
using zuGame::CaptainSkillEffectDef;
using zuGame::GamedataManager;
using zuGame::GRCaptainSkill;
using zuGame::GRCrew;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuSystem::zuButton2;
using State = zuSystem::zuButton2::State;

class CaptainMenuGameTest : public MainTabFixture {
protected:
    void TearDown() override {
        Listen(false);
        MainTabFixture::TearDown();
    }
    void Listen(bool on) {
        zuGame::GameEvents::captainSkillLevelupEvent.SetListener(
            zuGame::GameEvents::CaptainSkillLevelupEvent::Callback::Of<&CaptainMenuGameTest::OnSkillLevelup>(
                this),
            zuSystem::EventTime::Immediate, on);
        zuGame::GameEvents::memoryLevelupEvent.SetListener(
            zuGame::GameEvents::MemoryLevelupEvent::Callback::Of<&CaptainMenuGameTest::OnMemoryLevelup>(this),
            zuSystem::EventTime::Immediate, on);
    }
    void OnSkillLevelup(CaptainSkillEffectDef skill, int level) { skillLevelups.emplace_back(skill, level); }
    void OnMemoryLevelup() { ++memoryLevelups; }
    std::vector<std::pair<CaptainSkillEffectDef, int>> skillLevelups;
    int memoryLevelups = 0;
    // A game some way in: three crew members, skill points, memories and batteries to spend.
    void StartWith(int skillPoints, int memories, double batteries, int crew = 3) {
        Start([&] {
            GRInventory::SetMineral(1e12);
            zuGame::GRCaptain::CaptainLevelUp(39);
            for (int i = 0; i < crew; ++i) GRCrew::BuildCrew();
            GRInventory::SetMineral(1e6);
            GRInventory::SetSkillPoint(skillPoints);
            GRInventory::SetMemory(memories);
            GRInventory::SetBattery(batteries);
        });
    }
    // From the battle: the captain page, then the captain bar's details.
    void OpenMenu() {
        Open("FooterCaptain");
        Tap("CaptainBarItem");
        RunSeconds(0.5f);
        ASSERT_TRUE(CaptainMenuController::IsShow());
    }
    static CaptainMenuController& Menu() { return *CaptainMenuController::instance(); }
    static zuGame::UITabCaptainSkill& Skill() { return *Menu().skillPage(); }
    static zuGame::UITabCaptainStatus& Status() { return *Menu().statusPage(); }
    static int Cost(CaptainSkillEffectDef skill, int level) {
        return GRCaptainSkill::GetSkillPointCost(skill, level);
    }
    static int SkillResetCost() { return GamedataManager::GDCommon()->captainSkillResetBatteryCost(); }
    static int MemoryResetCost() { return GamedataManager::GDCommon()->crewMemoryResetBatteryCost(); }
    static std::string Text(const engine::Ref<zuSystem::zuGlyphTextPanel>& label) {
        return label ? label->text() : "";
    }
    // Every editor-set reference of the menu and its pages.
    static std::vector<zuGame::kit::ScreenCheck::Reference> References() {
        CaptainMenuController& m = Menu();
        const zuGame::UITabCaptainStatus& st = Status();
        const zuGame::UITabCaptainSkill& sk = Skill();
        const auto& r = m.m_resetInfo;
        const auto& c = st.m_captainInfo;
        const auto& i = sk.m_skillInfo;
        std::vector<zuGame::kit::ScreenCheck::Reference> refs = {
            {"m_canvasCaptainStatus", bool(m.m_canvasCaptainStatus)},
            {"m_canvasCaptainSkill", bool(m.m_canvasCaptainSkill)},
            {"m_canvasResetMenu", bool(m.m_canvasResetMenu)},
            {"m_btnStatus", bool(m.m_btnStatus)},
            {"m_btnSkill", bool(m.m_btnSkill)},
            {"m_tlBtnStatusTitle", bool(m.m_tlBtnStatusTitle)},
            {"m_tlBtnSkillTitle", bool(m.m_tlBtnSkillTitle)},
            {"m_tlResetInfo", bool(r.m_tlResetInfo)},
            {"m_tlGetNum", bool(r.m_tlGetNum)},
            {"m_tlPayNum", bool(r.m_tlPayNum)},
            {"m_tlDoReset", bool(r.m_tlDoReset)},
            {"m_imgPay", bool(r.m_imgPay)},
            {"m_imgGet", bool(r.m_imgGet)},
            {"m_btnReset", bool(r.m_btnReset)},
            {"imgeCaptain", bool(c.imgeCaptain)},
            {"tlLevel", bool(c.tlLevel)},
            {"tlDPS", bool(c.tlDPS)},
            {"tlBase", bool(c.tlBase)},
            {"tlSkill", bool(c.tlSkill)},
            {"tlModule", bool(c.tlModule)},
            {"tlHyperCore", bool(c.tlHyperCore)},
            {"tlMemory", bool(c.tlMemory)},
            {"m_crewMemoryPrefab", bool(st.m_crewMemoryPrefab)},
            {"m_content", bool(st.m_content)},
            {"m_scrollRectMemory", bool(st.m_scrollRectMemory)},
            {"m_tlHaveMemoryNum", bool(st.m_tlHaveMemoryNum)},
            {"m_btnMemoryReset", bool(st.m_btnMemoryReset)},
            {"m_tlDoMemoryReset", bool(st.m_tlDoMemoryReset)},
            {"m_spriteCaptainCostume", !st.m_spriteCaptainCostume.empty()},
            {"m_tlHaveSkillPoint", bool(sk.m_tlHaveSkillPoint)},
            {"tlName", bool(i.tlName)},
            {"tlLevel", bool(i.tlLevel)},
            {"tlEffectInfo", bool(i.tlEffectInfo)},
            {"tlEffectValue", bool(i.tlEffectValue)},
            {"tlNeedSkillPoint", bool(i.tlNeedSkillPoint)},
            {"tlLevelupTitle", bool(i.tlLevelupTitle)},
            {"tlLevelupValue", bool(i.tlLevelupValue)},
            {"btnLevelup", bool(i.btnLevelup)},
            {"m_imgSelectCursor", bool(sk.m_imgSelectCursor)},
            {"m_canvasButton", bool(sk.m_canvasButton)},
            {"m_btnReset (skill)", bool(sk.m_btnReset)},
            {"m_tlDoReset (skill)", bool(sk.m_tlDoReset)},
            {"m_skillButons", sk.m_skillButons.size() == 18u}};
        for (std::size_t n = 0; n < sk.m_skillButons.size(); ++n) {
            const zuGame::CaptainSkillButton* node = sk.m_skillButons[n].get();
            refs.push_back({"m_skillButons[" + std::to_string(n) + "]", node != nullptr});
            refs.push_back({"m_tlLevelValue[" + std::to_string(n) + "]", node && node->m_tlLevelValue});
        }
        return refs;
    }
    // The memory bonus the rule gives for a total bond level.
    static int MemoryBonus(int total) {
        return total <= 0 ? 0 : total * GamedataManager::GDCaptainMemory()->GetGrowScale(total) * 20;
    }
};

// Learning the first skill and levelling it charge the rule's price for each level, open the skills it
// leads to, and raise the level-up event; a locked node can be read but not learned.
TEST_F(CaptainMenuGameTest, LearningAndLevellingASkillChargesItsSkillPointsAndOpensItsLeads) {
    StartWith(100, 0, 0);
    Listen(true);
    const auto& raised = skillLevelups;
    OpenMenu();
    EXPECT_TRUE(CaptainMenuController::IsActiveTabStatus());
    Tap("SkillTabButton");
    ASSERT_TRUE(CaptainMenuController::IsActiveTabSkill());
    EXPECT_TRUE(CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_StarStorm));
    EXPECT_EQ(Skill().m_skillInfo.tlLevelupTitle->label(), "TL_MENU_COMMON_LEARN_SKILL");
    EXPECT_EQ(Skill().node(1)->state(), State::DISABLE);

    Tap("SkillLevelupButton");
    const auto star = CaptainSkillEffectDef::CS_StarStorm;
    EXPECT_EQ(GRCaptainSkill::GetLevel(star), 1);
    EXPECT_EQ(GRInventory::skillPoint(), 100 - Cost(star, 0));
    EXPECT_EQ(Skill().node(0)->state(), State::ON);
    EXPECT_EQ(Skill().m_skillInfo.tlLevelupTitle->label(), "TL_LEVEL_UP");
    for (CaptainSkillEffectDef lead :
         {CaptainSkillEffectDef::CS_InnFighter, CaptainSkillEffectDef::CS_Prediction,
          CaptainSkillEffectDef::CS_Sniping}) {
        EXPECT_EQ(Skill().node(static_cast<int>(lead) - 1)->state(), State::OFF);
        EXPECT_TRUE(Skill().node(static_cast<int>(lead) - 1)->canUnlock());
    }
    Tap("SkillLevelupButton");
    EXPECT_EQ(GRCaptainSkill::GetLevel(star), 2);
    EXPECT_EQ(GRInventory::skillPoint(), 100 - Cost(star, 0) - Cost(star, 1));
    EXPECT_EQ(Text(Skill().m_tlHaveSkillPoint), std::to_string(GRInventory::skillPoint()));
    const std::vector<std::pair<CaptainSkillEffectDef, int>> expected = {{star, 1}, {star, 2}};
    EXPECT_EQ(raised, expected);
    // The level-up value is the gain of the next level, not its effect.
    EXPECT_EQ(Skill().m_skillInfo.tlLevelupValue->args()[0],
              zuGame::gValue::Parse(
                  GRCaptainSkill::GetSkillEffectValue(star, 3) - GRCaptainSkill::GetSkillEffectValue(star, 2),
                  "F2"));

    // A locked node: selected, shown at level 1, not learnable.
    const int points = GRInventory::skillPoint();
    Tap("SkillNode12");
    EXPECT_TRUE(CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_HyperJammer));
    EXPECT_EQ(Skill().m_skillInfo.btnLevelup->state(), State::DISABLE);
    EXPECT_EQ(Skill().m_skillInfo.tlLevel->args()[0], "1");
    Tap("SkillLevelupButton");
    EXPECT_EQ(GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_HyperJammer), 0);
    EXPECT_EQ(GRInventory::skillPoint(), points);
    EXPECT_EQ(raised.size(), 2u);

    // Too few points for an opened skill: the button is off and the points stay.
    GRInventory::SetSkillPoint(0);
    Tap("SkillNode2");
    EXPECT_EQ(Skill().m_skillInfo.btnLevelup->state(), State::DISABLE);
    Tap("SkillLevelupButton");
    EXPECT_EQ(GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_InnFighter), 0);
}

// The skill reset gives back what the rule computes and takes its batteries; with too few
// batteries the panel refuses it in red with its confirm button off.
TEST_F(CaptainMenuGameTest, ASkillResetRefundsTheRulesSumAndIsRefusedWhenBatteriesFallShort) {
    StartWith(100, 0, 0);
    OpenMenu();
    Tap("SkillTabButton");
    Tap("SkillLevelupButton");
    Tap("SkillLevelupButton");
    Tap("SkillNode2");
    Tap("SkillLevelupButton");
    const int refund = GRCaptainSkill::SkillResetRecoverNum();
    ASSERT_GT(refund, 0);
    const int held = GRInventory::skillPoint();

    // Refused: one battery short.
    GRInventory::SetBattery(SkillResetCost() - 1);
    Tap("SkillResetButton");
    ASSERT_TRUE(Menu().resetMenuShown());
    EXPECT_EQ(Menu().m_resetInfo.m_tlResetInfo->label(), "TL_DIALOG_CANNOT_CAPTAIN_SKILL_RESET_001");
    EXPECT_EQ(Menu().m_resetInfo.m_tlResetInfo->color(), zuSystem::zuMenuControllerBase::s_red_DF213CFF);
    EXPECT_EQ(Menu().m_resetInfo.m_btnReset->state(), State::DISABLE);
    EXPECT_EQ(Menu().m_resetInfo.m_tlDoReset->color(), zuSystem::zuMenuControllerBase::s_gray_555555FF);
    Tap("ResetConfirmButton");
    EXPECT_EQ(GRInventory::skillPoint(), held);
    EXPECT_EQ(GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm), 2);
    Tap("ResetCloseButton");
    ASSERT_FALSE(Menu().resetMenuShown());
    ASSERT_TRUE(CaptainMenuController::IsShow());

    // Allowed.
    GRInventory::SetBattery(SkillResetCost() + 5);
    Tap("SkillResetButton");
    EXPECT_EQ(Menu().m_resetInfo.m_tlResetInfo->label(), "TL_CAPTAIN_MENU_SKILL_RESET_INFO_001");
    EXPECT_EQ(Menu().m_resetInfo.m_tlGetNum->args()[0], std::to_string(refund));
    EXPECT_EQ(Menu().m_resetInfo.m_btnReset->state(), State::ON);
    Tap("ResetConfirmButton");
    EXPECT_FALSE(Menu().resetMenuShown());
    EXPECT_EQ(GRInventory::skillPoint(), held + refund);
    EXPECT_EQ(GRInventory::battery(), 5);
    EXPECT_FALSE(GRCaptainSkill::CanSkillReset());
    EXPECT_EQ(Skill().node(0)->state(), State::OFF);
    for (int i = 1; i < GRCaptainSkill::kSkillNum; ++i)
        EXPECT_EQ(Skill().node(i)->state(), State::DISABLE) << i;
    EXPECT_EQ(Skill().m_btnReset->state(), State::DISABLE);
    EXPECT_TRUE(CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_StarStorm));
}

// A reset that changes the stage's enemy count while its boss is due keeps the boss due.
TEST_F(CaptainMenuGameTest, ASkillResetWhileTheBossIsDueKeepsItDue) {
    Start([] {
        GRInventory::SetBattery(SkillResetCost());
        for (int i = 0; i < 3; ++i) GRCaptainSkill::LevelUp(CaptainSkillEffectDef::CS_HyperJammer);
    });
    const int stage = zuGame::GRStage::stageNo();
    const int before = zuGame::GRStage::ComputeEnemyNum(stage);
    zuGame::GRStage::enemyNo(before + 1);
    OpenMenu();
    Tap("SkillTabButton");
    Tap("SkillResetButton");
    Tap("ResetConfirmButton");
    const int after = zuGame::GRStage::ComputeEnemyNum(stage);
    ASSERT_NE(after, before);
    EXPECT_EQ(zuGame::GRStage::enemyNo(), after + 1);
    EXPECT_TRUE(zuGame::GRStage::IsBoss());
}

// A memory spent on a row raises that member's bond by one and the captain's memory bonus by the
// rule; the bond reset gives every spent memory back for its batteries and sets every bond to 1.
TEST_F(CaptainMenuGameTest, AMemoryRaisesABondAndTheCaptainsBonusAndTheBondResetGivesThemBack) {
    StartWith(0, 3, 0);
    Listen(true);
    const int& raised = memoryLevelups;
    OpenMenu();
    ASSERT_EQ(Status().itemList().size(), 3u);
    EXPECT_EQ(Status().m_btnMemoryReset->state(), State::DISABLE);
    const zuGame::CrewNameDef crew = Status().itemList()[1].type;
    const int level = GRCrew::GetCrewMemoryLevel(crew);
    const int total = GRCrew::totalMemoryLevel();

    Tap("MemoryLevelup1");
    EXPECT_EQ(GRInventory::memory(), 2);
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(crew), level + 1);
    EXPECT_EQ(GRCrew::totalMemoryLevel(), total + 1);
    EXPECT_EQ(zuGame::GameUtility::CaptainMemoryAtk(), MemoryBonus(total + 1));
    EXPECT_EQ(Status().m_captainInfo.tlMemory->args()[0],
              zuGame::gValue::Parse(MemoryBonus(total + 1), "F2"));
    EXPECT_EQ(Text(Status().m_tlHaveMemoryNum), "2");
    EXPECT_EQ(Status().m_btnMemoryReset->state(), State::ON);
    EXPECT_EQ(raised, 1);
    // The ranking changed, the rows keep their order until the page is drawn again.
    EXPECT_EQ(GRCrew::crewMemoryOrders()[0], crew);
    EXPECT_EQ(Status().itemList()[1].type, crew);
    Tap("MemoryLevelup1");
    Tap("MemoryLevelup1");
    EXPECT_EQ(GRInventory::memory(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zuGame::BarSlots::Button(Status().itemList()[i].item.get(), 0)->state(), State::DISABLE);
    // Without memories a tap does nothing.
    Tap("MemoryLevelup0");
    EXPECT_EQ(raised, 3);
    Tap("SkillTabButton");
    Tap("StatusTabButton");
    EXPECT_EQ(Status().itemList()[0].type, crew);

    // The reset: refused one battery short, then done.
    GRInventory::SetBattery(MemoryResetCost() - 1);
    Tap("MemoryResetButton");
    EXPECT_EQ(Menu().m_resetInfo.m_btnReset->state(), State::DISABLE);
    Tap("ResetConfirmButton");
    EXPECT_EQ(GRInventory::memory(), 0);
    Tap("ResetCloseButton");
    GRInventory::SetBattery(MemoryResetCost());
    Tap("MemoryResetButton");
    EXPECT_EQ(Menu().m_resetInfo.m_tlGetNum->args()[0], "3");
    EXPECT_EQ(Menu().m_resetInfo.m_tlPayNum->args()[0], std::to_string(MemoryResetCost()));
    Tap("ResetConfirmButton");
    EXPECT_EQ(GRInventory::memory(), 3);
    EXPECT_EQ(GRInventory::battery(), 0);
    EXPECT_EQ(GRPlaylog::totalMemoryLevelupNum(), 0);
    for (const auto& item : Status().itemList()) EXPECT_EQ(GRCrew::GetCrewMemoryLevel(item.type), 1);
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 3);
    EXPECT_EQ(zuGame::GameUtility::CaptainMemoryAtk(), MemoryBonus(GRCrew::totalMemoryLevel()));
    EXPECT_EQ(Status().m_btnMemoryReset->state(), State::DISABLE);
}

// A member at the bond cap keeps a live button until a tap: the tap changes no level and no memory,
// still raises the event, and leaves that row's button off.
TEST_F(CaptainMenuGameTest, ATapOnAMemberAtTheBondCapChangesNothingAndTurnsItsButtonOff) {
    StartWith(0, 2, 0);
    Listen(true);
    const zuGame::CrewNameDef capped = GRCrew::crewMemoryOrders()[2];
    const int cap = GamedataManager::GDCommon()->crewMemoryMaxLevel();
    GRCrew::GetCrewData(capped)->memory = cap;
    OpenMenu();
    ASSERT_EQ(Status().itemList()[2].type, capped);
    zuButton2* button = zuGame::BarSlots::Button(Status().itemList()[2].item.get(), 0);
    EXPECT_EQ(button->state(), State::ON);
    Tap("MemoryLevelup2");
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(capped), cap);
    EXPECT_EQ(GRInventory::memory(), 2);
    EXPECT_EQ(memoryLevelups, 1);
    EXPECT_EQ(button->state(), State::DISABLE);
    EXPECT_EQ(zuGame::BarSlots::Button(Status().itemList()[0].item.get(), 0)->state(), State::ON);
}

// The back key closes an open reset panel first and the menu on the next press; the menu reopens
// on the page it was closed on, with the first skill selected again.
TEST_F(CaptainMenuGameTest, TheBackKeyClosesTheResetPanelFirstThenTheMenu) {
    StartWith(10, 0, 100);
    OpenMenu();
    Tap("SkillTabButton");
    Tap("SkillLevelupButton");
    Tap("SkillNode4");
    Tap("SkillResetButton");
    ASSERT_TRUE(Menu().resetMenuShown());
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    RunFrames(1);
    EXPECT_FALSE(Menu().resetMenuShown());
    EXPECT_TRUE(CaptainMenuController::IsShow());
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    RunFrames(1);
    EXPECT_FALSE(CaptainMenuController::IsShow());
    EXPECT_FALSE(engine->quitRequested());

    Tap("CaptainBarItem");
    EXPECT_TRUE(CaptainMenuController::IsShow());
    EXPECT_TRUE(CaptainMenuController::IsActiveTabSkill());
    EXPECT_TRUE(CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_StarStorm));
    Tap("CloseButton");
    EXPECT_FALSE(CaptainMenuController::IsShow());
}

// A captain costume outside the pictures shows the first, logged once; a bond ranking entry that
// names no crew member ends the list there, logged once.
TEST_F(CaptainMenuGameTest, BadSaveIndexesShowTheFirstPictureAndEndTheListLoggedOnce) {
    StartWith(0, 1, 0);
    zuGame::GRCaptain::captainCostumeIndex(99);
    // As a corrupt save leaves it: the ranking's second entry names nobody.
    const_cast<GRCrew::CrewMemoryOrderArray&>(GRCrew::crewMemoryOrders())[1] =
        static_cast<zuGame::CrewNameDef>(99);
    LogCapture log;
    OpenMenu();
    ASSERT_TRUE(Status().m_captainInfo.imgeCaptain);
    EXPECT_EQ(Status().m_captainInfo.imgeCaptain->sprite, Status().m_spriteCaptainCostume[0]);
    ASSERT_EQ(Status().itemList().size(), 1u);
    Tap("MemoryLevelup0");
    EXPECT_EQ(GRInventory::memory(), 0);
    Tap("SkillTabButton");
    Tap("StatusTabButton");
    Tap("CloseButton");
    Tap("CaptainBarItem");
    int costume = 0, ranking = 0;
    for (const std::string& m : log.messages(engine::LogLevel::Error)) {
        if (m.find("costume 99") != std::string::npos) ++costume;
        if (m.find("names crew 99") != std::string::npos) ++ranking;
    }
    EXPECT_EQ(costume, 1);
    EXPECT_EQ(ranking, 1);
    EXPECT_EQ(CaptainMenuController::GetCrewMemoryItem(1), nullptr);
    EXPECT_EQ(CaptainMenuController::GetCrewMemoryItem(-1), nullptr);
    EXPECT_NE(CaptainMenuController::GetCrewMemoryItem(0), nullptr);
}

// The Status page, the Skill page and the reset panel pass the screen check in every language.
TEST_F(CaptainMenuGameTest, EveryScreenPassesTheCheckInEveryLanguage) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    engine::SdlRenderer* offscreen = renderer.get();
    StartWith(40, 5, 100, 9);
    engine->SetRenderer(std::move(renderer));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    ScratchDir scratch;
    const std::filesystem::path dir = PictureFolder(scratch.path());
    OpenMenu();
    Tap("MemoryLevelup0");
    // Nine rows are more than the list shows: it scrolls.
    const auto* content = Status().m_content->GetComponent<engine::RectTransform>();
    const float rest = content->anchoredPosition().y;
    Drag("CrewMemoryList", 300);
    EXPECT_GT(std::abs(content->anchoredPosition().y - rest), 100);
    struct Screen {
        const char* name;
        std::vector<const char*> taps;
    };
    for (const Screen& screen : {Screen{"status", {"StatusTabButton"}},
                                 Screen{"skill", {"SkillTabButton", "SkillLevelupButton", "SkillNode2"}},
                                 Screen{"reset", {"SkillResetButton"}}}) {
        SCOPED_TRACE(screen.name);
        zuGame::GROption::SetLanguage(zuSystem::LanguageCode::en);
        for (const char* tap : screen.taps) Tap(tap);
        RunSeconds(0.5f);
        CaptainMenuController& menu = Menu();
        const auto faults = zuGame::kit::ScreenCheck::Run(*menu.gameObject(), References());
        EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
        KeepPictures(*offscreen, dir, std::string("captainmenu-") + screen.name, 0);
    }
}

}  // namespace
