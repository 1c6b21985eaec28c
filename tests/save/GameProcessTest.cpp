// The `halvora` program itself, headless, as separate processes on one data folder: the second
// game on a folder refuses to start, quit signals save, a failed last save ends the run non-zero and
// leaves the backup, an unreadable save names its backup;
// and the kill rounds: SIGTERM at random moments of a run that autosaves every 60 frames (--dt 1),
// so that many land while its writer thread writes, and two games started together on one folder,
// the one that runs killed at a random moment.
//
// HALVORA_GAME_KILL_COUNT sets the rounds of each kill test (12 by default); HALVORA_KILL_SEED
// replays a run (its seed is printed).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "LogCapture.h"
#include "SaveRig.h"
#include "ScratchDir.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/ScopedEnvironment.h"
#include "rules/GRPlaylog.h"

namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr auto kExitLimit = milliseconds(60'000);

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

class GameProcessTest : public ::testing::Test {
protected:
    // A headless game on the folder, unbounded unless `args` bound it.
    std::unique_ptr<ChildProcess> StartGame(std::vector<std::string> args = {},
                                            const std::string& errors = "") {
        std::vector<std::string> all = {"--headless", "--data-dir", folder};
        all.insert(all.end(), args.begin(), args.end());
        auto game = std::make_unique<ChildProcess>(HALVORA_PROGRAM, all,
                                                   errors.empty() ? scratch.File("stderr.txt") : errors);
        EXPECT_TRUE(game->running());
        return game;
    }
    // Until the new game's save is on disk: the boot has read the folder.
    bool WaitForSave(ChildProcess& game) {
        for (int i = 0; i < 30'000 && game.running(); ++i) {
            if (fs::exists(SavePath())) return true;
            std::this_thread::sleep_for(milliseconds(1));
        }
        return false;
    }
    std::string SavePath() const { return folder + "/" + zuGame::SaveDataManager::kFileName; }
    // Once two saves are known to have completed (the file appeared, the boot count moved on), the
    // backup is there and loads.
    void ExpectBackup(int completedSaves) {
        const std::string backup = SavePath() + ".bak";
        if (completedSaves < 2 && !fs::exists(backup)) return;
        ASSERT_TRUE(fs::is_regular_file(backup)) << "no backup after " << completedSaves << " saves";
        const std::string copy = scratch.File("backup");
        fs::create_directories(copy);
        fs::copy_file(backup, copy + "/data.sav", fs::copy_options::overwrite_existing);
        EXPECT_TRUE(BootCount(copy)) << "the backup cannot be read";
    }
    // The boot count of the save in `from` (the folder's by default); none when it cannot be read.
    std::optional<int> BootCount(const std::string& from = "") {
        LogCapture quiet;
        SaveRig rig(from.empty() ? folder : from);
        rig.manager().Load();
        if (zuGame::SaveDataManager::loadFailed()) {
            ADD_FAILURE() << rig.manager().lastError();
            return std::nullopt;
        }
        return zuGame::GRPlaylog::bootCount();
    }

    ScratchDir scratch;
    std::string folder = scratch.File("data");
};

TEST_F(GameProcessTest, ASecondGameOnTheFolderRefusesToStartNamingIt) {
    auto first = StartGame();
    ASSERT_TRUE(WaitForSave(*first)) << ReadText(scratch.File("stderr.txt"));
    const std::string errors = scratch.File("second.txt");
    auto second = StartGame({"--frames", "100"}, errors);
    EXPECT_EQ(second->WaitForExit(kExitLimit), 2);
    EXPECT_NE(ReadText(errors).find("the data folder '" + folder + "' is in use by another game"),
              std::string::npos)
        << ReadText(errors);
    EXPECT_TRUE(first->running());

    first->Signal(SIGTERM);
    EXPECT_EQ(first->WaitForExit(kExitLimit), 0);
    EXPECT_EQ(BootCount(), 1);
    // The folder is free again.
    auto third = StartGame({"--frames", "100"}, errors);
    EXPECT_EQ(third->WaitForExit(kExitLimit), 0) << ReadText(errors);
    EXPECT_EQ(BootCount(), 2);
}

// As the window's close does: the run ends, the quit saves what was played, the status is 0.
TEST_F(GameProcessTest, QuitSignalsSaveAndEndTheRunCleanly) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove_all(folder);
        auto game = StartGame();
        ASSERT_TRUE(WaitForSave(*game)) << ReadText(scratch.File("stderr.txt"));
        // Gone, the file can only come back from the quit (an autosave is 3,600 frames away).
        std::this_thread::sleep_for(milliseconds(300));
        fs::remove(SavePath());
        game->Signal(signal);
        EXPECT_EQ(game->WaitForExit(kExitLimit), 0) << ReadText(scratch.File("stderr.txt"));
        EXPECT_EQ(BootCount(), 1);
        EXPECT_EQ(ReadText(scratch.File("stderr.txt")).find("error"), std::string::npos)
            << ReadText(scratch.File("stderr.txt"));
    }
}

