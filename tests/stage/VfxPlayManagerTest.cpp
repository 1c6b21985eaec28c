// Named effects from the factory, handed back once their particles have finished.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/zuPrefabFactory.h"
#include "stage/VfxPlayManager.h"

namespace {

using engine::GameObject;
using zuGame::VfxPlayManager;

// Effects are requested by name from VfxPlayManager, which takes them from the prefab factory,
// puts them under its parent object and counts them as playing. Stepping frames then shows when
// each is handed back: once it has stopped emitting and has no live particles, or soon after if it
// has no particle system. The tests hold effects through engine::Ref, which turns false when the
// object is gone. SetUp registers the effects and the factory's list before the manager is
// created.
class VfxPlayManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::RegisterTemplate("vfx_hit001", [](GameObject& root) {
            engine::ParticleEffectData burst;
            burst.duration = 0.2f;
            burst.bursts = {{0, 4}};
            // Emission ends at 0.2 s but the four particles live for 0.45 s, which leaves a span
            // where the effect no longer emits and must still be kept.
            burst.lifetimeMin = burst.lifetimeMax = 0.45f;
            root.AddComponent<engine::ParticleSystem>()->SetSettings(burst);
        });
        engine::Resources::RegisterTemplate("vfx_bare", [](GameObject&) {});
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](GameObject& root) {
            auto load = [](const char* n) { return engine::Resources::Load<engine::ObjectTemplate>(n); };
            root.AddComponent<zuSystem::zuPrefabFactory>()->prefabDataList = {{load("vfx_hit001"), false, 0},
                                                                              {load("vfx_bare"), false, 0}};
        });
        parent = GameObject::Create("VfxParent");
        // Away from the origin, so that a local position of zero differs from a world position of
        // zero.
        parent->transform()->SetPosition({5, 5, 0});
        manager = GameObject::Create("Vfx")->AddComponent<VfxPlayManager>();
        manager->m_vfxParent = parent;
    }

    GameObject* parent = nullptr;
    VfxPlayManager* manager = nullptr;
};

TEST_F(VfxPlayManagerTest, KnownEffectPlaysUnderTheParentUntilItsLastParticleDies) {
    engine::Ref<GameObject> fx = VfxPlayManager::InstantiateVFX("vfx_hit001");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform()->parent(), parent->transform());
    EXPECT_EQ(fx->transform()->localPosition(), (engine::Vector3{0, 0, 0})) << "local placement kept";
    EXPECT_EQ(manager->playingCount(), 1);
    // 0.3 s lies between the end of emission and the particles' death.
    Step(1, 0.3f);
    auto* particles = fx->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_GT(particles->particleCount(), 0);
    Step(1, 0.01f);
    EXPECT_TRUE(fx) << "no longer emitting, but particles still live";
    EXPECT_EQ(manager->playingCount(), 1);
    while (particles->particleCount() > 0 && engine::Time::frameCount() < 100) Step(1, 0.1f);
    EXPECT_TRUE(fx) << "the last particle died in this frame's particle step";
    // The manager notices the empty system one frame later.
    Step();
    EXPECT_FALSE(fx) << "handed back to the factory";
    EXPECT_EQ(manager->playingCount(), 0);
}

TEST_F(VfxPlayManagerTest, UnknownNameIsSkippedWithALog) {
    LogCapture logs;
    EXPECT_EQ(VfxPlayManager::InstantiateVFX("vfx_missing"), nullptr);
    // The second request also returns null but adds no log line.
    EXPECT_EQ(VfxPlayManager::InstantiateVFX("vfx_missing"), nullptr);
    EXPECT_EQ(logs.messages(engine::LogLevel::Warning),
              std::vector<std::string>{"no template for 'vfx_missing'"})
        << "named once, by the factory";
    EXPECT_EQ(manager->playingCount(), 0);
}

TEST_F(VfxPlayManagerTest, EffectWithoutParticleSystemCountsAsFinished) {
    engine::Ref<GameObject> fx = VfxPlayManager::InstantiateVFX("vfx_bare");
    ASSERT_TRUE(fx);
    Step(2);
    EXPECT_FALSE(fx);
    EXPECT_EQ(manager->playingCount(), 0);
}

}  // namespace
