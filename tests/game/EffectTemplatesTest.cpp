// Every effect the stage asks for by name comes from the factory as a playing particle system of
// that effect, and goes back once it has finished; pooled ones are reused.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/fx/ParticleSystem.h"
#include "game/GameContent.h"
#include "game/StageScene.h"
#include "stage/VfxPlayManager.h"

namespace {

class EffectTemplatesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        engine::SceneManager::RegisterScene(
            "Effects", [](engine::Scene&) { zuGame::BuildStageScene(zuGame::StageEnemyTemplates()); });
        ASSERT_TRUE(engine::SceneManager::LoadScene("Effects"));
        Step();
    }
};

TEST_F(EffectTemplatesTest, EveryNamedEffectPlaysAndIsHandedBackWhenFinished) {
    LogCapture log;
    for (const char* name : {"vfx_enemy_dead", "vfx_ship_hinoko", "vfx_hit001", "vfx_hit003", "vfx_hit_melee",
                             "vfx_hit_ranged", "vfx_hit_special", "vfx_buff_in"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = zuGame::VfxPlayManager::InstantiateVFX(name);
        ASSERT_NE(go, nullptr);
        auto* particles = go->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->effectName(), name);
        EXPECT_TRUE(particles->isPlaying());
        EXPECT_EQ(go->GetComponent<engine::SkeletonAnimation>() != nullptr,
                  std::string(name) == "vfx_enemy_dead");
    }
    EXPECT_EQ(zuGame::VfxPlayManager::instance()->playingCount(), 8);
    Step(240);
    EXPECT_EQ(zuGame::VfxPlayManager::instance()->playingCount(), 0);
    EXPECT_TRUE(log.messages(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.messages(engine::LogLevel::Warning).empty());

    // A pooled hit comes back as the same object, playing again.
    engine::GameObject* first = zuGame::VfxPlayManager::InstantiateVFX("vfx_hit001");
    Step(60);
    EXPECT_FALSE(first->activeSelf()) << "idle in its pool";
    engine::GameObject* again = zuGame::VfxPlayManager::InstantiateVFX("vfx_hit001");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetComponent<engine::ParticleSystem>()->isPlaying());
}

}  // namespace