// An unreadable save beside a backup: the message names the backup and the command that brings it
// back, and that command, run as given, gives a save the next game plays on.
TEST_F(GameProcessTest, AnUnreadableSaveNamesItsBackupAndTheCommandThatRestoresIt) {
    for (int run = 0; run < 2; ++run) {
        ChildProcess game(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder},
                          scratch.File("stderr.txt"));
        ASSERT_EQ(game.WaitForExit(kExitLimit), 0) << ReadText(scratch.File("stderr.txt"));
    }
    ASSERT_TRUE(fs::exists(SavePath() + ".bak"));
    std::ofstream(SavePath(), std::ios::trunc) << "not a save at all, nor sixteen-byte blocks";
    const std::string errors = scratch.File("broken.txt");
    ChildProcess broken(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder}, errors);
    EXPECT_EQ(broken.WaitForExit(kExitLimit), 1);
    const std::string text = ReadText(errors);
    const std::string command = "cp '" + SavePath() + ".bak' '" + SavePath() + "'";
    EXPECT_NE(text.find("the previous save is kept as '" + SavePath() +
                        ".bak': to go back to it, quit and run  " + command),
              std::string::npos)
        << text;
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(BootCount());
}

// Where the file system has no hard links (every link fails here), the backup is a copy: the saves
// succeed and the backup is there and loads.
TEST_F(GameProcessTest, WithoutHardLinksTheBackupIsACopy) {
    ScopedEnvironment environment;
    environment.Set("LD_PRELOAD", HALVORA_NO_HARD_LINKS);
    // The sanitizer runtime need not come first then.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.Set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
    // The stand-in works: ln cannot link either.
    std::ofstream(scratch.File("a")) << "a";
    ASSERT_NE(std::system(("ln '" + scratch.File("a") + "' '" + scratch.File("b") + "' 2>/dev/null").c_str()),
              0);
    for (int run = 0; run < 2; ++run) {
        ChildProcess game(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder},
                          scratch.File("stderr.txt"));
        ASSERT_EQ(game.WaitForExit(kExitLimit), 0) << ReadText(scratch.File("stderr.txt"));
    }
    environment.Unset("LD_PRELOAD");
    ASSERT_TRUE(fs::is_regular_file(SavePath() + ".bak"));
    const std::string copy = scratch.File("restored");
    fs::create_directories(copy);
    fs::copy_file(SavePath() + ".bak", copy + "/data.sav");
    EXPECT_TRUE(BootCount(copy));
    EXPECT_EQ(BootCount(), 2);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

