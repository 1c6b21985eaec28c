// The save file through the manager: a new game, the rule state across a save and a load, the
// system-error path of every unreadable file, a failed write, and the automatic saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "data/GDCommon.h"
#include "engine/core/Time.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/SaveCipher.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/device/Settings.h"
#include "rules/GRDailyBonus.h"
#include "rules/RulesFixture.h"
#include "rules/save/SaveDataJson.h"
#include "rules/save/SaveDataManager.h"
#include "rules/save/SaveDataSerializer.h"
#include "rules/services/MenuServices.h"

namespace {
namespace fs = std::filesystem;
using zuGame::SaveDataManager;
using zuGame::SaveDataSerializer;
using Graph = SaveDataManager::SaveDatas;
using Bytes = std::vector<std::uint8_t>;

// The cipher is made at the first call and kept for the whole process, so it holds the settings of
// that moment. A test that changes the key or the IV through the environment must make its own
// cipher, because this one would not follow.
const engine::SaveCipher& Cipher() {
    static const auto cipher = [] {
        std::string error;
        auto made = engine::SaveCipher::Make(engine::Settings::GetString("saveKey", ""),
                                             engine::Settings::GetString("saveIv", ""), error);
        EXPECT_TRUE(made) << error;
        return *made;
    }();
    return cipher;
}
Bytes Encrypt(const Bytes& plain) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(Cipher().Encrypt(plain, out, error)) << error;
    return out;
}
// Cuts the old checksum off the end, sums what is left and appends the new sum, so a deliberately
// broken body gets past the checksum check and reaches the check under test. The input must hold
// at least the 8 checksum bytes.
Bytes Resealed(Bytes plain) {
    plain.resize(plain.size() - 8);
    const std::uint64_t sum = SaveDataSerializer::Checksum(plain);
    // Lowest byte first: a sum of 0x0102030405060708 is appended as 08, 07 and so on down to 01.
    for (int i = 0; i < 8; ++i) plain.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return plain;
}

// Notes every step the manager runs on it, and whether the file existed at each post-load.
class ProbeRecord final : public zuGame::ISaveData {
public:
    explicit ProbeRecord(std::string path) : m_path(std::move(path)) {}
    std::vector<std::string> steps;
    void Reset() override { steps.push_back("Reset"); }
    void Save() override { steps.push_back("Save"); }
    void CheckLoadData() override { steps.push_back("Check"); }
    void Load() override { steps.push_back("Load"); }
    // The manager runs this step twice on a new game. Noting whether the file exists tells the run
    // before the first write from the run after it.
    void PostLoad() override { steps.push_back(fs::exists(m_path) ? "PostLoad(file)" : "PostLoad(no file)"); }

private:
    std::string m_path;
};

class SaveDataManagerTest : public rulestest::RulesFixture {
protected:
    // The base set-up goes first, because the object looked up here is used at once and must exist
    // by then. The folder is set before a test can load, so reads and writes stay in the scratch
    // folder.
    void SetUp() override {
        RulesFixture::SetUp();
        manager = engine::GameObject::Find("zuGlobalReferences")->AddComponent<SaveDataManager>();
        manager->SetDataFolder(dir.path().string());
    }

