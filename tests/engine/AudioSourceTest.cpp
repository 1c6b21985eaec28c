/*
 * Plays a clip of silence through an AudioSource and counts engine frames until it stops, so
 * length, pitch, pause and loop show up as frame counts. The fixture gives each test a new source
 * on its own object. The audio device is shared state outside the fixture: the first test requires
 * the silent one, and the last swaps in SDL's and puts the silent one back when it is done.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
using engine::AudioSource;

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
        // 100 samples at 1000 a second last 0.1 s, which is 10 of the 0.01 s frames counted below.
        source->SetClip(std::make_shared<engine::AudioClip>("tenth", 1000, std::vector<std::int16_t>(100)));
    }
    // Frames of 0.01 s until the clip stops, at most `limit`.
    int FramesUntilSilent(int limit = 1000) {
        // A result equal to the limit means the clip was still playing, which is how the loop is
        // checked further down.
        int frames = 0;
        while (source->isPlaying() && frames < limit) {
            engine->Step(0.01f);
            ++frames;
        }
        return frames;
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SilentDeviceKeepsTheClipLengthOnUnscaledTime) {
    ASSERT_TRUE(engine::Audio::isSilent());
    engine::Time::SetTimeScale(0);  // sound runs on while the game is paused
    source->Play();
    EXPECT_NEAR(FramesUntilSilent(), 10, 1);
    source->SetPitch(2);
    source->Play();
    // At twice the pitch the 0.1 s clip takes 0.05 s, so 5 frames.
    EXPECT_NEAR(FramesUntilSilent(), 5, 1);

    source->SetPitch(1);
    source->Play();
    engine->Step(0.05f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // This step is ten times the clip's length, so a position that moved during the pause would
    // leave nothing to play; the 0.05 s left gives 5 frames.
    engine->Step(1.0f);
    source->UnPause();
    EXPECT_NEAR(FramesUntilSilent(), 5, 1) << "a pause holds the position";

    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(100), 100);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AChangeOfDeviceGivesSourcesAFreshVoice) {
    source->SetLoop(true);
    source->Play();
    engine::Audio::UseSilentDevice();
    EXPECT_FALSE(source->isPlaying()) << "the old device's voice is gone";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

// The sound-card back end through SDL's dummy driver, where a machine has one.
TEST_F(AudioSourceTest, MixerDevicePlaysConvertedClips) {
    // SDL takes its driver from the environment when audio is opened, so this must come before
    // OpenDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const engine::LogLevel level = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Error);
    const bool opened = engine::Audio::OpenDevice();
    engine::Log::SetLevel(level);
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "no SDL audio driver";
    // Capturing starts after the open, so the count of warnings at the end covers only the
    // playing.
    LogCapture log;
    source->SetClip(engine::ClipSynth::Tone("beep", engine::ClipSynth::Wave::Sine, 440, 880, 2.0f, 0.5f));
    for (float pitch : {1.0f, 1.5f, 0.5f}) {
        source->SetPitch(pitch);
        source->SetVolume(0.5f);
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << pitch;
    }
    source->Pause();
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 0);
    engine::Audio::UseSilentDevice();
}

}  // namespace
