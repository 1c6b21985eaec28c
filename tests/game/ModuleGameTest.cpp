// The module page and the equipment menu in a game in progress, played by taps on named buttons:
// equipping dresses the ship and feeds the rules, a sale pays the rule's own answer once, a refused
// sale changes nothing, the back key closes the sell panel before the menu, and a broken saved
// costume is worn as the default.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "data/CaptainModuleEffectDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "ui/hud/UITabMainModule.h"
#include "ui/menus/EquipMenuController.h"

namespace {

using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleNameDef;
using zuGame::EquipMenuController;
using zuGame::GRCaptainModule;
using Category = CaptainModuleCategoryDef;

// Counts the module events raised while it listens.
struct ModuleEvents {
    int equips = 0;
    int sales = 0;
    ModuleEvents() {
        zuGame::GameEvents::equipModuleEvent.AddListener(EquipCallback(), zuSystem::EventTime::Immediate);
        zuGame::GameEvents::sellModuleEvnet.AddListener(SellCallback(), zuSystem::EventTime::Immediate);
    }
    ~ModuleEvents() {
        zuGame::GameEvents::equipModuleEvent.RemoveListener(EquipCallback(), zuSystem::EventTime::Immediate);
        zuGame::GameEvents::sellModuleEvnet.RemoveListener(SellCallback(), zuSystem::EventTime::Immediate);
    }
    ModuleEvents(const ModuleEvents&) = delete;
    ModuleEvents& operator=(const ModuleEvents&) = delete;
    void OnEquip(CaptainModuleCategoryDef, zuGame::CaptainModuleAccessor) { ++equips; }
    void OnSell(zuGame::CaptainModuleAccessor) { ++sales; }
    zuGame::GameEvents::EquipModuleEvent::Callback EquipCallback() {
        return zuGame::GameEvents::EquipModuleEvent::Callback::Of<&ModuleEvents::OnEquip>(this);
    }
    zuGame::GameEvents::SellModuleEvnet::Callback SellCallback() {
        return zuGame::GameEvents::SellModuleEvnet::Callback::Of<&ModuleEvents::OnSell>(this);
    }
};

class ModuleGameTest : public MainTabFixture {
protected:
    // A save holding, after the basic blaster, a rare blaster of level 10 and a legendary one.
    void StartWithBlasters(const std::function<void()>& change = {}) {
        Start([&] {
            GRCaptainModule::AddModuleBlaster(CaptainModuleNameDef::Blaster_005, 10);
            GRCaptainModule::AddModuleBlaster(CaptainModuleNameDef::Blaster_007, 20);
            zuGame::GRInventory::SetBattery(10);
            if (change) change();
        });
    }
    // The module page open and the blaster menu shown, past its pop-in.
    void OpenBlasterMenu() {
        Open("FooterModule");
        Tap("SlotBlaster");
        RunSeconds(0.4f);
        ASSERT_TRUE(EquipMenuController::IsShow());
    }
    void BackKey() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunFrames(2);
    }
    static EquipMenuController* Menu() { return EquipMenuController::instance(); }
    static std::string Text(const engine::Ref<zuSystem::zuGlyphTextPanel>& label) {
        return label ? label->text() : "";
    }
    static int Blasters() { return GRCaptainModule::GetModuleNum(Category::Blaster); }
    static double Battery() { return zuGame::GRInventory::battery(); }
};

