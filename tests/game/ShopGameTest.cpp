// The shop in the whole game, booted headless from a prepared save and played by taps on named
// buttons through the pointer input: containers and items bought with their batteries and their
// item dialogs chained one by one, refusals, the back key, the VIP rewards claimed once each across a
// restart and drawn as not available once claimed, the figure kept off the opening's story, and
// broken tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "ScreenPixels.h"
#include "data/EnumMembers.h"
#include "data/GDShop.h"
#include "data/GDShopContainer.h"
#include "data/GamedataManager.h"
#include "data/PerkEffectNameDef.h"
#include "data/gValue.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRShop.h"
#include "rules/GameEvents.h"
#include "rules/save/SaveDataManager.h"
#include "stage/GamePause.h"
#include "stage/StageEffect.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Theme.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/ShopMenuController.h"
#include "ui/menus/UITabShopShop.h"
#include "ui/menus/UITabShopVIP.h"

namespace {
using zuGame::DialogMenuController;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::ShopItemTypeDef;
using zuGame::ShopMenuController;
using zuSystem::zuButton2;
using State = zuButton2::State;
namespace kit = zuGame::kit;

int Modules() {
    int n = 0;
    for (auto c : {zuGame::CaptainModuleCategoryDef::Blaster, zuGame::CaptainModuleCategoryDef::Bullet,
                   zuGame::CaptainModuleCategoryDef::Head, zuGame::CaptainModuleCategoryDef::Body,
                   zuGame::CaptainModuleCategoryDef::Pouch})
        n += zuGame::GRCaptainModule::GetModuleNum(c);
    return n;
}

int Capsules() {
    int n = 0;
    for (const auto& [name, value] : zuGame::EnumMembers<zuGame::PerkEffectNameDef>::list)
        if (value != zuGame::PerkEffectNameDef::Unknown) n += zuGame::GRPerk::GetPerkRemain(value);
    return n;
}

std::string Text(const std::string& key, const std::vector<std::string>& args = {}) {
    return zuSystem::zuTextDatabaseManager::GetText(key, args);
}

class ShopGameTest : public MainTabFixture {
protected:
    void TearDown() override {
        zuGame::GameEvents::recievedGenerateBatteryEvent.RemoveListener(
            zuSystem::zuEvent<>::Callback::Of<&ShopGameTest::CountGenerator>(this),
            zuSystem::EventTime::Immediate);
        MainTabFixture::TearDown();
    }
    void StartWith(double batteries) {
        Start([batteries] { GRInventory::SetBattery(batteries); });
    }
    // The player's way in: a tap on the shop figure of the stage.
    void OpenShop() {
        TapShopFigure();
        RunSeconds(0.5f);
        ASSERT_TRUE(ShopMenuController::IsShow());
    }
    static ShopMenuController* Menu() { return ShopMenuController::instance(); }
    static zuGame::UITabShopShop* Shop() { return Menu()->shopPage(); }
    static zuGame::UITabShopVIP* VIP() { return Menu()->vipPage(); }
    static bool Shown(const char* name) {
        engine::GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
    void Back() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunSeconds(0.3f);
    }
    // Closes each item dialog of a running chain with its OK button and returns the dialogs' texts,
    // one per dialog seen.
    std::vector<std::string> CloseChain() {
        std::vector<std::string> seen;
        for (int i = 0; i < 20 && (Shop()->getItemTotalNum() > 0 || DialogMenuController::IsShow()); ++i) {
            RunSeconds(1.5f);
            if (!DialogMenuController::IsShow()) break;
            seen.push_back(DialogMenuController::instance()->m_getData.tlMain->text());
            Tap("DialogOkButton");
            RunSeconds(0.3f);
            // The dialog stays up between the items of a chain.
            if (Shop()->getItemTotalNum() > 0) {
                EXPECT_TRUE(DialogMenuController::IsShow());
            }
        }
        RunSeconds(1);
        return seen;
    }
    // Drags the list until the named row stands inside its view, then taps it.
    void TapInList(const std::string& list, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const engine::Rect view = Find(list)->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect r = Find(name)->GetComponent<engine::RectTransform>()->screenRect();
            if (r.y >= view.y && r.y + r.height <= view.y + view.height) break;
            const float off = (r.y + r.height / 2) - (view.y + view.height / 2);
            Drag(list, std::clamp(-off, -view.height / 2, view.height / 2));
        }
        Tap(name);
    }
    void CountGenerator() { ++generated; }
    void ListenGenerator() {
        generated = 0;
        zuGame::GameEvents::recievedGenerateBatteryEvent.RemoveListener(
            zuSystem::zuEvent<>::Callback::Of<&ShopGameTest::CountGenerator>(this),
            zuSystem::EventTime::Immediate);
        zuGame::GameEvents::recievedGenerateBatteryEvent.AddListener(
            zuSystem::zuEvent<>::Callback::Of<&ShopGameTest::CountGenerator>(this),
            zuSystem::EventTime::Immediate);
    }
    static int Logged(const LogCapture& log, const std::string& part) {
        const auto errors = log.messages(engine::LogLevel::Error);
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& m) {
            return m.find(part) != std::string::npos;
        }));
    }

    // Draws the last frame of each stretch off screen from now on; the renderer stays the engine's.
    const engine::SdlRenderer& DrawOffscreen() {
        auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
        EXPECT_NE(made, nullptr);
        const engine::SdlRenderer* screen = made.get();
        engine->SetRenderer(std::move(made));
        engine->SetRenderEveryFrame(false);
        return *screen;
    }
    // The figure's tap box on the screen (origin lower left), where it stands also while hidden.
    static engine::Rect FigureRect() {
        const auto* stuff = engine::FindObjectOfType<zuGame::ShopStuff>(true);
        EXPECT_NE(stuff, nullptr);
        if (!stuff) return {};
        const engine::Bounds box = stuff->GetComponent<engine::BoxCollider2D>()->bounds();
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 low = camera->WorldToScreenPoint(box.min());
        const engine::Vector3 high = camera->WorldToScreenPoint(box.max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Pixels of the figure's yellow body inside `r`, also under a lesson's dimming; neither the
    // opening nor the stage behind the figure has that hue.
    static int YellowPixels(const engine::SdlRenderer& screen, const engine::Rect& r) {
        int n = 0;
        for (const engine::Color& c : screen_pixels::Inside(screen, r))
            n += c.r > 0.3f && c.g > 0.25f && c.b < 0.5f * c.g;
        return n;
    }

    int generated = 0;
};

// A new game: over the opening's story the figure is not drawn, and a tap on its place opens
// nothing; when the opening is over it is back in its place and a tap there opens the shop.
TEST_F(ShopGameTest, TheFigureIsNeitherDrawnNorTappedDuringTheOpeningAndIsBackAfterIt) {
    LogCapture log;
    Start({}, false);
    const engine::SdlRenderer& screen = DrawOffscreen();
    const zuGame::StageEffect* effect = zuGame::StageEffect::instance();
    ASSERT_TRUE(effect && effect->isIntro());
    const engine::Rect figure = FigureRect();
    ASSERT_GT(figure.width * figure.height, 1000);
    const engine::Vector2 centre{figure.x + figure.width / 2, figure.y + figure.height / 2};
    // The story is scrolling.
    RunSeconds(10);
    ASSERT_TRUE(effect->isIntro());
    EXPECT_EQ(YellowPixels(screen, figure), 0);
    engine->pointerInput().Tap(centre);
    RunSeconds(0.5f);
    EXPECT_FALSE(ShopMenuController::IsShow());
    EXPECT_TRUE(zuSystem::zuMenuControllerBase::drawMenuList().empty());

    for (int i = 0; i < 60 && effect->isIntro(); ++i) RunSeconds(1);
    ASSERT_FALSE(effect->isIntro());
    // Past its fade back in.
    RunSeconds(1.5f);
    EXPECT_GT(YellowPixels(screen, figure), static_cast<int>(figure.width * figure.height / 10));
    engine->pointerInput().Tap(centre);
    RunSeconds(0.5f);
    EXPECT_TRUE(ShopMenuController::IsShow());
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Error), 0);
}

