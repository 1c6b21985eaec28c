// Drops in the real stage scene: a kill's coins fly into the stand-in mineral counter and reach
// the wallet once, and a tap on a waiting battery or a tap item reaches it through the stage's tap
// area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "data/CrewNameDef.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/device/DataFolder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuSafeAreaScreen.h"
#include "game/CrewScene.h"
#include "game/GameContent.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/AttackCharacterType.h"
#include "stage/Battery.h"
#include "stage/Enemy.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"
#include "stage/Mineral.h"
#include "stage/SpotManager.h"
#include "stage/StageCollider.h"
#include "stage/TapItem.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"

namespace {
using zuGame::GRInventory;
using zuGame::GRStage;
using zuGame::ItemManager;

class ItemDropSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::SetOverride(scratch.path().string());
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        // A new game: the opening plays before the first enemy comes.
        for (int i = 0; i < 60 * 60 && !zuGame::GRPlaylog::doneIntro(); ++i) Step();
        ASSERT_TRUE(zuGame::GRPlaylog::doneIntro());
        ASSERT_NE(GRStage::spawnEnemy().get(), nullptr);
        ASSERT_NE(ItemManager::instance(), nullptr);
    }
    template <class Item>
    static int InPlay() {
        int n = 0;
        for (Item* item : engine::FindObjectsOfType<Item>()) n += item->state() != Item::State::Invalid;
        return n;
    }
    void TapWorld(engine::Vector3 at) {
        engine->pointerInput().Tap(engine::Camera::main()->WorldToScreenPoint(at).xy());
        Step();
    }
    ScratchDir scratch;
};

// A named rectangle in engine screen pixels.
struct Area {
    std::string name;
    engine::Rect rect;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect ScreenRectOf(engine::Vector3 worldMin, engine::Vector3 worldMax) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 a = camera->WorldToScreenPoint(worldMin), b = camera->WorldToScreenPoint(worldMax);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Every button shown on a canvas, by its rectangle on screen.
std::vector<Area> ShownButtons() {
    std::vector<Area> buttons;
    auto add = [&](engine::GameObject* go) {
        if (const auto* rt = go->GetComponent<engine::RectTransform>())
            buttons.push_back({go->name(), rt->screenRect()});
    };
    for (auto* button : engine::FindObjectsOfType<zuSystem::zuButton2>()) add(button->gameObject());
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) add(button->gameObject());
    return buttons;
}

TEST_F(ItemDropSceneTest, AKillsCoinsFlyIntoTheCounterAndReachTheWalletOnce) {
    zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
    ASSERT_NE(enemy, nullptr);
    const double before = GRInventory::mineral();
    const double expected =
        std::nearbyint(GRStage::ComputeEnemyMineral(enemy->maxLife(), GRStage::MineralBonus::With));
    ASSERT_TRUE(enemy->OnDamage(enemy->life(), zuGame::AttackCharacterType::crew));
    int frames = 0;
    bool dropped = false;
    for (; frames < 600; ++frames) {
        Step();
        dropped = dropped || InPlay<zuGame::Mineral>() > 0;
        if (dropped && InPlay<zuGame::Mineral>() == 0) break;
    }
    ASSERT_TRUE(dropped);
    ASSERT_LT(frames, 600);
    EXPECT_EQ(GRInventory::mineral() - before, expected);
    Step(120);
    EXPECT_EQ(GRInventory::mineral() - before, expected);
}

// The full-screen tap area lies over every character, bullet and pick-up, yet touches none of them.
TEST_F(ItemDropSceneTest, TheStagesTapAreaTakesPartInNoContact) {
    struct Heard final : engine::Behaviour, engine::ITriggerHandler {
        int contacts = 0;
        void OnTriggerEnter(engine::Collider2D&) override { ++contacts; }
        void OnTriggerStay(engine::Collider2D&) override { ++contacts; }
    };
    std::vector<zuGame::StageCollider*> areas = engine::FindObjectsOfType<zuGame::StageCollider>();
    ASSERT_EQ(areas.size(), 1u);
    Heard* heard = areas[0]->gameObject()->AddComponent<Heard>();
    // A trigger such as a bullet, on the bullets' layer, in the middle of the screen.
    engine::GameObject* shot = engine::GameObject::Create("shot");
    shot->SetLayer(engine::ColliderRaycaster::kIgnoreRaycastLayer);
    shot->transform()->SetPosition(GRStage::spawnEnemyPos());
    shot->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    ItemManager::CreateEnemyBattery(GRStage::spawnEnemyPos(), 3, 3);
    Step(60);
    EXPECT_EQ(heard->contacts, 0);
}

