// The stage scene's set-up: refused with fewer enemy templates than the stage's enemy types,
// otherwise built with its managers, hit boxes and tap area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Camera.h"
#include "framework/zuMenuDatabaseManager.h"
#include "game/GameContent.h"
#include "game/StageScene.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/EnemyCollision.h"
#include "stage/GameFader.h"
#include "stage/GamePause.h"
#include "stage/StageCollider.h"
#include "stage/StageEffect.h"
#include "stage/StageMain.h"
#include "stage/VfxPlayManager.h"

namespace {

class StageSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
    }
};

TEST_F(StageSceneTest, IsRefusedWithFewerThanFiveEnemyTemplatesAndBuiltWithFive) {
    const std::vector<std::string>& all = zuGame::StageEnemyTemplates();
    ASSERT_GE(all.size(), zuGame::kMinEnemyTemplates);
    for (std::size_t count : {std::size_t{0}, std::size_t{4}, std::size_t{5}, all.size()}) {
        SCOPED_TRACE(count);
        TearDown();
        SetUp();
        LogCapture log;
        // Built as a scene is, so the editor-set values are in place before the hooks run.
        bool built = false;
        engine::SceneManager::RegisterScene("StageTest", [&](engine::Scene&) {
            built = zuGame::BuildStageScene({all.begin(), all.begin() + static_cast<long>(count)});
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("StageTest"));
        Step();
        const bool enough = count >= zuGame::kMinEnemyTemplates;
        EXPECT_EQ(built, enough);
        const auto errors = log.messages(engine::LogLevel::Error);
        if (enough) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("at least 5 enemy templates"), std::string::npos) << errors[0];
        }
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::EnemyCollision>().size(), enough ? 2u : 0u);
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::StageCollider>().size(), enough ? 1u : 0u);
        // The fader hides itself until a fade.
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::GameFader>(true).size(), enough ? 1u : 0u);
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::GamePause>().size(), enough ? 1u : 0u);
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::VfxPlayManager>().size(), enough ? 1u : 0u);
        EXPECT_EQ(engine::FindObjectsOfType<zuGame::StageEffect>().size(), enough ? 1u : 0u);
        // The main camera and the menu camera, which stays off while no menu is shown.
        EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), enough ? 2u : 0u);
        EXPECT_EQ(zuSystem::zuMenuDatabaseManager::Instance() != nullptr, enough);
        EXPECT_FALSE(zuSystem::zuMenuDatabaseManager::IsEnableMenuCamera());
        const auto loops = engine::FindObjectsOfType<zuGame::StageMain>();
        ASSERT_EQ(loops.size(), enough ? 1u : 0u);
        if (!enough) continue;
        EXPECT_EQ(loops[0]->enemyPrefabs.size(), count);
        EXPECT_NE(loops[0]->m_enemyCollisionToCaptain.get(), nullptr);
        EXPECT_NE(loops[0]->m_enemyCollisionToCrew.get(), nullptr);
        EXPECT_TRUE(loops[0]->mineorite());
    }
}

// Every enemy template makes an enemy on its own skeleton, with hit-box shapes sized to it: the
// captain's the whole skeleton, the crew's its middle. They are shapes only, never hit themselves.
TEST_F(StageSceneTest, EveryEnemyTemplateMakesAnEnemyWithItsSkeletonAndItsHitBoxShapes) {
    std::vector<std::string> names = zuGame::StageEnemyTemplates();
    names.push_back("mineorite");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(name);
        ASSERT_TRUE(prefab);
        engine::GameObject* go = engine::Instantiate(*prefab);
        auto* enemy = go->GetComponent<zuGame::Enemy>();
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(enemy->skeletonAnimation(), nullptr);
        EXPECT_EQ(enemy->skeletonAnimation()->skeletonName(), name);
        const engine::Vector2 size = enemy->skeletonAnimation()->data()->size();
        const engine::BoxCollider2D* captain = enemy->toCaptainColldier();
        const engine::BoxCollider2D* crew = enemy->toCrewCollider();
        ASSERT_NE(captain, nullptr);
        ASSERT_NE(crew, nullptr);
        EXPECT_EQ(captain->size(), size);
        EXPECT_EQ(crew->size(), (engine::Vector2{size.x * 0.8f, size.y * 0.8f}));
        for (const engine::BoxCollider2D* box : {captain, crew}) {
            EXPECT_EQ(box->offset(), (engine::Vector2{0, size.y * 0.5f}));
            EXPECT_EQ(box->gameObject()->transform()->parent(), go->transform());
            EXPECT_FALSE(box->isInWorld());
        }
    }
}

// At each spawn the stage's two hit boxes take the spawned enemy's shapes, its place and the hit-box
// scale.
TEST_F(StageSceneTest, ASpawnedEnemysHitBoxesReachTheStageHitBoxes) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kStageSceneName));
    Step(2);
    auto* stage = engine::FindObjectOfType<zuGame::StageMain>();
    ASSERT_NE(stage, nullptr);
    const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
    ASSERT_NE(enemy, nullptr);
    const float s = std::clamp(enemy->transform()->localScale().x, 0.4f, 0.5f);
    const std::pair<const engine::BoxCollider2D*, const engine::BoxCollider2D*> pairs[] = {
        {stage->m_enemyCollisionToCaptain.get(), enemy->toCaptainColldier()},
        {stage->m_enemyCollisionToCrew.get(), enemy->toCrewCollider()}};
    for (const auto& [stageBox, enemyBox] : pairs) {
        ASSERT_NE(stageBox, nullptr);
        ASSERT_NE(enemyBox, nullptr);
        EXPECT_EQ(stageBox->size(), enemyBox->size());
        EXPECT_EQ(stageBox->offset(), enemyBox->offset());
        EXPECT_EQ(stageBox->transform()->localPosition(), enemy->transform()->localPosition());
        EXPECT_EQ(stageBox->transform()->localScale(), (engine::Vector3{s, s, s}));
        EXPECT_TRUE(stageBox->isInWorld());
    }
    EXPECT_NE(stage->m_enemyCollisionToCaptain->size(), stage->m_enemyCollisionToCrew->size());
}

}  // namespace