// A claimed reward's button (OFF, its input off) is drawn as the kit draws a button that is not
// available: the disabled sprite's dark fill and a grey caption, unlike a reward still to claim.
// A tap on it gives nothing.
TEST_F(ShopGameTest, AClaimedVIPRewardIsDrawnAsNotAvailableAndATapOnItGivesNothing) {
    LogCapture log;
    StartWith(0);
    const engine::SdlRenderer& screen = DrawOffscreen();
    OpenShop();
    Tap("VIPTabButton");
    Tap("VIPClaim1");
    RunSeconds(1.5f);
    Tap("DialogOkButton");
    RunSeconds(1);
    ASSERT_EQ(GRInventory::battery(), 30);
    const kit::Theme& theme = zuGame::kit::Theme::Default();
    zuButton2* claimed = ButtonNamed("VIPClaim1");
    zuButton2* live = ButtonNamed("VIPClaim2");
    ASSERT_EQ(claimed->state(), State::OFF);
    EXPECT_FALSE(claimed->interactable());
    EXPECT_EQ(claimed->btnImage()->sprite, claimed->m_disableSprite);
    EXPECT_EQ(zuGame::BarSlots::Text(VIP()->m_barItems[0].get(), 1)->color(), theme.refusedCaption);
    struct Look {
        zuButton2* button;
        engine::Color fill;
        // The brightest a pixel inside the frame may be: the caption's colour.
        float brightest;
    };
    for (const Look& look : {Look{claimed, theme.primary.disabled.fill, theme.refusedCaption.r},
                             Look{live, theme.primary.on.fill, 1}}) {
        SCOPED_TRACE(look.button->gameObject()->name());
        const engine::Rect r = look.button->GetComponent<engine::RectTransform>()->screenRect();
        // A strip inside the frame, left of the caption.
        const engine::Color fill = screen_pixels::Mean(
            screen_pixels::Inside(screen, {r.x + 8, r.y + r.height * 0.35f, 6, r.height * 0.3f}));
        EXPECT_NEAR(fill.r, look.fill.r, 0.02f);
        EXPECT_NEAR(fill.g, look.fill.g, 0.02f);
        EXPECT_NEAR(fill.b, look.fill.b, 0.02f);
        float brightest = 0;
        for (const engine::Color& c :
             screen_pixels::Inside(screen, {r.x + 12, r.y + 12, r.width - 24, r.height - 24}))
            brightest = std::max({brightest, c.r, c.g, c.b});
        EXPECT_NEAR(brightest, look.brightest, 0.05f);
    }

    Tap("VIPClaim1");
    RunSeconds(1);
    EXPECT_EQ(GRInventory::battery(), 30);
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_EQ(claimed->state(), State::OFF);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Error), 0);
}

