/*
 * These tests drive ParticleSystem frame by frame through the fixture's Step and check its
 * particle counts, its playing and alive states and the draw items it leaves. A particle is
 * emitted at age 0 and first ages in the following step, so the step counts here are one more than
 * the lifetime alone suggests. Burst and Make give most tests an effect that waits for Play. The
 * last part loads effect files through ParticleEffects, first the game's own and then broken ones
 * that must be refused with a precise message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {
namespace {

// A burst of `count` particles that live exactly `life` seconds.
ParticleEffectData Burst(int count, float life) {
    ParticleEffectData d;
    // Two steps of 0.1 s end the emission, and the one burst at time 0 falls into the first of
    // them.
    d.duration = 0.2f;
    d.bursts = {{0, count}};
    // Equal limits take the chance out of the lifetime, so tests can name the step in which the
    // particles die.
    d.lifetimeMin = d.lifetimeMax = life;
    d.playOnAwake = false;
    return d;
}

class ParticleSystemTest : public EngineFixture {
protected:
    ParticleSystem* Make(const ParticleEffectData& settings, const char* name = "fx") {
        auto* p = GameObject::Create(name)->AddComponent<ParticleSystem>();
        p->SetSettings(settings);
        return p;
    }
};

// An effect that stopped emitting lives on until its last particle has died.
TEST_F(ParticleSystemTest, LivesUntilTheLastParticleDies) {
    // A life of 0.45 s falls between two steps, so rounding of the added 0.1 s steps cannot change
    // the outcome: alive at 0.4 s, dead at 0.5 s.
    ParticleSystem* p = Make(Burst(5, 0.45f));
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    Step(1, 0.1f);  // emitted, not yet aged
    EXPECT_EQ(p->particleCount(), 5);
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->IsAlive());
    Step(4, 0.1f);  // 0.4 s old
    EXPECT_TRUE(p->IsAlive());
    Step(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->finished());
}

TEST_F(ParticleSystemTest, NonLoopingEffectEndsItsEmissionAfterItsDuration) {
    // Particles living 0.05 s are gone one step after they appear, so they do not hide when the
    // emission itself ends.
    ParticleSystem* p = Make(Burst(3, 0.05f));
    p->Play();
    Step(1, 0.1f);
    EXPECT_TRUE(p->isPlaying());
    Step(1, 0.1f);  // 0.2 s: the cycle is over
    EXPECT_FALSE(p->isPlaying());
    Step(1, 0.1f);
    EXPECT_TRUE(p->finished());
}

TEST_F(ParticleSystemTest, EffectWithNoParticlesIsFinishedAtOnce) {
    ParticleEffectData nothing;
    // Looping keeps isPlaying true for good, so finished() must not wait for the emission to end
    // when nothing can ever appear; code that waits for finished() would otherwise keep such an
    // effect for ever.
    nothing.loop = true;
    ParticleSystem* p = Make(nothing);
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->finished());
}

TEST_F(ParticleSystemTest, ChildrenKeepTheEffectAlive) {
    ParticleEffectData nothing;
    nothing.playOnAwake = false;
    ParticleSystem* root = Make(nothing, "root");
    ParticleSystem* child = Make(Burst(2, 1), "child");
    child->transform()->SetParent(root->transform());
    root->Play();  // plays the child too
    Step(1, 0.1f);
    EXPECT_EQ(child->particleCount(), 2);
    // The argument says whether children count: the root has no particles of its own, while the
    // child holds two.
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive(true));
    // With both flags set the root is finished at once, although the child's particles had a life
    // of 1 s and were just emitted.
    root->Stop(true, true);
    EXPECT_TRUE(root->finished());
}

TEST_F(ParticleSystemTest, LoopingRateEmitsEvenlyUntilStopped) {
    ParticleEffectData d;
    d.duration = 1;
    d.loop = true;
    d.rate = 10;
    // No particle dies during the test, so the count equals the number emitted.
    d.lifetimeMin = d.lifetimeMax = 100;
    d.playOnAwake = false;
    ParticleSystem* p = Make(d);
    p->Play();
    Step(25, 0.1f);
    // 2.5 s at 10 a second give 25, across two restarts of the 1 s cycle. The margin of 1 allows
    // for a particle due right at a step's edge.
    EXPECT_NEAR(p->particleCount(), 25, 1);
    p->Stop();
    // Another second of emission would have added 10.
    Step(10, 0.1f);
    EXPECT_NEAR(p->particleCount(), 25, 1);
}

// In a run that draws nothing the particles only age: the effect lives frame for frame as it does
// when drawn, random lifetimes and all.
TEST_F(ParticleSystemTest, AnEffectLivesAsLongWhetherOrNotFramesAreDrawn) {
    ParticleEffectData d;
    d.duration = 1;
    d.rate = 30;
    d.lifetimeMin = 0.1f;
    d.lifetimeMax = 0.9f;
    d.gravity = -2;
    d.speedMin = d.speedMax = 1;
    d.playOnAwake = false;
    std::vector<std::vector<int>> counts(2);
    for (const bool drawn : {true, false}) {
        engine->SetDrawListWithoutRenderer(drawn);
        ParticleSystem* p = Make(d);
        p->Play();
        std::vector<int>& seen = counts[drawn ? 0 : 1];
        // The last particle is gone by about 2 s, 1 s of emission plus at most 0.9 s of life, so
        // 25 steps leave room and the limit just keeps a broken effect from looping for ever.
        for (int i = 0; i < 25 && p->IsAlive(); ++i) {
            Step(1, 0.1f);
            seen.push_back(p->particleCount());
        }
        EXPECT_FALSE(p->IsAlive()) << drawn;
        // Removes this run's effect before the next one starts.
        Destroy(p->gameObject());
    }
    // Guards the comparison below, which two runs without particles would pass as well.
    EXPECT_GT(*std::max_element(counts[0].begin(), counts[0].end()), 3);
    // Equal counts in every frame need the same random lifetimes in both runs, so skipping the
    // drawing must not change how random numbers are used.
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleEffectData d = Burst(50, 1);
    d.maxParticles = 8;
    ParticleSystem* p = Make(d);
    // Emit works without Play, so the burst of 50 takes no part; the 20 asked for are cut to the
    // limit of 8.
    p->Emit(20);
    EXPECT_EQ(p->particleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesMoveOnScaledTime) {
    ParticleSystem* p = Make(Burst(4, 0.45f));
    p->Play();
    Step(1, 0.1f);
    Time::SetTimeScale(0);
    // Three seconds of frames pass, far beyond the 0.45 s life, yet no particle ages.
    Step(30, 0.1f);
    EXPECT_EQ(p->particleCount(), 4);
    Time::SetTimeScale(1);
    // Ageing goes on from 0, where the pause held it: 0.4 s here, then 0.5 s and death in the next
    // step.
    Step(4, 0.1f);
    EXPECT_EQ(p->particleCount(), 4);
    Step(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
}

// An effect asked to run on unscaled time (a dialog's, over the paused game) moves at time scale 0.
TEST_F(ParticleSystemTest, AnUnscaledEffectMovesWhileTheGameIsPaused) {
    ParticleSystem* p = Make(Burst(4, 0.45f));
    p->SetUnscaledTime(true);
    p->Play();
    Time::SetTimeScale(0);
    // The first step emits and the other four age the particles to 0.4 s.
    Step(5, 0.1f);
    EXPECT_EQ(p->particleCount(), 4);
    Step(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWhenItsSettingsSaySo) {
    ParticleEffectData d = Burst(3, 1);
    d.playOnAwake = true;
    GameObject* go = GameObject::Create("fx");
    // The object is inactive while the component is added and set up, so the settings are in place
    // when activation starts the effect.
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->SetSettings(d);
    go->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    go->SetActive(false);  // deactivated effects show nothing more
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, DrawsEachParticleFadingToItsEndColour) {
    ParticleEffectData d = Burst(3, 1);
    d.startColor = {1, 0, 0, 1};
    d.endColor = {1, 0, 0, 0};
    d.speedMin = d.speedMax = 0;
    d.sortingOrder = 7;
    ParticleSystem* p = Make(d);
    p->transform()->SetPosition({2, 3, 0});
    p->Play();
    Step(1, 0.5f);  // emitted this step, so none has aged yet
    Step(1, 0.5f);
    const auto& items = engine->drawList().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].orderInLayer, 7);
    // Half of the 1 s life has passed, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(items[0].color.a, 0.5f, 1e-5f);
    // The rect is stored by its corner, so half the width is added to find the centre, which speed
    // 0 keeps at x = 2.
    EXPECT_NEAR(items[0].rect.x + items[0].rect.width * 0.5f, 2, 1e-5f);
}

// A stretched particle draws as squares from its place back along its flight, lengthScale sizes
// long; the canvas order given puts every square in front of the screen canvases below it.
TEST_F(ParticleSystemTest, AStretchedParticleDrawsAStreakBehindItAtItsCanvasOrder) {
    ParticleEffectData d = Burst(1, 10);
    // Speed 1 along direction 0 without spread flies straight along x, so the streak's squares
    // differ in x alone.
    d.speedMin = d.speedMax = 1;
    d.direction = 0;
    d.spread = 0;
    d.startSize = d.endSize = 0.1f;
    d.lengthScale = 5;
    ParticleSystem* p = Make(d);
    p->SetDrawCanvasOrder(101);
    p->Play();
    Step(1, 0.1f);
    Step(1, 0.1f);
    // Reads the current draw list at each call, so it can be used again after a later step.
    auto centres = [&] {
        std::vector<float> xs;
        for (const DrawItem& item : engine->drawList().items()) {
            EXPECT_EQ(item.canvasOrder, 101);
            EXPECT_NEAR(item.rect.y + item.rect.height * 0.5f, 0, 1e-5f);
            xs.push_back(item.rect.x + item.rect.width * 0.5f);
        }
        return xs;
    };
    std::vector<float> xs = centres();
    ASSERT_EQ(xs.size(), 5u);
    const float head = *std::max_element(xs.begin(), xs.end());
    // Length is 5 times the size of 0.1. It does not depend on the distance flown, which is 0.1
    // after one moving step.
    EXPECT_NEAR(head - *std::min_element(xs.begin(), xs.end()), 0.5f, 1e-4f);
    // Squares again once the length is no more than the size.
    p->SetLengthScale(1);
    // The new scale shows once another frame has rebuilt the draw list.
    Step(1, 0.1f);
    EXPECT_EQ(centres().size(), 1u);
}

TEST_F(ParticleSystemTest, NamedEffectsComeFromTheEffectsFile) {
    LogCapture log;
    ParticleSystem* p = Make(Burst(1, 1));
    EXPECT_TRUE(p->SetEffect("vfx_hit001"));
    EXPECT_EQ(p->effectName(), "vfx_hit001");
    // Make's own settings have playOnAwake off, so the start comes from the named effect's
    // settings.
    EXPECT_TRUE(p->isPlaying());  // enabled and playing on awake
    EXPECT_FALSE(p->SetEffect("vfx_nothing"));
    // An unknown name leaves the earlier effect in place and logs one warning.
    EXPECT_EQ(p->effectName(), "vfx_hit001");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(ParticleEffectsFileTest, EveryEffectTheGameNamesIsThere) {
    std::string error;
    ASSERT_TRUE(ParticleEffects::LoadFile(HALVORA_SOURCE_DIR "/assets/effects/particles.json", error))
        << error;
    for (const char* name : {"vfx_enemy_dead", "vfx_ship_hinoko", "vfx_hit001", "vfx_hit003", "vfx_hit_melee",
                             "vfx_hit_ranged", "vfx_hit_special", "vfx_buff_in", "vfx_crew_in"}) {
        const ParticleEffectData* d = ParticleEffects::Find(name);
        // Stops here on a missing effect, because the checks below dereference d.
        ASSERT_NE(d, nullptr) << name;
        // The effect manager removes effects once finished, so none may loop for ever.
        EXPECT_FALSE(d->loop) << name;
        EXPECT_TRUE(d->EmitsAnything()) << name;
    }
}

struct BrokenEffect {
    // Becomes the test's name suffix, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // The text expected right after "fx.json: "; it may be just the start of the message, because
    // the test searches for it.
    const char* error;
};

class BrokenEffectTest : public ::testing::TestWithParam<BrokenEffect> {};

TEST_P(BrokenEffectTest, IsRefusedNamingFileAndField) {
    ScratchDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(dir.File("fx.json")) << GetParam().text;
    std::string error;
    EXPECT_FALSE(ParticleEffects::LoadFile(dir.File("fx.json"), error));
    EXPECT_NE(error.find(std::string("fx.json: ") + GetParam().error), std::string::npos) << error;
}

// In the cases with an effect called "a", the expected message gives the path to the bad value,
// with the index for a burst, as in a.bursts[0].count.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenEffectTest,
    ::testing::Values(
        BrokenEffect{"NotJson", "{", "is not valid JSON"},
        BrokenEffect{"NotAnObject", "[]", "must hold a JSON object"},
        BrokenEffect{"NegativeRate", R"({"a": {"rate": -1}})", "a.rate must lie in 0..100000"},
        // Past what any effect needs, and past the int range, checked before any conversion.
        BrokenEffect{"RateOfATrillion", R"({"a": {"rate": 1e12}})", "a.rate must lie in 0..100000"},
        BrokenEffect{"BurstOfABillion", R"({"a": {"bursts": [{"count": 1e9}]}})",
                     "a.bursts[0].count must be a whole number from 0 to 100000"},
        BrokenEffect{"BurstPastTheIntRange", R"({"a": {"bursts": [{"count": 1e10}]}})",
                     "a.bursts[0].count must be a whole number from 0 to 100000"},
        BrokenEffect{"MaxParticlesPastTheIntRange", R"({"a": {"maxParticles": 1e10}})",
                     "a.maxParticles must lie in 0..100000"},
        BrokenEffect{"SortingOrderPastTheIntRange", R"({"a": {"sortingOrder": -1e10}})",
                     "a.sortingOrder must lie in -1000000..1000000"},
        BrokenEffect{"BurstPastTheEnd", R"({"a": {"duration": 1, "bursts": [{"time": 2, "count": 1}]}})",
                     "a.bursts[0].time must lie within"},
        BrokenEffect{"FractionalCount", R"({"a": {"bursts": [{"count": 1.5}]}})",
                     "a.bursts[0].count must be a whole number"},
        BrokenEffect{"ZeroLifetime", R"({"a": {"lifetime": 0}})", "a.lifetime must be above 0"},
        BrokenEffect{"ShortColour", R"({"a": {"color": [1, 1]}})", "a.color must be an array of 4"},
        BrokenEffect{"LoopNotBool", R"({"a": {"loop": "yes"}})", "a.loop must be true or false"},
        BrokenEffect{"NegativeLengthScale", R"({"a": {"lengthScale": -1}})",
                     "a.lengthScale must not be below 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