// The save file turned into a folder while the game autosaves (every 60 frames at --dt 1): each
// save from then on fails, naming the backup it cannot make, the backup stays as it was, and the
// failed last save ends the run with status 1.
TEST_F(GameProcessTest, ASaveFileReplacedByAFolderMidRunLeavesTheBackupIntact) {
    const std::string errors = scratch.File("stderr.txt");
    auto game = StartGame({"--dt", "1"}, errors);
    const std::string backup = SavePath() + ".bak";
    for (int i = 0; i < 30'000 && game->running() && !fs::exists(backup); ++i)
        std::this_thread::sleep_for(milliseconds(1));
    ASSERT_TRUE(fs::exists(backup)) << ReadText(errors);
    // A save landing between the removal and the folder puts a file back: then again.
    std::error_code ec;
    for (int i = 0; i < 1000 && !fs::is_directory(SavePath()); ++i) {
        fs::remove(SavePath(), ec);
        fs::create_directory(SavePath(), ec);
    }
    ASSERT_TRUE(fs::is_directory(SavePath()));
    std::ofstream(SavePath() + "/keep") << "the folder is not empty";
    const std::string before = ReadText(backup);
    ASSERT_FALSE(before.empty());
    const std::string says = "cannot keep the previous file as '" + backup + "'";
    for (int i = 0; i < 30'000 && game->running() && ReadText(errors).find(says) == std::string::npos; ++i)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_NE(ReadText(errors).find(says), std::string::npos) << ReadText(errors);
    game->Signal(SIGTERM);
    // The quit's save fails too.
    EXPECT_EQ(game->WaitForExit(kExitLimit), 1) << ReadText(errors);
    EXPECT_NE(ReadText(errors).find("halvora: the game could not be saved: " + says), std::string::npos)
        << ReadText(errors);
    EXPECT_EQ(ReadText(backup), before);
    const std::string copy = scratch.File("restored");
    fs::create_directories(copy);
    fs::copy_file(backup, copy + "/data.sav");
    EXPECT_TRUE(BootCount(copy));
    EXPECT_TRUE(fs::is_directory(SavePath()));
}

// Between rounds the boot count never goes back, and moves on by one at most.
void ExpectProgress(std::optional<int>& last, std::optional<int> found) {
    ASSERT_TRUE(found || !last) << "the save was lost";
    if (last && found) {
        EXPECT_GE(*found, *last);
        EXPECT_LE(*found, *last + 1);
    }
    last = found;
}

TEST_F(GameProcessTest, SigtermAtAnyMomentOfARunThatAutosavesSavesAndQuits) {
    const auto seed = static_cast<unsigned>(EnvNumber("HALVORA_KILL_SEED", std::random_device{}()));
    std::printf("HALVORA_KILL_SEED=%u\n", seed);
    SCOPED_TRACE("HALVORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const long long rounds = EnvNumber("HALVORA_GAME_KILL_COUNT", 12);
    std::optional<int> last;
    int advanced = 0;
    int saves = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string errors = scratch.File("stderr.txt");
        auto game = StartGame({"--dt", "1"}, errors);
        ASSERT_TRUE(game->WaitForFileLock()) << ReadText(errors);
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        game->Signal(SIGTERM);
        ASSERT_EQ(game->WaitForExit(kExitLimit), 0) << ReadText(errors);
        EXPECT_EQ(ReadText(errors).find("error"), std::string::npos) << ReadText(errors);
        EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(SavePath())));
        std::optional<int> found;
        if (fs::exists(SavePath())) found = BootCount();
        advanced += found && last && *found > *last;
        saves += found && (!last || *found > *last);
        ExpectProgress(last, found);
        ExpectBackup(saves);
    }
    std::printf("%lld rounds, %d of them saved a further boot\n", rounds, advanced);
}

TEST_F(GameProcessTest, TwoGamesStartedTogetherOnOneFolderOneRunsAndItsKillLeavesAReadableSave) {
    const auto seed = static_cast<unsigned>(EnvNumber("HALVORA_KILL_SEED", std::random_device{}()));
    std::printf("HALVORA_KILL_SEED=%u\n", seed);
    SCOPED_TRACE("HALVORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed + 1);
    const long long rounds = EnvNumber("HALVORA_GAME_KILL_COUNT", 12);
    std::optional<int> last;
    int saves = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto one = StartGame({"--dt", "1"}, scratch.File("one.txt"));
        auto other = StartGame({"--dt", "1"}, scratch.File("other.txt"));
        // The one refused ends by itself; the one that runs does not.
        std::optional<int> status;
        ChildProcess* runner = nullptr;
        for (int i = 0; i < 3000 && !runner; ++i) {
            if ((status = one->WaitForExit(milliseconds(5))))
                runner = other.get();
            else if ((status = other->WaitForExit(milliseconds(5))))
                runner = one.get();
        }
        ASSERT_NE(runner, nullptr) << "both games ran on one folder";
        EXPECT_EQ(status, 2);
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        EXPECT_TRUE(runner->running())
            << ReadText(scratch.File("one.txt")) << ReadText(scratch.File("other.txt"));
        runner->Kill();
        EXPECT_TRUE(runner->killed());
        std::optional<int> found;
        if (fs::exists(SavePath())) found = BootCount();
        saves += found && (!last || *found > *last);
        ExpectProgress(last, found);
        ExpectBackup(saves);
    }
}

}  // namespace