    std::string Path() const { return dir.File("data.sav"); }
    // A file that cannot be opened gives an empty vector, not an error, so a test that needs the
    // file has to check for emptiness itself.
    Bytes FileBytes() const {
        std::ifstream in(Path(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const Bytes& bytes) const {
        // The stream is a temporary: it truncates the old file and is closed at the end of this
        // statement, so the bytes can be read back as soon as the method returns.
        std::ofstream(Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Reads the file with the cipher and the serializer directly, past the manager, so a test sees
    // what was really written and not what the manager still holds. On failure it records a test
    // failure and returns null.
    std::unique_ptr<Graph> Decrypted() const {
        Bytes plain;
        std::string error;
        if (!Cipher().Decrypt(FileBytes(), plain, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        auto graph = SaveDataSerializer::Read(plain, error);
        EXPECT_TRUE(graph) << error;
        return graph;
    }
    // The records as JSON without the two fields every save renews.
    static nlohmann::ordered_json Stable(const Graph& graph) {
        // Works on a JSON copy, so the graph keeps both times. With them left in, two saves of the
        // same state would compare as different.
        auto json = zuGame::SaveDataJson::ToJson(graph);
        json["sdPlayLog"].erase("m_playGameTime");
        json["sdPlayLog"].erase("m_lastGameTime");
        return json;
    }

    ScratchDir dir;
    SaveDataManager* manager = nullptr;
};

TEST_F(SaveDataManagerTest, ANewGameWritesItsRecordsAndRunsEveryPostLoadTwice) {
    ProbeRecord probe(Path());
    // The manager runs its steps over this list of plain pointers, so a record added here goes
    // through the same calls as the real ones.
    manager->saveDatas().saveDataList.push_back(&probe);
    manager->Load();

    // There is no "Load" step, because there was no file to load from. The records are checked,
    // reset and post-loaded, then saved, then post-loaded once more with the file in place.
    EXPECT_EQ(probe.steps,
              (std::vector<std::string>{"Check", "Reset", "PostLoad(no file)", "Save", "PostLoad(file)"}));
    const Bytes file = FileBytes();
    ASSERT_FALSE(file.empty());
    // The cipher works on blocks of 16 bytes and pads the last one, so a whole file is a multiple
    // of 16 long.
    EXPECT_EQ(file.size() % 16, 0u);
    const auto saved = Decrypted();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sdCaptain.m_captainLevel, 1);
    // The record keeps its energy as a float, so the table's value is narrowed the same way before
    // the two are compared exactly.
    EXPECT_EQ(saved->sdCaptain.m_energy,
              static_cast<float>(zuGame::GamedataManager::GDCommon()->baseEnergy()));
    for (const auto* list :
         {&saved->sdCaptainModule.m_moduleBlasterList, &saved->sdCaptainModule.m_moduleBulletList,
          &saved->sdCaptainModule.m_moduleHelmetList, &saved->sdCaptainModule.m_moduleSuitList,
          &saved->sdCaptainModule.m_modulePouchList}) {
        // Each slot starts with exactly one module, worn and force-locked at level 1. The check
        // for presence comes first, as the list is optional and may be absent.
        ASSERT_TRUE(*list && (*list)->size() == 1);
        const auto& module = (*list)->front();
        EXPECT_TRUE(module.m_equiping && module.m_force_locking && !module.m_is_new && !module.m_locking);
        EXPECT_EQ(module.m_level, 1);
    }
    EXPECT_EQ(saved->sdCaptainModule.m_moduleSuitList->front().m_typeName,
              zuGame::CaptainModuleNameDef::Body_000);
    EXPECT_TRUE(saved->sdCrew.m_joinedCrewList->empty());
    EXPECT_EQ(saved->sdStage.m_stageNo, 1);
    EXPECT_EQ(saved->sdStage.m_enemyNo, 1);
    EXPECT_FALSE(saved->sdOption.m_enablePowerSave);
    EXPECT_EQ(saved->sdPlayLog.m_nextLoginDayTime, engine::DateTime(2026, 12, 19));
    EXPECT_EQ(saved->sdDailyBonus.m_recieveBatteryBonusTime, engine::DateTime(2026, 12, 19));
    // The spare entries start at the largest value of their type, not at 0.
    EXPECT_EQ((*saved->sdExpands.m_intExpands)[0], INT_MAX);
    EXPECT_EQ((*saved->sdExpands.m_doubleExpands)[99], DBL_MAX);
    // The probe lives on this test's stack while the manager lives on into the tear-down. Left in
    // the list, its pointer would dangle at the next step run over the records.
    manager->saveDatas().saveDataList.pop_back();
}

TEST_F(SaveDataManagerTest, TheRuleStateComesBackFromItsFile) {
    manager->Load();
    // A played game, handed to the rules and saved by them.
    Graph& live = manager->saveDatas();
    live.sdCaptain.m_captainLevel = 57;
    live.sdCaptain.m_energy = 12.75f;
    (*live.sdCaptainSkill.m_captainSkillDatas)[2].m_level = 3;
    live.sdCaptainModule.m_moduleBlasterList->emplace_back(zuGame::CaptainModuleNameDef::Blaster_001, false,
                                                           true, false);
    (*live.sdCrew.m_crewDatas)[0].m_level = 40;
    // Types count from 1 and the data arrays from 0, so crew_001 is the member whose level was set
    // at index 0 above.
    live.sdCrew.m_joinedCrewList->push_back(zuGame::CrewNameDef::crew_001);
    live.sdStage.m_stageNo = 321;
    live.sdInventory.m_mineral = 1.5e30;
    live.sdPlayLog.m_bootCount = 4;
    live.sdPlayLog.m_enemyDeadNum = 9999;
    (*live.sdHyperCore.m_hyperCoreDatas)[3].m_level = 2;
    // The same shift by one: type 4 belongs to the data at index 3, which was given level 2 above.
    live.sdHyperCore.m_hyperCoreList->push_back(zuGame::HyperCoreTypeDef(4));
    (*live.sdAchievement.m_achievements)[5] = 2;
    live.sdOption.m_language = zuSystem::LanguageCode::fr;
    // Save collects its data from the rules, so values set on the records alone would be
    // overwritten. Load hands them to the rules first, and PostLoad then finishes as after a real
    // load.
    live.Load();
    live.PostLoad();
    ASSERT_TRUE(manager->Save());
    const auto saved = Stable(*Decrypted());

    manager->Clear();
    manager->Load();
    // Brings the loaded state back from the rules into the records, so the comparison covers the
    // whole way: file to records, records to rules, and rules to records again.
    manager->SaveToGraph();
    EXPECT_EQ(Stable(manager->saveDatas()), saved);
    // A value lost before the first save would be missing on both sides above and still compare
    // equal. Checking against the number set at the start rules that out.
    EXPECT_EQ(manager->saveDatas().sdCaptain.m_captainLevel, 57);
}

// One way to spoil a save. `make` gets the valid plain text of a default graph and returns the
// finished file, encryption included, so a case can break the cipher text as well as the plain
// text. `name` becomes part of the test's name and so may hold only letters and digits.
struct BadFile {
    const char* name;
    std::function<Bytes(const Bytes& plain)> make;
    const char* says;  // a part of the reason given
};

class UnreadableSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<BadFile> {};

// Every file the reader refuses takes the system-error path once: the dialog, then the quit;
// nothing reaches the rules and no save follows, so the file stays as it was, byte for byte.
TEST_P(UnreadableSaveTest, ShowsTheSystemErrorOnceAndNeverWritesAgain) {
    // The file is written before the first load, so the manager finds it as it would at the start
    // of the game.
    const Bytes file = GetParam().make(SaveDataSerializer::Write(Graph()));
    WriteFile(file);
    LogCapture log;

    manager->Load();
    EXPECT_EQ(menus.log.Count("ShowSystemErrorCode001()"), 1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(SaveDataManager::loadFailed());
    EXPECT_NE(manager->lastError().find(GetParam().says), std::string::npos) << manager->lastError();

    // Tries the ways by which a save could still happen: a direct call, going to the background, a
    // second load and quitting. The second load must not bring the dialog up again either, which
    // is why the count is taken once more below.
    EXPECT_FALSE(manager->Save());
    engine->SetApplicationPaused(true);
    manager->Load();
    engine->Quit();
    EXPECT_EQ(menus.log.Count("ShowSystemErrorCode001()"), 1);
    EXPECT_TRUE(FileBytes() == file);
    // A temporary file left here would mean that a save had at least begun.
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(Path())));
    // Whatever reason is logged, the texts of the key and the IV must not be part of it.
    for (const auto& message : log.messages(engine::LogLevel::Error)) {
        EXPECT_EQ(message.find(engine::Settings::GetString("saveKey", "")), std::string::npos) << message;
        EXPECT_EQ(message.find(engine::Settings::GetString("saveIv", "")), std::string::npos) << message;
    }
}

// Takes a copy, so the caller's bytes stay valid for the next use; `at` must lie inside it.
// Numbers are stored lowest byte first: the command count fills bytes 25 to 28, so 0x7f at 28
// turns a count of 7 into 0x7f000007.
Bytes Patched(Bytes plain, std::size_t at, std::uint8_t value) {
    plain[at] = value;
    return plain;
}

// The cases follow the reader inwards: the file's length, the padding, then the plain text. Wrong
// magic and wrong version need no new checksum, because both are refused before the sum is
// compared. Faults further in are resealed, or the checksum would be blamed instead.
INSTANTIATE_TEST_SUITE_P(
    , UnreadableSaveTest,
    ::testing::Values(
        BadFile{"Empty", [](const Bytes&) { return Bytes(); }, "0 bytes"},
        BadFile{"FifteenBytes", [](const Bytes&) { return Bytes(15, 7); }, "15 bytes"},
        BadFile{"SeventeenBytes",
                [](const Bytes& plain) {
                    Bytes cipher = Encrypt(plain);
                    // One byte more than a block, so the length alone is enough to refuse the
                    // file.
                    cipher.resize(17);
                    return cipher;
                },
                "17 bytes"},
        BadFile{"BadPadding",
                [](const Bytes& plain) {
                    // The last plain byte is the pad length; turning it to 0 makes the padding invalid.
                    Bytes cipher = Encrypt(plain);
                    // The pad is 1 to 16 bytes long: a plain text of 30 bytes gets 2, one of 32
                    // bytes gets a whole block of 16.
                    const std::uint8_t pad = static_cast<std::uint8_t>(16 - plain.size() % 16);
                    // In chained decryption each plain block is XORed with the cipher block before
                    // it. The byte 17 from the end is the last of the next-to-last block, so
                    // changing it by `pad` changes the last plain byte by the same bits: pad XOR
                    // pad is 0, and no valid pad has length 0.
                    cipher[cipher.size() - 17] ^= pad;
                    return cipher;
                },
                "padding"},
        BadFile{"CipherOfGarbage", [](const Bytes&) { return Encrypt(Bytes(300, 0x42)); }, "no save data"},
        BadFile{"TruncatedPlainText",
                [](const Bytes& plain) { return Encrypt(Resealed(Bytes(plain.begin(), plain.end() - 40))); },
                "sdExpands"},
        // The high byte of the captain's command count, then the first command's type.
        BadFile{"CountBeyondTheFile",
                [](const Bytes& plain) { return Encrypt(Resealed(Patched(plain, 28, 0x7f))); }, "exceeds"},
        BadFile{"EnumOutOfRange",
                [](const Bytes& plain) { return Encrypt(Resealed(Patched(plain, 29, 99))); }, "not a member"},
        BadFile{"WrongMagic", [](const Bytes& plain) { return Encrypt(Patched(plain, 0, 'X')); },
                "no save data"},
        BadFile{"WrongVersion", [](const Bytes& plain) { return Encrypt(Patched(plain, 4, 9)); },
                "format version"},
        BadFile{
            "WrongChecksum",
            [](const Bytes& plain) { return Encrypt(Patched(plain, plain.size() - 1, plain.back() ^ 1)); },
            "checksum"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SaveDataManagerTest, AFailedWriteKeepsTheOldFileAndTheGameGoesOn) {
    manager->Load();
    const Bytes before = FileBytes();
    // A folder where the temporary file should go: no one, root included, can write there.
    const std::string temporary = engine::AtomicFile::TemporaryPath(Path());
    // The folder is left empty, so the plain remove further down can take it away again.
    fs::create_directory(temporary);
    LogCapture log;
    manager->saveDatas().sdStage.m_stageNo = 99;

    EXPECT_FALSE(manager->Save());
    EXPECT_NE(manager->lastError().find(temporary), std::string::npos) << manager->lastError();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(FileBytes() == before);
    // Unlike a failed load, a failed save does not end the game.
    EXPECT_FALSE(engine->quitRequested());

    fs::remove(temporary);
    // With the way clear the same call succeeds, and the success also clears the error text of the
    // failed attempt.
    EXPECT_TRUE(manager->Save());
    EXPECT_TRUE(manager->lastError().empty());
}

TEST_F(SaveDataManagerTest, GoingToTheBackgroundSavesEachTimeAndComingBackDoesNot) {
    manager->Load();
    fs::remove(Path());
    engine->SetApplicationPaused(true);
    // The save is written on another thread, so the file may be looked for only after the writer
    // has finished.
    ASSERT_TRUE(manager->WaitForWriter());
    ASSERT_TRUE(fs::exists(Path()));
    const auto first = Stable(*Decrypted());
    fs::remove(Path());
    // A second pause without a resume between them must save again. The file was removed first, so
    // its presence proves a new write.
    engine->SetApplicationPaused(true);
    ASSERT_TRUE(manager->WaitForWriter());
    ASSERT_TRUE(fs::exists(Path()));
    EXPECT_EQ(Stable(*Decrypted()), first);

    fs::remove(Path());
    engine->SetApplicationPaused(false);
    // Nothing should be queued here. Waiting all the same gives a save queued by mistake the time
    // to appear, so the next check cannot pass by being early.
    manager->WaitForWriter();
    EXPECT_FALSE(fs::exists(Path()));
    // No wait follows: the file must be there by the time Quit returns.
    engine->Quit();
    EXPECT_TRUE(fs::exists(Path()));
}

TEST_F(SaveDataManagerTest, TheStandInTransitionsSaveAfterTheirEndStep) {
    manager->Load();
    zuGame::MenuServices standIn;
    for (const bool warp : {false, true}) {
        SCOPED_TRACE(warp);
        // The load, and then the first round, leave a file behind. Removing it lets its presence
        // speak for this round alone.
        fs::remove(Path());
        std::vector<bool> savedAt;
        // Called by the transition at each of its steps; it notes whether a save has already
        // reached the disk at that point.
        const auto step = [&](zuGame::StageChangeTiming) { savedAt.push_back(fs::exists(Path())); };
        if (warp)
            standIn.ShowWarp(100, step);
        else
            standIn.ShowStageChange(6, step);
        // Two steps ran and neither saw a file, so the save was not yet written when the last step
        // was reported.
        EXPECT_EQ(savedAt, (std::vector<bool>{false, false}));
        ASSERT_TRUE(manager->WaitForWriter());
        EXPECT_TRUE(fs::exists(Path()));
    }
}

// Every 60 s of play (unscaled time from the load, not counting time in the background) a save is
// queued for the writer; the frame carries on while it is written.
TEST_F(SaveDataManagerTest, PlaySavesEverySixtySecondsOfUnscaledTimeOutsideTheBackground) {
    // Waits for the writer after the last frame, so a file queued by one of these frames is on
    // disk when the caller looks for it.
    const auto frames = [&](int count, float dt) {
        for (int i = 0; i < count; ++i) engine->Step(dt);
        manager->WaitForWriter();
    };
    engine->Step(0.5f);
    // 200 frames of half a second are 100 s, well past the interval, yet without a load nothing
    // may be saved.
    frames(200, 0.5f);
    EXPECT_FALSE(fs::exists(Path())) << "nothing is saved before the load";
    manager->Load();
    fs::remove(Path());
    // With the scale at 0 the scaled time stands still, so a timer based on it would not reach its
    // end.
    engine::Time::SetTimeScale(0);
    // 119 frames of 0.5 s make 59.5 s, and the one frame after them makes exactly 60. Half a
    // second has an exact binary form, so the sum has no rounding to move the edge.
    frames(119, 0.5f);
    EXPECT_FALSE(fs::exists(Path()));
    frames(1, 0.5f);
    ASSERT_TRUE(fs::exists(Path()));
    EXPECT_EQ(manager->saveDatas().sdStage.m_stageNo, Decrypted()->sdStage.m_stageNo);

    fs::remove(Path());
    engine->SetApplicationPaused(true);
    // Going to the background saves by itself. That file has to be finished and removed before the
    // frames below can show that no autosave follows.
    manager->WaitForWriter();
    fs::remove(Path());
    frames(500, 0.5f);
    EXPECT_FALSE(fs::exists(Path())) << "no autosave in the background";
    engine->SetApplicationPaused(false);
    // The 250 s spent in the background counted for nothing: a full 60 s of play is needed again.
    frames(119, 0.5f);
    EXPECT_FALSE(fs::exists(Path()));
    frames(1, 0.5f);
    EXPECT_TRUE(fs::exists(Path()));
}

// A save that fails on the writer's thread is reported by the next frame (naming the file and the
// reason) and kept as the process's save error until a later save succeeds.
TEST_F(SaveDataManagerTest, AFailedBackgroundSaveIsReportedUntilALaterOneSucceeds) {
    manager->Load();
    const std::string temporary = engine::AtomicFile::TemporaryPath(Path());
    fs::create_directory(temporary);
    LogCapture log;
    // True means that the save was queued. The write itself fails later, on the writer's thread.
    ASSERT_TRUE(manager->SaveInBackground());
    // The failure is reported from a frame, so the loop has to step the engine as well as wait. At
    // most 1000 steps of 0.01 s add up to 10 s, too little for an autosave to join in and add an
    // error of its own.
    for (int i = 0; i < 1000 && log.count(engine::LogLevel::Error) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Step(0.01f);
    }
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    const std::string message = log.messages(engine::LogLevel::Error)[0];
    EXPECT_NE(message.find("could not be saved"), std::string::npos) << message;
    EXPECT_NE(message.find(temporary), std::string::npos) << message;
    // The error is kept for the whole process, word for word as it was logged.
    EXPECT_EQ(SaveDataManager::saveError(), message);
    EXPECT_FALSE(manager->WaitForWriter());

    fs::remove(temporary);
    ASSERT_TRUE(manager->SaveInBackground());
    // No frame runs between this wait and the next check, so the wait itself has to take in the
    // writer's result and clear the old error.
    EXPECT_TRUE(manager->WaitForWriter());
    EXPECT_TRUE(SaveDataManager::saveError().empty());
}

TEST_F(SaveDataManagerTest, TheCipherTextsAreSettingsTheEnvironmentCanReplace) {
    ScopedEnvironment environment;
    environment.Set("HALVORA_SAVE_KEY", "a-16-char-secret");
    manager->Load();
    std::string error;
    // Made here from the replaced key, because the shared cipher of this file may already hold the
    // usual one.
    const auto cipher =
        engine::SaveCipher::Make("a-16-char-secret", engine::Settings::GetString("saveIv", ""), error);
    Bytes plain;
    ASSERT_TRUE(cipher->Decrypt(FileBytes(), plain, error)) << error;
    EXPECT_TRUE(SaveDataSerializer::Read(plain, error)) << error;

    // A text of the wrong length writes nothing and says which setting is wrong, not its value.
    environment.Set("HALVORA_SAVE_KEY", "not-sixteen");
    // The file written with the good key is the reference: neither the failed save nor the failed
    // loads below may change it.
    const Bytes before = FileBytes();
    LogCapture log;
    // No load came after the change of the key, so this failure shows that a save reads the
    // settings anew.
    EXPECT_FALSE(manager->Save());
    EXPECT_NE(manager->lastError().find("saveKey (HALVORA_SAVE_KEY) must be exactly 16 bytes long, not 11"),
              std::string::npos)
        << manager->lastError();
    EXPECT_EQ(manager->lastError().find("not-sixteen"), std::string::npos);
    EXPECT_EQ(SaveDataManager::saveError(), manager->lastError());
    EXPECT_TRUE(FileBytes() == before);

    // Loading with it blames the setting, not the file, and saves nothing after.
    for (const auto& [variable, setting] :
         {std::pair{"HALVORA_SAVE_KEY", "saveKey"}, {"HALVORA_SAVE_IV", "saveIv"}}) {
        SCOPED_TRACE(variable);
        // The key is put right first, so that just one of the two settings is wrong in each round.
        // Otherwise the bad key of the first round would still be there in the second and be
        // blamed in place of the IV.
        environment.Set("HALVORA_SAVE_KEY", "a-16-char-secret");
        environment.Set(variable, "seventeen-bytes!!");
        manager->Load();
        EXPECT_TRUE(SaveDataManager::loadFailed());
        // The file is intact here, so the message must not call it unreadable.
        EXPECT_EQ(manager->lastError().find("cannot be read"), std::string::npos) << manager->lastError();
        EXPECT_NE(manager->lastError().find(std::string(setting) + " (" + variable +
                                            ") must be exactly 16 bytes long, not 17"),
                  std::string::npos)
            << manager->lastError();
        EXPECT_EQ(manager->lastError().find("seventeen"), std::string::npos);
        EXPECT_FALSE(manager->Save());
        EXPECT_TRUE(FileBytes() == before);
    }
}

}  // namespace