// The equipped module is the one the ship wears and the one the rules read; the page's slot
// follows at once.
TEST_F(ModuleGameTest, EquippingAModuleDressesTheShipAndChangesTheStatsTheRulesRead) {
    StartWithBlasters();
    ModuleEvents events;
    const double damageBefore =
        GRCaptainModule::GetEquipModuleEffect(zuGame::CaptainModuleEffectDef::CaptainDamage);
    OpenBlasterMenu();
    EXPECT_EQ(Menu()->selectItemIndex(), 0);
    EXPECT_EQ(Menu()->equipItemIndex(), 0);

    Tap("ModuleButton1");
    EXPECT_EQ(Menu()->selectItemIndex(), 1);
    EXPECT_FALSE(GRCaptainModule::GetModuleData(Category::Blaster, 1)->is_new);
    EXPECT_EQ(Text(Menu()->m_equipInfo.tlModuleLevel), "Lv.10");
    Tap("EquipButton");

    EXPECT_FALSE(EquipMenuController::IsShow());
    EXPECT_EQ(events.equips, 1);
    ASSERT_NE(GRCaptainModule::GetEquipModuleBlaster(), nullptr);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster()->typeName, CaptainModuleNameDef::Blaster_005);
    EXPECT_GT(GRCaptainModule::GetEquipModuleEffect(zuGame::CaptainModuleEffectDef::CaptainDamage),
              damageBefore);
    const zuGame::Captain* captain = zuGame::CharacterManager::GetCaptain();
    ASSERT_NE(captain, nullptr);
    EXPECT_EQ(captain->m_aniBlaster->skin(), "blaster_005");
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page->slot(Category::Blaster).tlLevel), "Lv.10");

    // The equipped module again: the menu only closes, and no event is raised.
    Tap("SlotBlaster");
    RunSeconds(0.4f);
    EXPECT_EQ(Menu()->selectItemIndex(), 1);
    Tap("EquipButton");
    EXPECT_FALSE(EquipMenuController::IsShow());
    EXPECT_EQ(events.equips, 1);
}

// A sale pays the rule's answer once, as the batteries fly in: the rare blaster (2) in the middle of
// the list keeps the selection on its place, which now shows the legendary one, seen from now on;
// the legendary one (5), last in the list, moves the selection to the module before it.
TEST_F(ModuleGameTest, ASalePaysTheRulesAnswerExactlyOnce) {
    StartWithBlasters();
    ModuleEvents events;
    OpenBlasterMenu();
    const double before = Battery();

    Tap("ModuleButton1");
    Tap("SellButton");
    ASSERT_TRUE(Menu()->sellMenuShown());
    EXPECT_EQ(Menu()->m_tlSellMenuInfo->label(), "TL_DIALOG_CANNOT_SELL_ITEM_003");
    EXPECT_EQ(Text(Menu()->m_tlBatteryGetNum), "<size=28>x</size> 2");
    EXPECT_EQ(Menu()->m_btnDoSellModule->state(), zuSystem::zuButton2::State::ON);
    EXPECT_TRUE(GRCaptainModule::GetModuleData(Category::Blaster, 2)->is_new);
    Tap("SellConfirmButton");
    EXPECT_FALSE(Menu()->sellMenuShown());
    EXPECT_EQ(Blasters(), 2);
    EXPECT_EQ(events.sales, 1);
    EXPECT_EQ(Menu()->selectItemIndex(), 1);
    EXPECT_EQ(Text(Menu()->m_equipInfo.tlModuleLevel), "Lv.20");
    EXPECT_FALSE(GRCaptainModule::GetModuleData(Category::Blaster, 1)->is_new);
    EXPECT_FALSE(Menu()->modules()[1]->m_newIcon->gameObject()->activeSelf());
    EXPECT_FALSE(Menu()->modules()[2]->gameObject()->activeSelf());
    EXPECT_EQ(
        EquipMenuController::GetModuleButtonObject(*GRCaptainModule::GetModuleData(Category::Blaster, 1)),
        Menu()->modules()[1]->gameObject());

    Tap("SellButton");
    EXPECT_EQ(Text(Menu()->m_tlBatteryGetNum), "<size=28>x</size> 5");
    Tap("SellConfirmButton");
    EXPECT_EQ(Blasters(), 1);
    EXPECT_EQ(events.sales, 2);
    EXPECT_EQ(Menu()->selectItemIndex(), 0);
    EXPECT_EQ(Text(Menu()->m_equipInfo.tlModuleLevel), "Lv.1");
    // The basic module shows no effect value.
    EXPECT_FALSE(Menu()->m_equipInfo.tlModuleEffectValue->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Battery() >= before + 7; }, 30 * 10));
    RunSeconds(3);
    EXPECT_DOUBLE_EQ(Battery(), before + 7);

    BackKey();
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    EXPECT_EQ(page->slot(Category::Blaster).haveNum, 1);
}

