// Every effect the stage asks for by name comes from the factory as a playing particle system of
// that effect, and goes back once it has finished; pooled ones are reused. Effects and pick-ups draw
// their own pictures, never a placeholder.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/DrawList.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/ItemScene.h"
#include "game/StageScene.h"
#include "stage/VfxPlayManager.h"

namespace {

// Effects are taken by name from VfxPlayManager and pick-ups from their resource templates, all
// inside a stage scene built for the test. One test follows effects through playing, finishing and
// reuse; the other gathers what each effect submits with Drawn and hands the list to
// ExpectNoPlaceholder. Game content is registered before the scene is loaded, and one step runs
// before a test asks for its first effect.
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
    // Capturing starts before the first effect is made, so errors and warnings from creating,
    // playing and returning them all count.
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
        // Comparing two booleans checks both directions: vfx_enemy_dead must carry a skeleton
        // animation, and the other names must not.
        EXPECT_EQ(go->GetComponent<engine::SkeletonAnimation>() != nullptr,
                  std::string(name) == "vfx_enemy_dead");
    }
    // Nothing steps inside the loop, so all eight effects are still playing here. The number must
    // change along with the list of names.
    EXPECT_EQ(zuGame::VfxPlayManager::instance()->playingCount(), 8);
    Step(240);
    EXPECT_EQ(zuGame::VfxPlayManager::instance()->playingCount(), 0);
    EXPECT_TRUE(log.messages(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.messages(engine::LogLevel::Warning).empty());

    // A pooled hit comes back as the same object, playing again.
    engine::GameObject* first = zuGame::VfxPlayManager::InstantiateVFX("vfx_hit001");
    // The pointer stays usable after the effect ends because a pooled object is deactivated, not
    // destroyed; the next request for the same name must then return that very object.
    Step(60);
    EXPECT_FALSE(first->activeSelf()) << "idle in its pool";
    engine::GameObject* again = zuGame::VfxPlayManager::InstantiateVFX("vfx_hit001");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetComponent<engine::ParticleSystem>()->isPlaying());
}

// What the object and its children submit, as the frame's draw step would.
engine::DrawList Drawn(engine::GameObject& go) {
    // Items are grouped by component type, not by drawing order, which is enough for a check that
    // looks at each item alone.
    engine::DrawList list;
    for (auto* c : go.GetComponentsInChildren<engine::SkeletonAnimation>()) c->SubmitDraw(list);
    for (auto* c : go.GetComponentsInChildren<engine::SpriteRenderer>()) c->SubmitDraw(list);
    for (auto* c : go.GetComponentsInChildren<engine::ParticleSystem>()) c->SubmitDraw(list);
    return list;
}

void ExpectNoPlaceholder(const engine::DrawList& list) {
    // Without this an effect that submits nothing would pass, as the loop below would have no item
    // to fail on.
    EXPECT_FALSE(list.empty()) << "shows something";
    for (const engine::DrawItem& item : list.items()) {
        if (item.kind == engine::DrawKind::Skeleton) {
            // A missing shape list and an empty one both fail; the pointer is tested first so that
            // a null one is never dereferenced.
            EXPECT_TRUE(item.shapes && !item.shapes->empty()) << "a skeleton without shapes: " << item.label;
        }
        if (item.kind == engine::DrawKind::Sprite) {
            EXPECT_NE(item.sprite, nullptr) << "a sprite without a picture";
        }
        // A marker fails even when real pictures are drawn beside it.
        EXPECT_NE(item.kind, engine::DrawKind::Marker);
    }
}

TEST_F(EffectTemplatesTest, EffectsDrawShapesAndParticlesAndPickUpsShowTheirCurrencysIcon) {
    // Covers three crew effects that the playing test leaves out: vfx_crew_in, vfx_hit_crew_ranged
    // and vfx_hit_crew_special.
    for (const char* name :
         {"vfx_enemy_dead", "vfx_ship_hinoko", "vfx_hit001", "vfx_hit003", "vfx_hit_melee", "vfx_hit_ranged",
          "vfx_hit_special", "vfx_buff_in", "vfx_crew_in", "vfx_hit_crew_ranged", "vfx_hit_crew_special"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = zuGame::VfxPlayManager::InstantiateVFX(name);
        ASSERT_NE(go, nullptr);
        // The list is taken after a single step, so an effect must have something to show that
        // early.
        Step();
        ExpectNoPlaceholder(Drawn(*go));
    }
    // Pairs each pick-up template with the name of the sprite it must carry, so a swapped icon
    // fails as well as a missing one.
    const std::pair<std::string, std::string> pickUps[] = {
        {zuGame::kMineralTemplate, "img_icon_mineral"},       {zuGame::kBatteryTemplate, "img_icon_battery"},
        {zuGame::kSkillPointTemplate, "img_icon_skillpoint"}, {zuGame::kMemoryTemplate, "img_icon_memory"},
        {zuGame::kModuleTemplate, "img_icon_module"},
    };
    for (const auto& [name, icon] : pickUps) {
        SCOPED_TRACE(name);
        auto item = engine::Resources::Load<engine::ObjectTemplate>(name);
        ASSERT_TRUE(item);
        engine::GameObject* go = engine::Engine::Current().Instantiate(*item, nullptr, false);
        // Hidden until it is dropped; what it then draws is its sprite.
        const auto* renderer = go->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Fatal, because the next line reads the sprite's name through this pointer.
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->name(), icon);
    }
}

}  // namespace