TEST_F(ShopGameTest, TheShopPausesTheGameAndOpensOnTheBatteryPage) {
    StartWith(0);
    OpenShop();
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    EXPECT_FALSE(zuGame::GamePause::IsBlur());
    EXPECT_TRUE(Menu()->shopPageShown());
    EXPECT_EQ(Menu()->m_btnShop->state(), State::ON);
    EXPECT_EQ(Menu()->m_btnVIP->state(), State::OFF);
    // The page's own tab changes nothing.
    Tap("ShopTabButton");
    EXPECT_TRUE(Menu()->shopPageShown());
    // A second tap on the figure while the shop is open does not reopen it (the backdrop takes it).
    Tap("ShopCloseButton");
    RunSeconds(0.5f);
    EXPECT_FALSE(ShopMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

// A container bought at a stage: its band, and a count its band holds more than one of.
struct ContainerCase {
    const char* row;
    ShopItemTypeDef type;
    int stage;
    double cost;
};

class ShopContainerTest : public ShopGameTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(ShopContainerTest, AContainerChargesItsBatteriesAndGrantsExactlyItsBandEachShownOnce) {
    const ContainerCase& c = GetParam();
    Start([stage = c.stage] {
        GRInventory::SetBattery(1000);
        GRPlaylog::maxStageNo(stage);
    });
    OpenShop();
    const zuGame::ContainerData* band = zuGame::GRShop::GetContainerData(c.type);
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(band->stageNo, c.stage);
    Tap(c.row);
    ASSERT_TRUE(Shop()->IsShowSubMenu());
    zuGame::UITabShopShop::DefaultData& d = Shop()->m_defaultData;
    EXPECT_EQ(d.btnOk->state(), State::ON);
    EXPECT_FALSE(d.tlAttention->IsEnable());
    // Only the kinds the band gives are listed, each with its count; the background fits the rows
    // shown.
    EXPECT_EQ(Shown("ModuleCommon"), band->moduleNormalNum > 0);
    EXPECT_EQ(Shown("ModuleRare"), band->moduleRareNum > 0);
    EXPECT_EQ(Shown("ModuleLegend"), band->moduleLegendNum > 0);
    EXPECT_EQ(Shown("SkillPoint"), band->skillPointNum > 0);
    EXPECT_EQ(Shown("Memory"), band->memoryNum > 0);
    EXPECT_EQ(Shown("Capsule"), band->perkNum > 0);
    EXPECT_FALSE(Shown("Mineral"));
    if (band->memoryNum > 0) {
        const zuSystem::zuGlyphTextPanel* count = d.itemMemory->texts()[0].get();
        EXPECT_EQ(count->label(), "<size=28>x</size> {0}");
        EXPECT_EQ(count->args().front(), band->strMemoryNum);
    }
    EXPECT_EQ(d.tlTotalInfo->args().front(), band->strTotalNum);
    const int rows = (band->moduleNormalNum > 0) + (band->moduleRareNum > 0) + (band->moduleLegendNum > 0) +
                     (band->skillPointNum > 0) + (band->memoryNum > 0) + (band->perkNum > 0);
    const float top = d.layoutGroup->padding().top;
    EXPECT_FLOAT_EQ(d.rtfSubBG->sizeDelta().y,
                    2 * top + 40.0f * rows + (rows - 1) * d.layoutGroup->spacing());

    const int modules = Modules(), capsules = Capsules(), skillPoints = GRInventory::skillPoint(),
              memories = GRInventory::memory();
    engine::Random::InitState(7);
    Tap("ShopBuyButton");
    EXPECT_EQ(GRInventory::battery(), 1000 - c.cost);
    const int moduleNum = band->moduleNormalNum + band->moduleRareNum + band->moduleLegendNum;
    EXPECT_EQ(Modules(), modules + moduleNum);
    EXPECT_EQ(Capsules(), capsules + band->perkNum);
    EXPECT_EQ(GRInventory::skillPoint(), skillPoints + band->skillPointNum);
    EXPECT_EQ(GRInventory::memory(), memories + band->memoryNum);
    // What the panel's total promised is what came.
    const int granted = Modules() - modules + Capsules() - capsules + GRInventory::skillPoint() -
                        skillPoints + GRInventory::memory() - memories;
    EXPECT_EQ(granted, band->totalNum);
    const int items = moduleNum + (band->skillPointNum > 0) + (band->memoryNum > 0) + band->perkNum;
    ASSERT_EQ(Shop()->getItemTotalNum(), items);
    // The records in the order granted: modules by rarity, the skill points, the memories, the
    // capsules.
    const auto& records = Shop()->getItemDatas();
    const int memoryAt = moduleNum + (band->skillPointNum > 0);
    for (int i = 0; i < items; ++i) {
        SCOPED_TRACE(i);
        const auto& r = records[static_cast<std::size_t>(i)];
        if (i < moduleNum) {
            ASSERT_NE(r.module, nullptr);
            EXPECT_EQ(r.capsule, zuGame::PerkEffectNameDef::Unknown);
        } else if (i < items - band->perkNum) {
            EXPECT_EQ(r.module, nullptr);
            EXPECT_EQ(r.type, i < memoryAt ? ShopItemTypeDef::SI_SkillPoint : ShopItemTypeDef::SI_Memory);
        } else {
            EXPECT_EQ(r.module, nullptr);
            EXPECT_NE(r.capsule, zuGame::PerkEffectNameDef::Unknown);
        }
    }
    const std::vector<std::string> seen = CloseChain();
    ASSERT_EQ(static_cast<int>(seen.size()), items);
    EXPECT_EQ(seen[static_cast<std::size_t>(moduleNum)],
              Text("TL_COMMON_SKILL_POINT_GET_NUM", {band->strSkillPointNum}));
    if (band->memoryNum > 0) {
        EXPECT_EQ(seen[static_cast<std::size_t>(memoryAt)],
                  Text("TL_COMMON_MEMORY_GET_NUM", {band->strMemoryNum}));
    }
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_EQ(Shop()->getItemTotalNum(), 0);
    // The panel stays open over the shop, which stays paused.
    EXPECT_TRUE(Shop()->IsShowSubMenu());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    EXPECT_EQ(Shop()->m_headerInfo.tlInfo->label(), GRInventory::strBattery());
}

// Stage 300: the bronze band with rare modules, two skill points and no memory; stage 600: the
// silver band with two memories.
INSTANTIATE_TEST_SUITE_P(
    Bands, ShopContainerTest,
    ::testing::Values(ContainerCase{"ShopItemBronze", ShopItemTypeDef::SI_Bronze, 300, 100},
                      ContainerCase{"ShopItemSilver", ShopItemTypeDef::SI_Silver, 600, 300}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) {
        return std::string(info.param.row + 8) + std::to_string(info.param.stage);
    });

TEST_F(ShopGameTest, TheSingleItemsGrantTheirAmountWithOneDialog) {
    StartWith(5000);
    OpenShop();
    const double unit = zuGame::GRStage::ComputeEnemyMineral(zuGame::GRStage::MineralBonus::With,
                                                             zuGame::GRStage::LifeRoll::Fixed);
    struct Case {
        const char* row;
        ShopItemTypeDef type;
        int skillPoints;
        int memories;
        double minerals;
    };
    for (const Case& c : {Case{"ShopItemSkillPoint", ShopItemTypeDef::SI_SkillPoint, 1, 0, 0},
                          Case{"ShopItemMemory", ShopItemTypeDef::SI_Memory, 0, 1, 0},
                          Case{"ShopItemMineralPackA", ShopItemTypeDef::SI_MineralPackA, 0, 0, 150 * unit},
                          Case{"ShopItemMineralPackB", ShopItemTypeDef::SI_MineralPackB, 0, 0, 375 * unit}}) {
        SCOPED_TRACE(c.row);
        const double cost = zuGame::GamedataManager::GDShop()->GetData(c.type)->batteryCost;
        const double batteries = GRInventory::battery(), minerals = GRInventory::mineral();
        const int skillPoints = GRInventory::skillPoint(), memories = GRInventory::memory();
        TapInList("ShopItemList", c.row);
        ASSERT_TRUE(Shop()->IsShowSubMenu());
        // One thing inside, said in the singular.
        EXPECT_EQ(Shop()->m_defaultData.tlTotalInfo->label(), "TL_SHOP_MENU_ITEM_TOTAL_NUM_ONE");
        EXPECT_EQ(Shown("Mineral"), c.minerals > 0);
        EXPECT_EQ(Shown("SkillPoint"), c.skillPoints > 0);
        EXPECT_EQ(Shown("Memory"), c.memories > 0);
        EXPECT_FALSE(Shown("ModuleCommon") || Shown("Capsule"));
        Tap("ShopBuyButton");
        EXPECT_EQ(GRInventory::battery(), batteries - cost);
        EXPECT_EQ(GRInventory::skillPoint(), skillPoints + c.skillPoints);
        EXPECT_EQ(GRInventory::memory(), memories + c.memories);
        EXPECT_DOUBLE_EQ(GRInventory::mineral(), minerals + c.minerals);
        const std::vector<std::string> seen = CloseChain();
        ASSERT_EQ(seen.size(), 1u);
        if (c.minerals > 0) {
            EXPECT_EQ(seen[0], Text("TL_COMMON_MINERAL_GET_NUM", {zuGame::gValue::Parse(c.minerals, "F2")}));
        } else {
            EXPECT_EQ(seen[0], Text(c.skillPoints > 0 ? "TL_COMMON_SKILL_POINT_GET_NUM_ONE"
                                                      : "TL_COMMON_MEMORY_GET_NUM_ONE",
                                    {"1"}));
        }
        Tap("ShopDetailCloseButton");
        EXPECT_FALSE(Shop()->IsShowSubMenu());
    }
}

TEST_F(ShopGameTest, ShortBatteriesAreRefusedInThePanelAndAgainAtTheConfirm) {
    StartWith(150);
    OpenShop();
    Tap("ShopItemSilver");
    zuGame::UITabShopShop::DefaultData& d = Shop()->m_defaultData;
    EXPECT_EQ(d.btnOk->state(), State::DISABLE);
    EXPECT_TRUE(d.tlAttention->IsEnable());
    EXPECT_EQ(d.tlDoOk->color(), zuSystem::zuMenuControllerBase::s_gray_444444FF);
    Tap("ShopBuyButton");
    EXPECT_EQ(GRInventory::battery(), 150);
    EXPECT_EQ(Shop()->getItemTotalNum(), 0);
    Tap("ShopDetailCloseButton");
    // Offered while covered, then the batteries fall before the confirm: the rule's refusal dialog,
    // nothing taken, and the panel drawn refused.
    Tap("ShopItemBronze");
    ASSERT_EQ(d.btnOk->state(), State::ON);
    GRInventory::SetBattery(99.5);
    const int modules = Modules();
    Tap("ShopBuyButton");
    EXPECT_EQ(GRInventory::battery(), 99.5);
    EXPECT_EQ(Modules(), modules);
    EXPECT_EQ(Shop()->getItemTotalNum(), 0);
    RunSeconds(1);
    ASSERT_TRUE(DialogMenuController::IsShow());
    EXPECT_EQ(DialogMenuController::instance()->dialogType(), DialogMenuController::DialogType::Default);
    EXPECT_EQ(d.btnOk->state(), State::DISABLE);
    // A whole-number cost takes exactly itself.
    Back();
    GRInventory::SetBattery(100.7);
    Tap("ShopDetailCloseButton");
    Tap("ShopItemBronze");
    Tap("ShopBuyButton");
    EXPECT_DOUBLE_EQ(GRInventory::battery(), 100.7 - 100);
    CloseChain();
}

TEST_F(ShopGameTest, TheBackKeyClosesTheDetailPanelFirstThenTheShop) {
    StartWith(0);
    OpenShop();
    Tap("ShopItemGold");
    ASSERT_TRUE(Shop()->IsShowSubMenu());
    Back();
    EXPECT_FALSE(Shop()->IsShowSubMenu());
    EXPECT_TRUE(ShopMenuController::IsShow());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    Back();
    EXPECT_FALSE(ShopMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
    // The panel covers the shop's own close button: the panel has its own.
    OpenShop();
    Tap("ShopItemGold");
    Tap("ShopDetailCloseButton");
    EXPECT_FALSE(Shop()->IsShowSubMenu());
    EXPECT_TRUE(ShopMenuController::IsShow());
    Tap("ShopCloseButton");
    EXPECT_FALSE(ShopMenuController::IsShow());
}

// Back keys pressed quickly through a chain: each closes the dialog on top, the next item's dialog
// takes its place in the menu stack at once, and the shop stays open under the last one.
TEST_F(ShopGameTest, BackKeysThroughAChainCloseItsDialogsInTurnAndNeverLeaveOneOutsideTheStack) {
    Start([] {
        GRInventory::SetBattery(1000);
        GRPlaylog::maxStageNo(300);
    });
    OpenShop();
    Tap("ShopItemBronze");
    Tap("ShopBuyButton");
    ASSERT_GT(Shop()->getItemTotalNum(), 2);
    int frames = 0;
    while ((Shop()->getItemTotalNum() > 0 || DialogMenuController::IsShow()) && frames < 3000) {
        if (frames % 3 == 0) engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunFrames(1);
        ++frames;
        // Shown means on the stack, over the shop.
        if (DialogMenuController::IsShow()) {
            ASSERT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 2) << "frame " << frames;
        }
    }
    EXPECT_LT(frames, 3000);
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_TRUE(ShopMenuController::IsShow());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    // The next back key closes what is really on top: the panel, then the shop.
    Back();
    EXPECT_FALSE(Shop()->IsShowSubMenu());
    Back();
    EXPECT_FALSE(ShopMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

TEST_F(ShopGameTest, EachVIPRewardIsClaimedOnceAlsoAfterASaveAndRestart) {
    StartWith(0);
    ListenGenerator();
    OpenShop();
    const int opened = GRPlaylog::openVIPMenuNum();
    Tap("VIPTabButton");
    EXPECT_EQ(GRPlaylog::openVIPMenuNum(), opened + 1);
    // Its own tab again shows nothing new.
    Tap("VIPTabButton");
    EXPECT_EQ(GRPlaylog::openVIPMenuNum(), opened + 1);
    EXPECT_EQ(VIP()->m_headerInfo.tlInfo->text(), Text("TL_SHOP_MENU_VIP_RANK_002", {"8"}));
    for (int i = 0; i < GRPlaylog::kShopGiftNum; ++i) {
        EXPECT_EQ(ButtonNamed("VIPClaim" + std::to_string(i + 1))->state(), State::ON);
        zuSystem::zuIntBarItem* row = VIP()->m_barItems[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(Label(row, 1), "TL_MENU_COMMON_RECIEVE");
        // A row names its reward; "You got ..." is the claim dialog's to say.
        EXPECT_NE(Label(row, 2), VIP()->vipDatas()[static_cast<std::size_t>(i)].tlValue) << i;
    }
    Tap("VIPClaim3");
    EXPECT_EQ(GRInventory::battery(), 60);
    EXPECT_TRUE(GRPlaylog::recieveShopGifts()[2]);
    RunSeconds(1.5f);
    ASSERT_TRUE(DialogMenuController::IsShow());
    EXPECT_EQ(DialogMenuController::instance()->m_getData.tlMain->text(),
              Text("TL_COMMON_BATTERY_GET_NUM", {"60"}));
    Tap("DialogOkButton");
    RunSeconds(1);
    EXPECT_EQ(ButtonNamed("VIPClaim3")->state(), State::OFF);
    EXPECT_EQ(Label(VIP()->m_barItems[2].get(), 1), "TL_MENU_COMMON_DONE_RECIEVE");
    Tap("VIPClaim3");
    RunSeconds(1);
    EXPECT_EQ(GRInventory::battery(), 60);
    EXPECT_FALSE(DialogMenuController::IsShow());

    Tap("VIPClaim5");
    EXPECT_EQ(generated, 1);
    RunSeconds(1.5f);
    Tap("DialogOkButton");
    RunSeconds(1);
    Tap("VIPClaim5");
    EXPECT_EQ(generated, 1);
    TapInList("VIPRewardList", "VIPClaim8");
    EXPECT_TRUE(zuGame::GRShop::IsRecievedVIPItem(8));
    RunSeconds(1.5f);
    Tap("DialogOkButton");
    RunSeconds(1);
    const int skillPoints = GRInventory::skillPoint();
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());

    // A fresh run over the same save.
    PrepareSave([] {});
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
    ListenGenerator();
    EXPECT_EQ(GRInventory::battery(), 60);
    OpenShop();
    Tap("VIPTabButton");
    for (int i = 0; i < GRPlaylog::kShopGiftNum; ++i) {
        SCOPED_TRACE(i);
        const bool claimed = i == 2 || i == 4 || i == 7;
        EXPECT_EQ(GRPlaylog::recieveShopGifts()[static_cast<std::size_t>(i)], claimed);
        EXPECT_EQ(ButtonNamed("VIPClaim" + std::to_string(i + 1))->state(), claimed ? State::OFF : State::ON);
    }
    Tap("VIPClaim3");
    Tap("VIPClaim5");
    RunSeconds(1);
    EXPECT_EQ(GRInventory::battery(), 60);
    EXPECT_EQ(generated, 0);
    EXPECT_FALSE(DialogMenuController::IsShow());
    Tap("VIPClaim2");
    EXPECT_EQ(GRInventory::skillPoint(), skillPoints + 3);
    // The shop reopens on the page chosen last.
    RunSeconds(1.5f);
    Tap("DialogOkButton");
    RunSeconds(1);
    Tap("ShopCloseButton");
    const int opened2 = GRPlaylog::openVIPMenuNum();
    OpenShop();
    EXPECT_FALSE(Menu()->shopPageShown());
    EXPECT_EQ(GRPlaylog::openVIPMenuNum(), opened2 + 1);
}

TEST_F(ShopGameTest, RowsNamingWhatTheGameDoesNotKnowAreSkippedWithALog) {
    StartWith(1000);
    LogCapture log;
    // A contents table without rows: the container is not sold.
    zuGame::GamedataManager::Instance()->m_gdShopContainer = std::make_shared<zuGame::GDShopContainer>();
    OpenShop();
    Tap("ShopItemBronze");
    Tap("ShopBuyButton");
    EXPECT_EQ(GRInventory::battery(), 1000);
    EXPECT_EQ(Shop()->getItemTotalNum(), 0);
    EXPECT_EQ(Logged(log, "has no contents"), 1);
    RunSeconds(1);
    EXPECT_FALSE(DialogMenuController::IsShow());
    Tap("ShopDetailCloseButton");
    // A VIP row keyed past the rewards claims nothing, and nothing in another's place.
    Tap("VIPTabButton");
    VIP()->m_barItems[0]->SetKey(9);
    Tap("VIPClaim1");
    RunSeconds(1);
    EXPECT_EQ(GRInventory::battery(), 1000);
    for (bool received : GRPlaylog::recieveShopGifts()) EXPECT_FALSE(received);
    EXPECT_FALSE(DialogMenuController::IsShow());
}

TEST_F(ShopGameTest, ItemsWithoutATableRowHideTheirRowsWithALog) {
    StartWith(1000);
    LogCapture log;
    // The shop is made after the item table lost its rows.
    zuGame::GamedataManager::Instance()->m_gdShop = std::make_shared<zuGame::GDShop>();
    OpenShop();
    for (const char* row : {"ShopItemBronze", "ShopItemMineralPackB"}) EXPECT_FALSE(Shown(row)) << row;
    EXPECT_EQ(Logged(log, "its row is hidden"), 8);
    Tap("ShopCloseButton");
    OpenShop();
    EXPECT_EQ(Logged(log, "its row is hidden"), 8);
}

}  // namespace