// The basic module (force-locked and equipped), an equipped one and a locked one are refused in
// the panel in red with the confirm disabled; a module locked while its panel is open is refused by
// the rule, and then nothing is paid, raised or redrawn.
TEST_F(ModuleGameTest, ARefusedSaleChangesNothing) {
    StartWithBlasters([] {
        GRCaptainModule::AddModuleBlaster(CaptainModuleNameDef::Blaster_001, 3)->locking = true;
        GRCaptainModule::EquipModule(Category::Blaster, GRCaptainModule::GetModuleData(Category::Blaster, 1));
    });
    ModuleEvents events;
    OpenBlasterMenu();
    const double before = Battery();
    struct Case {
        const char* button;
        const char* refusal;
    };
    for (const Case c : {Case{"ModuleButton0", "TL_DIALOG_CANNOT_SELL_ITEM_001"},
                         Case{"ModuleButton1", "TL_DIALOG_CANNOT_SELL_ITEM_002"},
                         Case{"ModuleButton3", "TL_DIALOG_CANNOT_SELL_ITEM_001"}}) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        Tap("SellButton");
        ASSERT_TRUE(Menu()->sellMenuShown());
        EXPECT_EQ(Menu()->m_tlSellMenuInfo->label(), c.refusal);
        EXPECT_EQ(Menu()->m_tlSellMenuInfo->color(), zuSystem::zuMenuControllerBase::s_red_DF213CFF);
        EXPECT_EQ(Menu()->m_btnDoSellModule->state(), zuSystem::zuButton2::State::DISABLE);
        EXPECT_EQ(Menu()->m_tDoSell->color(), zuSystem::zuMenuControllerBase::s_gray_555555FF);
        Tap("SellConfirmButton");
        EXPECT_EQ(Blasters(), 4);
        BackKey();
        EXPECT_FALSE(Menu()->sellMenuShown());
    }

    // Offered, then locked before the confirm.
    Tap("ModuleButton2");
    Tap("SellButton");
    ASSERT_EQ(Menu()->m_btnDoSellModule->state(), zuSystem::zuButton2::State::ON);
    GRCaptainModule::GetModuleData(Category::Blaster, 2)->locking = true;
    const std::string info = Text(Menu()->m_equipInfo.tlModuleName);
    Tap("SellConfirmButton");
    EXPECT_EQ(Blasters(), 4);
    EXPECT_EQ(Menu()->selectItemIndex(), 2);
    EXPECT_EQ(Text(Menu()->m_equipInfo.tlModuleName), info);
    RunSeconds(3);
    EXPECT_DOUBLE_EQ(Battery(), before);
    EXPECT_EQ(events.sales, 0);
}

// The back key closes the sell panel, then the menu; the page stays open.
TEST_F(ModuleGameTest, TheBackKeyClosesTheSellPanelBeforeTheMenu) {
    StartWithBlasters();
    OpenBlasterMenu();
    Tap("SellButton");
    ASSERT_TRUE(Menu()->sellMenuShown());
    BackKey();
    EXPECT_FALSE(Menu()->sellMenuShown());
    EXPECT_TRUE(EquipMenuController::IsShow());
    BackKey();
    EXPECT_FALSE(EquipMenuController::IsShow());
    EXPECT_EQ(Menu()->equipType(), Category::Unknown);
    EXPECT_EQ(Panel()->selectedID(), zuGame::UITabMain::TAB_MODULE);

    // Closing every menu (the stage's ending) takes the menu along with its open panel.
    Tap("SlotBlaster");
    RunSeconds(0.4f);
    Tap("SellButton");
    ASSERT_TRUE(Menu()->sellMenuShown());
    zuSystem::zuMenuControllerBase::AllCloseMenu();
    EXPECT_FALSE(Menu()->sellMenuShown());
    EXPECT_FALSE(EquipMenuController::IsShow());
}