TEST_F(ItemDropSceneTest, TapsReachAWaitingBatteryAndATapItemBeforeTheStage) {
    // The stage's tap area covers the whole view once its rectangle is laid out: an empty spot
    // near a corner of the screen taps the enemy.
    GRStage::remainEnemyDropItemTouhCount(100);
    const int countdown = GRStage::remainEnemyDropItemTouhCount();
    const engine::Vector2 nearCorner{engine::Screen::width() * 0.02f, engine::Screen::height() * 0.98f};
    engine->pointerInput().Tap(nearCorner);
    Step();
    ASSERT_EQ(GRStage::remainEnemyDropItemTouhCount(), countdown - 1) << "an empty spot taps the enemy";

    const engine::Vector3 at = GRStage::spawnEnemyPos();
    ItemManager::CreateEnemyBattery(at, 1, 1);
    ItemManager::CreateEnemyMemory(at);
    Step(45);
    std::vector<zuGame::Battery*> batteries = engine::FindObjectsOfType<zuGame::Battery>();
    ASSERT_EQ(batteries.size(), 1u);
    ASSERT_EQ(batteries[0]->state(), zuGame::Battery::State::Loop);
    TapWorld(batteries[0]->transform()->position());
    EXPECT_EQ(batteries[0]->state(), zuGame::Battery::State::Out);
    // The tap went to the battery, not to the enemy behind it.
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), countdown - 1);

    std::vector<zuGame::Memory*> memories = engine::FindObjectsOfType<zuGame::Memory>();
    ASSERT_EQ(memories.size(), 1u);
    const int memory = GRInventory::memory();
    TapWorld(memories[0]->transform()->position());
    EXPECT_EQ(GRInventory::memory(), memory + 1);
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), countdown - 1);
}

// With the tab panel closed, no button lies over the ground the player must touch: where the tap
// items come to rest in every direction of the scatter table at either end of its launch speeds
// (with their hover), where the spots appear, and where the crew stands at home.
engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::Engine::Current().ForEachObject(true, [&](engine::GameObject* go) {
        if (go->name() == name) found = go;
    });
    return found;
}

engine::Rect RectOf(const std::string& name) {
    engine::GameObject* go = Named(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
}

// A UFO's box at either end of its band, at every height it may hover.
std::vector<Area> UfoHoverPlaces() {
    auto ufo = engine::Resources::Load<engine::ObjectTemplate>(zuGame::UFOManager::s_prefabNameUFO);
    engine::GameObject* go = engine::Engine::Current().Instantiate(*ufo, nullptr, false);
    const zuGame::UFO* range = go->GetComponent<zuGame::UFO>();
    const engine::Vector2 size = go->GetComponent<engine::BoxCollider2D>()->size();
    engine::Vector3 low, high;
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMin, low);
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMax, high);
    engine::Destroy(go);
    auto box = [&](float x) {
        return ScreenRectOf({x - size.x / 2, low.y - size.y / 2, 0},
                            {x + size.x / 2, high.y + size.y / 2, 0});
    };
    return {{"a UFO hovering on the left", box(low.x)}, {"a UFO hovering on the right", box(high.x)}};
}

constexpr const char* kTopButtons[] = {"PresentButton", "AutoMineralButton", "BatteryBonusButton",
                                       "OptionButton",  "HudShareButton",    "ShopButton"};

