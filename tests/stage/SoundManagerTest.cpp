/*
 * Exercises the sound manager through its static calls and reads the results back from the
 * engine's audio sources and the manager's players. Each test starts with one manager, thirty
 * sources and a table with one row per sound id, and edits the rows it needs before playing them.
 * Master volumes start at 0, so a test that expects an audible volume calls StartGame first. A
 * volume reaches its source during a frame, so volume checks follow a Step. The last tests destroy
 * the manager or quit the engine to see how calls without a manager are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Log.h"
#include "stage/SoundManager.h"

namespace {
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using zuGame::SoundChannel;
using zuGame::SoundDataID;
using zuGame::SoundManager;
using zuGame::SoundSet;
using zuGame::SoundType;
using zuSystem::EaseType;

// The clip holds 1000 samples for each second, all zero, so its length follows from the sample
// count: 0.05 s gives 50 samples and 100 s gives 100000.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 1000,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

// Builds the manager and its table by hand, so no sound file or table file is needed. The manager
// belongs to the engine's game object and the pointer here does not own it: once a test has
// destroyed that object, the pointer and the helpers that go through it must not be used.
class SoundManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("SoundManager");
        std::vector<engine::Ref<AudioSource>> bank;
        // One source for each of the channel numbers 0 to 29 that the tests ask for.
        for (int i = 0; i < 30; ++i) bank.emplace_back(go->AddComponent<AudioSource>());
        manager = go->AddComponent<SoundManager>();
        manager->m_audioSources = bank;
        // Every id on its own effect channel, at full volume, with a clip that outlasts the test.
        for (int i = 0; i < static_cast<int>(SoundDataID::MAX_NUM); ++i) {
            // Rows are pushed in id order, so the row's index equals its id. Row() depends on
            // this.
            SoundSet row;
            row.id = static_cast<SoundDataID>(i);
            row.type = SoundType::SE;
            // The numbers run from 2 to 29 and then wrap: i = 27 gives 29 and i = 28 gives 2
            // again. Two ids 28 apart therefore share a source unless a test sets their channels.
            row.channel = static_cast<SoundChannel>(2 + i % 28);
            row.clip = longClip;
            manager->m_soundSets.push_back(row);
        }
        // These overrides must follow the loop, which has made every row an SE row. With them the
        // table has at least one row of each of the four types.
        Row(SoundDataID::MainBGM).type = SoundType::BGM;
        Row(SoundDataID::MainBGM).channel = SoundChannel::BGM;
        Row(SoundDataID::OpeningEnv).type = SoundType::ENV;
        Row(SoundDataID::OpeningEnv).channel = SoundChannel::ENV;
        Row(SoundDataID::TapEnemySE).type = SoundType::SE_SUB;
    }

    // The reference points into the manager's vector, so it lasts only until that vector is
    // resized. The index is not checked: the id must be one that has a row.
    SoundSet& Row(SoundDataID id) { return manager->m_soundSets[static_cast<std::size_t>(id)]; }
    AudioSource* Source(SoundChannel c) { return SoundManager::GetAudioSource(c); }
    // Null while the player of this id is idle, which is how the tests see that a sound was
    // released or taken over.
    AudioSource* SourceOf(SoundDataID id) { return Player(id).audioSource(); }
    // Dereferences without a check, so it may only be asked for an id that has a player.
    const zuGame::SoundPlayer& Player(SoundDataID id) { return *manager->_GetSoundPlayer(id); }

    SoundManager* manager = nullptr;
    // Initialised when the fixture is constructed, before SetUp copies the pointer into every row.
    std::shared_ptr<AudioClip> longClip = Clip("long", 100);
};

TEST_F(SoundManagerTest, PlayTakesTheRowAndIsSilentUntilPlayStarts) {
    SoundSet& tap = Row(SoundDataID::TapSE);
    tap.channel = SoundChannel::SE_004;
    tap.volume = 0.8f;
    tap.priority = 77;
    // Equal bounds leave one possible pitch, so the exact check below cannot depend on chance.
    tap.pitchMin = tap.pitchMax = 1.2f;
    tap.loop = true;
    SoundManager::Play(SoundDataID::TapSE);
    AudioSource* source = Source(SoundChannel::SE_004);
    // Fatal on failure, because the checks that follow read this source on behalf of the sound.
    ASSERT_EQ(SourceOf(SoundDataID::TapSE), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), longClip);
    EXPECT_EQ(source->priority(), 77);
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_TRUE(source->loop());
    // Frames alone must not make the sound audible: 0.8 of the row times a master of 0 stays 0.
    // After StartGame the master is 1 and the next frame yields 0.8.
    Step(3);
    EXPECT_EQ(source->volume(), 0.0f) << "the masters are 0 until StartGame";
    SoundManager::StartGame();
    Step();
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
}

TEST_F(SoundManagerTest, SwitchesSilenceTheirTypesOnPlayingSounds) {
    // Kept in the order of the SoundType values 0 to 3, because the loop below uses one index for
    // the type, the sound and the expected volume.
    const SoundDataID ids[] = {SoundDataID::MainBGM, SoundDataID::TapSE, SoundDataID::TapEnemySE,
                               SoundDataID::OpeningEnv};
    SoundManager::StartGame();
    for (SoundDataID id : ids) SoundManager::Play(id);
    struct Case {
        bool bgm, se, env;
        float expected[4];  // BGM, SE, SE_SUB, ENV
    };
    const Case cases[] = {
        {true, false, true, {1, 0, 0, 1}},   // the SE switch silences both effect types
        {false, true, false, {0, 1, 1, 0}},  // the music option turns BGM and ENV off together
        {true, true, true, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SoundManager::SetEnableMasterVolumeBGM(c.bgm);
        SoundManager::SetEnableMasterVolumeSE(c.se);
        SoundManager::SetEnableMasterVolumeENV(c.env);
        // The sounds were started once, before the loop, so this frame has to carry the new
        // masters to sources that are already playing.
        Step();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(SoundManager::GetMasterVolume(static_cast<SoundType>(i)), c.expected[i])
                << "type " << i;
            // The rows have volume 1, so the source must show the bare master volume.
            EXPECT_EQ(SourceOf(ids[i])->volume(), c.expected[i]) << "sound of type " << i;
        }
    }
    // Values outside the four real types answer 0, so a sound with such a type would be silent.
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::Invalid), 0.0f);
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::MAX_NUM), 0.0f);
}

TEST_F(SoundManagerTest, FadesAdvanceByTheFixedStepWhateverTheFrameLength) {
    SoundManager::StartGame();
    Row(SoundDataID::TapSE).volume = 0.5f;
    SoundManager::Play(SoundDataID::TapSE);
    SoundManager::FadeMasterVolumeSE(0.0f, 0.1f, EaseType::linear);
    engine->Step(0.5f);  // a long frame still moves the fade by one fixed step of 0.02 s
    // One step of 0.02 s is a fifth of the 0.1 s fade, so the master falls from 1 to 0.8. The
    // row's volume of 0.5 times 0.8 gives the 0.4 expected from the source.
    EXPECT_NEAR(SoundManager::GetMasterVolume(SoundType::SE), 0.8f, 1e-5f);
    EXPECT_NEAR(SourceOf(SoundDataID::TapSE)->volume(), 0.4f, 1e-5f)
        << "the playing sound follows in the same frame";
    Step(5);  // four more steps reach the end, give or take the float sum; the fifth is surely past it
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), 0.0f);
    SoundManager::FadeMasterVolumeSE(1.0f, 0.0f, EaseType::linear);
    // Even a fade without duration leaves the master untouched until a frame has run.
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), 0.0f);
    Step();
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), 1.0f) << "a fade of 0 s ends at the next frame";

    // The player's own fade, on the same step.
    SoundManager::FadeVolume(SoundDataID::TapSE, 0.0f, 0.1f, EaseType::linear);
    Step();
    // The master is back at 1, so only the player's fade counts: a fifth of the way from 0.5 to 0
    // is 0.4.
    EXPECT_NEAR(SourceOf(SoundDataID::TapSE)->volume(), 0.4f, 1e-5f);
    Step(5);
    EXPECT_EQ(SourceOf(SoundDataID::TapSE)->volume(), 0.0f);
    // A fade that was still running would overwrite this value in the next frame, so 0.3 after the
    // step also proves that the fade is over.
    SoundManager::SetVolume(SoundDataID::TapSE, 0.3f);
    EXPECT_EQ(SourceOf(SoundDataID::TapSE)->volume(), 0.0f) << "applied from the next frame";
    Step();
    EXPECT_FLOAT_EQ(SourceOf(SoundDataID::TapSE)->volume(), 0.3f) << "the fade has ended";
}

TEST_F(SoundManagerTest, ChannelRotationWithThreeSubChannels) {
    Row(SoundDataID::GunBulletSE).channel = SoundChannel::SE_010;
    Row(SoundDataID::GunBulletSE).channelSub = {SoundChannel::SE_011, SoundChannel::SE_012,
                                                SoundChannel::SE_013};
    // The main channel comes first, then the three sub-channels, then the main channel again. The
    // sixth play starts the next round on the main channel, which is why SE_010 stands twice in a
    // row.
    const SoundChannel expected[] = {SoundChannel::SE_010, SoundChannel::SE_011, SoundChannel::SE_012,
                                     SoundChannel::SE_013, SoundChannel::SE_010, SoundChannel::SE_010,
                                     SoundChannel::SE_011};
    for (SoundChannel c : expected) {
        // No frame runs between the plays: the rotation advances with each play, not with time.
        SoundManager::Play(SoundDataID::GunBulletSE);
        EXPECT_EQ(SourceOf(SoundDataID::GunBulletSE), Source(c)) << "channel " << static_cast<int>(c);
    }
}

TEST_F(SoundManagerTest, PlayReferencesAndStops) {
    // No overwrite: the second request keeps the first play but holds a second reference.
    Row(SoundDataID::UFOIdleSE).notOverwrite = true;
    SoundManager::Play(SoundDataID::UFOIdleSE);
    AudioSource* ufo = SourceOf(SoundDataID::UFOIdleSE);
    Step();
    SoundManager::Play(SoundDataID::UFOIdleSE);
    EXPECT_EQ(Player(SoundDataID::UFOIdleSE).refPlaying(), 2);
    // This stop only takes the count from 2 to 1, so the source keeps playing. The next one
    // reaches 0, stops the source and lets go of it.
    SoundManager::Stop(SoundDataID::UFOIdleSE);
    EXPECT_TRUE(ufo->isPlaying());
    SoundManager::Stop(SoundDataID::UFOIdleSE);
    EXPECT_FALSE(ufo->isPlaying());
    EXPECT_EQ(SourceOf(SoundDataID::UFOIdleSE), nullptr);

    // A looping sound played once stops at the first stop; a forced stop drops every reference.
    Row(SoundDataID::MainBGM).loop = true;
    SoundManager::Play(SoundDataID::MainBGM);
    SoundManager::Stop(SoundDataID::MainBGM);
    EXPECT_FALSE(Source(SoundChannel::BGM)->isPlaying());
    SoundManager::Play(SoundDataID::MainBGM);
    SoundManager::Play(SoundDataID::MainBGM);
    // Two plays have left two references, and this single call must clear both.
    SoundManager::ForceStop(SoundDataID::MainBGM);
    EXPECT_FALSE(Source(SoundChannel::BGM)->isPlaying());
    EXPECT_EQ(Player(SoundDataID::MainBGM).refPlaying(), 0);
    SoundManager::Stop(SoundDataID::MainBGM);
    // The count stays at 0 and does not go to -1, which would make a later play and stop miscount.
    EXPECT_EQ(Player(SoundDataID::MainBGM).refPlaying(), 0) << "a stop of an idle player does nothing";
}

TEST_F(SoundManagerTest, AnEndedClipLetsGoOneReferenceAFrame) {
    // 50 samples at 1000 a second, so the clip ends within a few frames instead of outlasting the
    // test.
    Row(SoundDataID::TapSE).clip = Clip("short", 0.05f);
    // Each play adds a reference even though it restarts the same sound, so the count stands at 3.
    for (int i = 0; i < 3; ++i) SoundManager::Play(SoundDataID::TapSE);
    AudioSource* source = SourceOf(SoundDataID::TapSE);
    int frames = 0;
    // The frame limit turns a clip that never ends into a failed check instead of an endless loop.
    while (source->isPlaying() && frames < 60) {
        EXPECT_EQ(Player(SoundDataID::TapSE).refPlaying(), 3);
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 60);
    // The frame that found the clip ended already dropped one reference.
    EXPECT_EQ(Player(SoundDataID::TapSE).refPlaying(), 2);
    Step();
    EXPECT_EQ(Player(SoundDataID::TapSE).refPlaying(), 1);
    // While a reference is left the player holds on to its source, although nothing is playing.
    // The source is released with the last reference, one frame later.
    EXPECT_EQ(SourceOf(SoundDataID::TapSE), source);
    Step();
    EXPECT_EQ(Player(SoundDataID::TapSE).refPlaying(), 0);
    EXPECT_EQ(SourceOf(SoundDataID::TapSE), nullptr);
}

TEST_F(SoundManagerTest, APausedSoundIsKeptUntilResumed) {
    SoundManager::Play(SoundDataID::MainBGM);
    SoundManager::Pause(SoundDataID::MainBGM);
    // A paused source must not be taken for an ended clip. Otherwise the first of these frames
    // would drop the only reference, and there would be nothing left to resume.
    Step(5);
    EXPECT_EQ(SourceOf(SoundDataID::MainBGM), Source(SoundChannel::BGM));
    EXPECT_EQ(Player(SoundDataID::MainBGM).refPlaying(), 1);
    SoundManager::ResumeBGM(SoundDataID::MainBGM);
    EXPECT_TRUE(Source(SoundChannel::BGM)->isPlaying());
}

// A later play on a shared source takes it: the earlier player goes idle instead of setting the
// volume of a sound that is no longer its own, or stopping it.
TEST_F(SoundManagerTest, ASourceTakenByALaterPlayLeavesTheEarlierPlayerIdle) {
    SoundManager::StartGame();
    SoundSet& battle = Row(SoundDataID::TapEnemySE);  // stepped after TapSE, so its volume would win
    battle.channel = SoundChannel::SE_005;
    battle.volume = 0.5f;
    Row(SoundDataID::TapSE).channel = SoundChannel::SE_005;
    SoundManager::Play(SoundDataID::TapEnemySE);
    SoundManager::Play(SoundDataID::TapSE);
    AudioSource* shared = Source(SoundChannel::SE_005);
    EXPECT_EQ(SourceOf(SoundDataID::TapSE), shared);
    EXPECT_EQ(SourceOf(SoundDataID::TapEnemySE), nullptr);
    EXPECT_EQ(Player(SoundDataID::TapEnemySE).refPlaying(), 0);
    SoundManager::FadeMasterVolumeSESUB(0.2f, 0.0f, EaseType::linear);
    Step();
    // TapSE has volume 1 and an SE master of 1. If the earlier player still wrote to the source,
    // the value would be 0.5 times 0.2, which is 0.1.
    EXPECT_FLOAT_EQ(shared->volume(), 1.0f);
    SoundManager::Stop(SoundDataID::TapEnemySE);
    EXPECT_TRUE(shared->isPlaying()) << "the idle player cannot stop the new sound";
    // Played again after frames idle, it is stepped again: its volume follows its master.
    SoundManager::Play(SoundDataID::TapEnemySE);
    // Taking over works in both directions: now TapSE is the earlier player and loses the source.
    EXPECT_EQ(SourceOf(SoundDataID::TapSE), nullptr);
    SoundManager::FadeMasterVolumeSESUB(0.6f, 0.0f, EaseType::linear);
    Step();
    // The row's 0.5 times the new SE_SUB master of 0.6.
    EXPECT_FLOAT_EQ(shared->volume(), 0.3f);

    // Ambience and the first effect channel are one source.
    ASSERT_EQ(Source(SoundChannel::ENV), Source(SoundChannel::SE_001));
    Row(SoundDataID::OkDialogMenuSE).channel = SoundChannel::SE_001;
    SoundManager::Play(SoundDataID::OpeningEnv);
    SoundManager::Play(SoundDataID::OkDialogMenuSE);
    EXPECT_EQ(SourceOf(SoundDataID::OpeningEnv), nullptr);

    // A no-overwrite sound that was cut off can be played again.
    Row(SoundDataID::UFOIdleSE).notOverwrite = true;
    Row(SoundDataID::UFOIdleSE).channel = Row(SoundDataID::UFOMoveSE).channel;
    SoundManager::Play(SoundDataID::UFOIdleSE);
    SoundManager::Play(SoundDataID::UFOMoveSE);
    // The row refuses to restart a sound that is still playing, but UFOMoveSE has taken the source
    // and left this player idle. The request must therefore start the sound and take the source
    // back.
    SoundManager::Play(SoundDataID::UFOIdleSE);
    EXPECT_EQ(SourceOf(SoundDataID::UFOIdleSE), Source(Row(SoundDataID::UFOIdleSE).channel));
    EXPECT_EQ(SourceOf(SoundDataID::UFOMoveSE), nullptr);
}

TEST_F(SoundManagerTest, VariantsArePickedFromTheClipsAndThePitchBounds) {
    SoundSet& dead = Row(SoundDataID::EnemyDeadSE);
    auto second = Clip("second", 100), third = Clip("third", 100);
    // The row's single clip stays a candidate beside this list, so three clips can be picked.
    dead.clips = {second, third};
    dead.pitchMin = 0.8f;
    dead.pitchMax = 1.3f;
    std::set<const AudioClip*> clips;
    std::set<float> pitches;
    // With three equally likely choices, the chance that 90 plays miss a given one is (2/3)^90,
    // about 1 in 10^16.
    for (int i = 0; i < 90; ++i) {
        SoundManager::Play(SoundDataID::EnemyDeadSE);
        // Raw pointers are enough for comparing, since longClip, second and third keep the clips
        // alive.
        clips.insert(SourceOf(SoundDataID::EnemyDeadSE)->clip().get());
        pitches.insert(SourceOf(SoundDataID::EnemyDeadSE)->pitch());
    }
    EXPECT_EQ(clips, (std::set<const AudioClip*>{longClip.get(), second.get(), third.get()}));
    // The third choice is the plain pitch 1.0. The values are compared exactly, so a pitch
    // computed between the bounds would add an element to the set.
    EXPECT_EQ(pitches, (std::set<float>{0.8f, 1.0f, 1.3f})) << "never a pitch between the bounds";
}

TEST_F(SoundManagerTest, IdsOutsideTheTableAreIgnored) {
    // An optional lets reset() end the capture in the middle of the test, before the expectations
    // run.
    std::optional<LogCapture> log(std::in_place);
    manager->m_soundSets.resize(10);  // a table too short for TapSE
    SoundManager::StartGame();
    // Two negative ids, two beyond the last id, and one real id whose row was cut off by the
    // resize.
    for (int id : {-1, -7, 42, 1000, static_cast<int>(SoundDataID::TapSE)}) {
        const auto sid = static_cast<SoundDataID>(id);
        SoundManager::Play(sid);
        SoundManager::SetVolume(sid, 1);
        SoundManager::FadeVolume(sid, 1, 1, EaseType::linear);
        SoundManager::SetPitch(sid, 2);
        SoundManager::Pause(sid);
        SoundManager::ResumeBGM(sid);
        SoundManager::Stop(sid);
        SoundManager::ForceStop(sid);
    }
    SoundManager::CrossFadeVolume(SoundDataID::Invalid, SoundDataID::MAX_NUM, 1, 1, EaseType::linear);
    Step();
    // The count has to be read before reset() destroys the capture.
    const int warnings = log->count(engine::LogLevel::Warning);
    log.reset();
    for (int c = 0; c < 30; ++c) EXPECT_FALSE(Source(static_cast<SoundChannel>(c))->isPlaying()) << c;
    EXPECT_EQ(SoundManager::GetSoundSet(SoundDataID::TapSE), nullptr);
    EXPECT_EQ(SoundManager::GetSoundSet(static_cast<SoundDataID>(42)), nullptr);
    EXPECT_EQ(SoundManager::GetSoundSet(SoundDataID::Invalid), nullptr);
    EXPECT_EQ(SoundManager::GetAudioSource(SoundChannel::MAX_NUM), nullptr);
    EXPECT_EQ(SoundManager::GetAudioSource(static_cast<SoundChannel>(-1)), nullptr);
    // The ids 42 and 1000 each go through the eight calls of the loop, which makes 16. The
    // cross-fade adds one for MAX_NUM and none for Invalid. TapSE is a real id, so its lost row
    // adds nothing.
    EXPECT_EQ(warnings, 2 * 8 + 1) << "ids of 42 and above are reported, negative ones are the usual none";
    SoundManager::Play(SoundDataID::MainBGM);
    EXPECT_TRUE(Source(SoundChannel::BGM)->isPlaying()) << "ids inside the table still play";
}

TEST_F(SoundManagerTest, WithoutAManagerEveryOperationIsRefusedWithAnError) {
    // Destroyed at once, not at the end of the frame, so the calls below already find no manager.
    engine::DestroyImmediate(manager->gameObject());
    std::optional<LogCapture> log(std::in_place);
    SoundManager::Play(SoundDataID::TapSE);
    SoundManager::StartGame();
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), 0.0f);
    EXPECT_EQ(SoundManager::GetSoundSet(SoundDataID::TapSE), nullptr);
    const int errors = log->count(engine::LogLevel::Error);
    log.reset();
    // One error for each of the four calls above. The two getters also have to return their
    // neutral values, 0 and null.
    EXPECT_EQ(errors, 4);
}

// As a menu shown at the quit does: its destroy, after the manager's, lifts the ducking.
class FadesOnDestroy : public engine::Behaviour {
public:
    void OnDestroy() override {
        SoundManager::FadeMasterVolumeBGM(1, 0.5f, EaseType::linear);
        SoundManager::FadeMasterVolumeSESUB(1, 0.5f, EaseType::linear);
    }
};

// While the game runs, a call without a manager logs an error, as the test before this one shows.
// During the quit the same calls must stay silent.
TEST_F(SoundManagerTest, CallsFromObjectsDestroyedAfterItAtTheQuitAreDroppedQuietly) {
    GameObject::Create("Menu")->AddComponent<FadesOnDestroy>();
    Step();
    std::optional<LogCapture> log(std::in_place);
    engine->Quit();
    const std::vector<std::string> errors = log->messages(engine::LogLevel::Error);
    log.reset();
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