// Five taps on the costume button go round the four costumes and back to the default, dressing the
// ship and the preview; a saved costume outside the entries is worn as the default, logged once.
TEST_F(ModuleGameTest, TheCostumeButtonGoesRoundAndABrokenSavedCostumeIsTheDefault) {
    LogCapture log;
    StartWithBlasters([] { zuGame::GRCaptain::captainCostumeIndex(42); });
    EXPECT_EQ(zuGame::GRCaptain::captainCostumeIndex(), 0);
    int logged = 0;
    for (const std::string& m : log.messages(engine::LogLevel::Warning))
        logged += m.find("costume") != std::string::npos;
    EXPECT_EQ(logged, 1);
    const zuGame::Captain* captain = zuGame::CharacterManager::GetCaptain();
    ASSERT_NE(captain, nullptr);
    EXPECT_EQ(captain->m_aniBody->skin(), "skin_00");

    Open("FooterModule");
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> skins = {"costume_a", "costume_b", "costume_c", "costume_d", "skin_00"};
    for (std::size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i]);
        Tap("CaptainCostumeButton");
        EXPECT_EQ(zuGame::GRCaptain::captainCostumeIndex(), static_cast<int>(i + 1) % 5);
        EXPECT_EQ(captain->m_aniBody->skin(), skins[i]);
        EXPECT_EQ(page->m_skeAnimation->skin(), skins[i]);
        const engine::TrackEntry* playing = page->m_skeAnimation->state().GetCurrent(0);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->name(), "change");
        RunSeconds(0.6f);
        EXPECT_EQ(page->m_skeAnimation->state().GetCurrent(0)->name(), "idle");
    }
}

// A module arriving while the page is open (a drop) updates its slot's count and badge; a sale
// updates the count and leaves the badge.
TEST_F(ModuleGameTest, ADropUpdatesCountAndBadgeASaleOnlyTheCount) {
    StartWithBlasters([] {
        for (int i = 0; i < GRCaptainModule::GetModuleNum(Category::Blaster); ++i)
            GRCaptainModule::GetModuleData(Category::Blaster, i)->is_new = false;
    });
    Open("FooterModule");
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    const auto& head = page->slot(Category::Head);
    EXPECT_EQ(head.haveNum, 1);
    EXPECT_FALSE(head.button->m_newIcon->gameObject()->activeSelf());
    GRCaptainModule::AddModuleHead(CaptainModuleNameDef::Head_001, 5);
    EXPECT_EQ(head.haveNum, 2);
    EXPECT_EQ(Text(head.tlHaveNum), "<size=28><color=#FFFFFFFF>2</color></size>/99");
    EXPECT_TRUE(head.button->m_newIcon->gameObject()->activeSelf());

    const auto& blaster = page->slot(Category::Blaster);
    EXPECT_FALSE(blaster.button->m_newIcon->gameObject()->activeSelf());
    // A new blaster comes in with the menu open.
    Tap("SlotBlaster");
    RunSeconds(0.4f);
    const double before = Battery();
    GRCaptainModule::AddModuleBlaster(CaptainModuleNameDef::Blaster_001, 5);
    EXPECT_TRUE(blaster.button->m_newIcon->gameObject()->activeSelf());
    BackKey();
    Tap("SlotBlaster");
    RunSeconds(0.4f);
    ASSERT_EQ(Blasters(), 4);
    // The new one is drawn with its badge.
    EXPECT_TRUE(Menu()->modules()[3]->m_newIcon->gameObject()->activeSelf());
    Tap("ModuleButton2");
    Tap("SellButton");
    Tap("SellConfirmButton");
    EXPECT_EQ(blaster.haveNum, 3);
    // The badge of a sale is left as it was: the next module, now on button 2, was looked at.
    EXPECT_TRUE(blaster.button->m_newIcon->gameObject()->activeSelf());
    BackKey();
    // Closing the menu refreshes the slot's badge: the new module was seen when it took the place.
    EXPECT_FALSE(blaster.button->m_newIcon->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Battery() >= before + 5; }, 30 * 10));
}

// The loupe toggle switches the slots to their off look and shows the loupe view; another page and
// back shows the normal view.
TEST_F(ModuleGameTest, TheLoupeViewIsOffAfterAPageSwitch) {
    StartWithBlasters();
    Open("FooterModule");
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    Tap("LoupeButton");
    EXPECT_TRUE(page->drawLoupe());
    EXPECT_TRUE(page->m_subCanvasLoupe->enabled());
    EXPECT_EQ(page->slot(Category::Head).button->state(), zuSystem::zuButton2::State::OFF);
    Open("FooterCaptain");
    Open("FooterModule");
    EXPECT_FALSE(page->drawLoupe());
    EXPECT_FALSE(page->m_subCanvasLoupe->enabled());
    EXPECT_EQ(page->slot(Category::Head).button->state(), zuSystem::zuButton2::State::ON);
}

