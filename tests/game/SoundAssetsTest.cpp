/*
 * Runs the registration of the sound table and its clips against the project's own sound folder
 * and against scratch folders holding good, broken or stray clip files. Each test registers a
 * folder and then checks what can be loaded, what was logged and, in most of them, whether the
 * sound manager built from the table plays. The tests with clip files build WAV bytes in memory
 * and put them beside a copy of SoundSet.json. Two of them register the project folder first, to
 * measure the sample clips that a second registration may replace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/audio/AudioSource.h"
#include "game/SoundAssets.h"
#include "stage/SoundManager.h"
#include "stage/SoundSetTable.h"

namespace {
using zuGame::SoundDataID;
using zuGame::SoundManager;
using zuGame::SoundType;

// The source folder is compiled in as a string literal, so the tests find the sounds whatever
// directory they run from.
const std::string kSoundDir = HALVORA_SOURCE_DIR "/assets/sounds";

class SoundAssetsTest : public EngineFixture {};

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next registration reads them. Binary mode keeps a 0x0A byte in a WAV from being expanded to two
// bytes on Windows.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Low byte first, as WAV numbers are stored: Le(0x2000, 2) gives the bytes 00 20.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A mono 16-bit PCM WAV of `samples` samples at `rate`, a square wave so it is not silence.
std::string Wav(int rate, int samples) {
    std::string data;
    // The level flips every 20 samples. As signed 16-bit values 0xE000 is -8192 and 0x2000 is
    // 8192, so the wave swings evenly around zero.
    for (int i = 0; i < samples; ++i) data += Le((i / 20) % 2 ? 0x2000 : 0xE000, 2);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus the samples. The byte rate is twice the sample rate, as one mono sample
    // takes two bytes.
    return "RIFF" + Le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) +
           Le(1, 2) + Le(static_cast<std::uint32_t>(rate), 4) + Le(static_cast<std::uint32_t>(rate) * 2, 4) +
           Le(2, 2) + Le(16, 2) + "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

// The clip must be registered already, since the loaded reference is used without a null check.
float LengthOf(const std::string& clip) {
    return engine::Resources::Load<engine::AudioClip>(clip)->length();
}

TEST_F(SoundAssetsTest, TheSampleTablePlaysEverySoundWithTheTypeItsPlayerIsMadeWith) {
    zuGame::RegisterSoundAssets(kSoundDir);
    SoundManager* manager = zuGame::BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    // Stops the test here if the size differs, as the loop below casts 0 to 41 straight to sound
    // ids.
    ASSERT_EQ(manager->m_soundSets.size(), 42u);
    ASSERT_EQ(manager->m_audioSources.size(), 30u);
    SoundManager::StartGame();
    for (int i = 0; i < 42; ++i) {
        const auto id = static_cast<SoundDataID>(i);
        const zuGame::SoundSet* row = SoundManager::GetSoundSet(id);
        ASSERT_NE(row, nullptr);
        // The row's type replaces the player's at every play, so they must agree.
        EXPECT_EQ(row->type, manager->_GetSoundPlayer(id)->type()) << "row " << i;
        EXPECT_GT(row->clip->length(), 0.0f) << "row " << i;
        SoundManager::Play(id);
        // Checked only after Play, and with an ASSERT because the next line dereferences the
        // source.
        ASSERT_NE(manager->_GetSoundPlayer(id)->audioSource(), nullptr) << "row " << i;
        EXPECT_TRUE(manager->_GetSoundPlayer(id)->audioSource()->isPlaying()) << "row " << i;
    }
    EXPECT_TRUE(SoundManager::GetSoundSet(SoundDataID::MainBGM)->loop);
    EXPECT_TRUE(SoundManager::GetSoundSet(SoundDataID::OpeningEnv)->loop);
}

TEST_F(SoundAssetsTest, ABrokenTableRegistersNothing) {
    const ScratchDir scratch;
    // The scratch folder exists but this subfolder was never created, so there is no table to
    // read. The two loads below show that neither a clip nor the table was left registered before
    // the throw.
    EXPECT_THROW(zuGame::RegisterSoundAssets(scratch.File("no_sounds_here")), zuSystem::zuDataLoadError);
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("bgm_main"), nullptr);
    EXPECT_EQ(engine::Resources::Load<zuGame::SoundSetTable>("SoundSet"), nullptr);
}

TEST_F(SoundAssetsTest, AClipFileReplacesTheSampleClipOfItsName) {
    zuGame::RegisterSoundAssets(kSoundDir);
    const float sampleTap = LengthOf("se_tap");
    const ScratchDir scratch;
    std::filesystem::copy_file(kSoundDir + "/SoundSet.json", scratch.File("SoundSet.json"));
    // Half a second at 8 kHz: ten times the sample clip's length.
    WriteFile(scratch.File("se_tap.wav"), Wav(8000, 4000));
    // Created after the first registration, so the check for errors concerns the scratch folder
    // alone.
    LogCapture log;
    zuGame::RegisterSoundAssets(scratch.path().string());
    EXPECT_TRUE(log.messages(engine::LogLevel::Error).empty());
    const auto tap = engine::Resources::Load<engine::AudioClip>("se_tap");
    EXPECT_NEAR(tap->length(), 0.5f, 0.01f) << "sample clip " << sampleTap << " s";
    EXPECT_FALSE(tap->samples().empty());
    EXPECT_NEAR(LengthOf("se_levelup"), 0.12f, 0.001f) << "the other clips stay the samples";

    // The table plays the file's clip.
    SoundManager* manager = zuGame::BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    EXPECT_EQ(SoundManager::GetSoundSet(SoundDataID::TapSE)->clip, tap);
    SoundManager::StartGame();
    SoundManager::Play(SoundDataID::TapSE);
    // Twelve frames are 0.2 s. The sample clip, at about 0.05 s, would have ended by then, so a
    // source still playing proves that the longer file is heard.
    Step(12);
    EXPECT_TRUE(manager->_GetSoundPlayer(SoundDataID::TapSE)->audioSource()->isPlaying())
        << "still playing after 0.2 s, as the file lasts 0.5 s";
}

TEST_F(SoundAssetsTest, AClipFileThatCannotBeDecodedIsLoggedAndTheSampleClipPlays) {
    zuGame::RegisterSoundAssets(kSoundDir);
    struct Case {
        const char* file;
        std::string bytes;
        const char* says = "";  // of the file, where it matters
    };
    // The first entry gives its length, 20, because the zero bytes inside the literal would
    // otherwise end the string early. The cut at 30 bytes falls inside the format chunk, whose
    // fields run up to byte 36.
    const std::vector<Case> cases = {
        {"se_tap.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20)},  // no format chunk
        {"se_levelup.wav", Wav(8000, 4000).substr(0, 30)},              // cut short
        {"se_spot.ogg", "OggS" + std::string(40, '\0')},                // no stream in it
        {"se_friend.wav", ""},                                          // empty
        // A whole header and no samples: nothing to copy, and no null buffer copied either.
        {"se_item_drop.wav", Wav(8000, 0), "cannot be played (it holds no sound)"},
    };
    const ScratchDir scratch;
    std::filesystem::copy_file(kSoundDir + "/SoundSet.json", scratch.File("SoundSet.json"));
    // Lengths are taken before the second registration, in the order of the cases, so the same
    // index serves both lists below.
    std::vector<std::pair<std::string, float>> samples;
    for (const Case& c : cases) {
        WriteFile(scratch.File(c.file), c.bytes);
        const std::string clip = std::filesystem::path(c.file).stem().string();
        samples.emplace_back(clip, LengthOf(clip));
    }
    LogCapture log;
    zuGame::RegisterSoundAssets(scratch.path().string());
    const auto errors = log.messages(engine::LogLevel::Error);
    // With as many errors as cases and exactly one match per file below, no file is reported twice
    // and no other error slips in.
    ASSERT_EQ(errors.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) {
                                    // The closing quote after the path ties the match to the whole
                                    // file name. An empty `says` adds nothing to the search, so
                                    // any wording passes for that case.
                                    return e.find(scratch.File(cases[i].file) + "' " + cases[i].says) !=
                                           std::string::npos;
                                }),
                  1);
        // Exact float equality is meant: the sample clip must be untouched, not merely similar.
        EXPECT_EQ(LengthOf(samples[i].first), samples[i].second) << "the sample clip stays";
    }
    SoundManager* manager = zuGame::BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    SoundManager::StartGame();
    SoundManager::Play(SoundDataID::TapSE);
    EXPECT_TRUE(manager->_GetSoundPlayer(SoundDataID::TapSE)->audioSource()->isPlaying());
}

TEST_F(SoundAssetsTest, AFileNamingNoClipAndAnOggBesideAWavAreIgnoredWithAWarning) {
    const ScratchDir scratch;
    std::filesystem::copy_file(kSoundDir + "/SoundSet.json", scratch.File("SoundSet.json"));
    WriteFile(scratch.File("se_no_such_clip.wav"), Wav(8000, 800));
    // These bytes are no valid Ogg, so an attempt to decode them would show up as an error, as in
    // the test above.
    WriteFile(scratch.File("se_tap.ogg"), "not even a sound");
    WriteFile(scratch.File("se_tap.wav"), Wav(8000, 4000));
    LogCapture log;
    zuGame::RegisterSoundAssets(scratch.path().string());
    EXPECT_TRUE(log.messages(engine::LogLevel::Error).empty()) << "the .ogg is never decoded";
    // One for the file that names no clip and one for the .ogg passed over for the .wav.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    EXPECT_NEAR(LengthOf("se_tap"), 0.5f, 0.01f);
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("se_no_such_clip"), nullptr);
}

}  // namespace