TEST_F(ItemDropSceneTest, NoButtonCoversWhereTapItemsRestOrWhereTheCrewAndTheSpotsStand) {
    // The small buttons that wait for their reward (the comeback minerals, the battery generator)
    // and the fever gauge are measured where they show.
    // The shop button shows once the guide has shown the first battery.
    for (const char* name : {"AutoMineralButton", "BatteryBonusButton", "ShopButton", "ComboFeverInfo"}) {
        engine::GameObject* go = Named(name);
        ASSERT_NE(go, nullptr) << name;
        go->SetActive(true);
    }
    engine::Canvas::LayoutAll();
    std::vector<Area> ground;
    const engine::Vector3 at = GRStage::spawnEnemyPos();
    std::vector<zuGame::Memory*> items;
    for (const ItemManager::Data& entry : ItemManager::angleDatas()) {
        for (const float speed : {entry.minPower, entry.maxPower}) {
            ItemManager::CreateEnemyMemory(at);
            std::vector<zuGame::Memory*> all = engine::FindObjectsOfType<zuGame::Memory>();
            zuGame::Memory* item = *std::find_if(all.begin(), all.end(), [&](zuGame::Memory* m) {
                return std::find(items.begin(), items.end(), m) == items.end();
            });
            const engine::Vector3 offset =
                engine::Vector3{std::cos(entry.angle), std::sin(entry.angle), 0} * 0.3f;
            item->transform()->SetPosition(engine::Vector3{at.x, at.y, 0} + offset);
            item->dir(offset);
            item->PlayIn(speed);
            items.push_back(item);
        }
    }
    Step(45);
    // The hover lifts and lowers an item by 0.1 about where it came to rest.
    const engine::Vector3 hover{0, 0.1f, 0};
    for (zuGame::Memory* item : items) {
        ASSERT_EQ(item->state(), zuGame::TapItem::State::Loop);
        const engine::Bounds b = item->GetComponent<engine::Collider2D>()->bounds();
        ground.push_back(
            {"a tap item at (" + std::to_string(b.center.x) + ", " + std::to_string(b.center.y) + ")",
             ScreenRectOf(b.min() - hover, b.max() + hover)});
    }
    const zuGame::SpotManager* spots = zuGame::SpotManager::instance();
    ASSERT_NE(spots, nullptr);
    const engine::Vector3 spotRadius{0.6f, 0.6f, 0};
    for (const zuGame::MoveRange& range : spots->spawnRangeList())
        ground.push_back({"a spot area", ScreenRectOf(range.min - spotRadius, range.max + spotRadius)});
    // Every member at home, standing on its origin with its body above it.
    for (int id = 1; id <= zuGame::kCrewCount; ++id) {
        const auto name = static_cast<zuGame::CrewNameDef>(id);
        auto crew = engine::Resources::Load<engine::ObjectTemplate>(zuGame::CrewTemplateName(name));
        ASSERT_NE(crew, nullptr);
        engine::GameObject* go = engine::Engine::Current().Instantiate(*crew, nullptr, false);
        const engine::Vector2 size = go->GetComponent<engine::BoxCollider2D>()->size();
        engine::Destroy(go);
        const engine::Vector3 home = zuGame::CrewHomePosition(name);
        ground.push_back({"crew " + std::to_string(id) + " at home",
                          ScreenRectOf(home - engine::Vector3{size.x / 2, 0, 0},
                                       home + engine::Vector3{size.x / 2, size.y, 0})});
    }

    std::vector<Area> buttons = ShownButtons();
    ASSERT_FALSE(buttons.empty());
    // The shop figure takes taps on the stage as a button does.
    const engine::GameObject* shop = Named("ShopStuff");
    ASSERT_NE(shop, nullptr);
    const engine::Bounds shopBox = shop->GetComponent<engine::Collider2D>()->bounds();
    buttons.push_back({"ShopStuff", ScreenRectOf(shopBox.min(), shopBox.max())});
    for (const Area& button : buttons)
        for (const Area& place : ground)
            EXPECT_FALSE(Overlap(button.rect, place.rect)) << button.name << " covers " << place.name;

    // The small buttons and the shop figure keep clear of the HUD's pieces and of the ends of the
    // UFOs' band, where a UFO hovers to be tapped; each button is a thumb's size, on the screen.
    std::vector<Area> hud = UfoHoverPlaces();
    for (const char* name :
         {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton", "ColorChangeButton",
          "ComboFeverInfo", "EnemyProgress", "CaptainCommand", "Buffs", "EnemyInfo", "SectorBadge", "Footer"})
        hud.push_back({name, RectOf(name)});
    std::vector<Area> mine = {{"ShopStuff", buttons.back().rect}};
    for (const char* name : kTopButtons) {
        const engine::Rect r = RectOf(name);
        EXPECT_GE(std::min(r.width, r.height), 88) << name;
        EXPECT_TRUE(r.x >= 0 && r.x + r.width <= 750 && r.y >= 0 && r.y + r.height <= 1334) << name;
        mine.push_back({name, r});
    }
    for (const Area& own : mine)
        for (const Area& other : hud)
            EXPECT_FALSE(Overlap(own.rect, other.rect)) << own.name << " covers " << other.name;
}

}  // namespace