// A save whose blaster list equips nothing: the page keeps the slot as it is and says so once over
// two showings; the menu selects entry 0, from which the player equips as usual.
TEST_F(ModuleGameTest, ASaveWithNoEquippedModuleShowsEntryZeroLoggedOnce) {
    LogCapture log;
    StartWithBlasters([] { GRCaptainModule::GetModuleData(Category::Blaster, 0)->equiping = false; });
    ASSERT_EQ(GRCaptainModule::GetEquipModuleBlaster(), nullptr);
    Open("FooterModule");
    Open("FooterCaptain");
    Open("FooterModule");
    int logged = 0;
    for (const std::string& m : log.messages(engine::LogLevel::Warning))
        logged += m.find("no equipped module") != std::string::npos;
    EXPECT_EQ(logged, 1);

    Tap("SlotBlaster");
    RunSeconds(0.4f);
    ASSERT_TRUE(EquipMenuController::IsShow());
    EXPECT_EQ(Menu()->selectItemIndex(), 0);
    EXPECT_EQ(Menu()->equipItemIndex(), -1);
    Tap("ModuleButton2");
    Tap("EquipButton");
    ASSERT_NE(GRCaptainModule::GetEquipModuleBlaster(), nullptr);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster()->typeName, CaptainModuleNameDef::Blaster_007);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// A save whose blaster slot holds far more modules than the whole inventory can (700,000 against a
// capacity of 99) loads the slot's first modules up to the capacity, with one warning naming the
// record, the field and the count; the page and the menu show what was kept, each button for one
// kept module, and nothing is logged as an error.
TEST_F(ModuleGameTest, ASlotSavedFarPastTheCapacityLoadsItsFirstModulesAndTheMenuOpens) {
    constexpr int kCrafted = 700'000;
    LogCapture log;
    StartWithBlasters([] {
        GRCaptainModule::ModuleList& list = *GRCaptainModule::GetModuleDataList(Category::Blaster);
        const auto made = GRCaptainModule::CreateModule(CaptainModuleNameDef::Blaster_001, 1);
        list.reserve(list.size() + kCrafted);
        for (int i = 0; i < kCrafted; ++i) {
            auto module = std::make_shared<zuGame::CaptainModuleAccessor>(*made);
            module->listIndex = static_cast<int>(list.size());
            list.push_back(std::move(module));
        }
    });
    const int capacity = zuGame::GamedataManager::GDCommon()->captainModuleMaxNum();
    ASSERT_EQ(Blasters(), capacity);
    // The first ones are the player's own, in their order.
    EXPECT_EQ(GRCaptainModule::GetModuleData(Category::Blaster, 1)->typeName,
              CaptainModuleNameDef::Blaster_005);
    EXPECT_EQ(GRCaptainModule::GetModuleData(Category::Blaster, 2)->typeName,
              CaptainModuleNameDef::Blaster_007);
    ASSERT_NE(GRCaptainModule::GetEquipModuleBlaster(), nullptr);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster()->listIndex, 0);
    const std::string warning = "save record sdCaptainModule, field m_moduleBlasterList: count " +
                                std::to_string(kCrafted + 3) + " is outside 0 to " + std::to_string(capacity);
    int warned = 0;
    for (const std::string& m : log.messages(engine::LogLevel::Warning))
        warned += m.find("m_moduleBlasterList") != std::string::npos && m.find(warning) != std::string::npos;
    EXPECT_EQ(warned, 1);

    OpenBlasterMenu();
    ASSERT_NE(Menu(), nullptr);
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->slot(Category::Blaster).haveNum, capacity);
    EXPECT_EQ(Menu()->modules().size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(Text(Menu()->m_tlModuleHaveNum), "<size=28><color=#FFFFFFFF>99</color></size>/99");
    EXPECT_EQ(Menu()->equipItemIndex(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
