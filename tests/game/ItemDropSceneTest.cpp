// Drops in the real stage scene: a kill's coins fly into the stand-in mineral counter and reach
// the wallet once, and a tap on a waiting battery or a tap item reaches it through the stage's tap
// area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/device/DataFolder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/physics/ITriggerHandler.h"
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
#include "stage/StageCollider.h"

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

}  // namespace
