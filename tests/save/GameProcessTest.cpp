// The `halvora` program itself, headless, as separate processes on one data folder: the second
// game on a folder refuses to start, a game whose folder is moved keeps saving into it, quit
// signals save, a failed last save ends the run non-zero and leaves the backup, a save it cannot
// play on (unreadable, missing beside its backup, too large, a link) names the command that
// restores it once the backup reads, an output that cannot be written whole fails the run and
// leaves no part, saved values out of range or repeated load in range;
// and the kill rounds: SIGTERM at random moments of a run that autosaves every 60 frames (--dt 1),
// so that many land while its writer thread writes, and two games started together on one folder,
// the one that runs killed at a random moment.
//
// HALVORA_GAME_KILL_COUNT sets the rounds of each kill test (12 by default); HALVORA_KILL_SEED
// replays a run (its seed is printed).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "LogCapture.h"
#include "SaveReaderInputs.h"
#include "SaveRig.h"
#include "ScratchDir.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/ScopedEnvironment.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SaveDataSerializer.h"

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

// The running game's folder renamed, deleted, or its link pointed elsewhere: the game never makes a
// folder again at the old path, a game started there plays on a folder of its own, and the first
// game's saves (every 60 frames at --dt 1, and the quit's) never reach it. Renamed or re-pointed,
// the first game goes on saving into the folder it locked; deleted, its saves fail and its run ends
// with status 1.
TEST_F(GameProcessTest, AGameWhoseFolderIsMovedKeepsSavingIntoItAndNeverMakesItAgain) {
    const std::string moved = scratch.File("moved");
    const std::string real = scratch.File("real");
    const std::string other = scratch.File("other");
    const struct {
        const char* name;
        bool throughLink;
        std::function<void()> tamper;
        // Where the first game's save is afterwards; empty: nowhere (the folder is gone).
        std::string keptIn;
    } cases[] = {
        {"renamed", false, [&] { fs::rename(folder, moved); }, moved},
        {"deleted", false, [&] { fs::remove_all(folder); }, ""},
        {"its link re-pointed", true,
         [&] {
             fs::remove(folder);
             fs::create_directories(other);
             fs::create_directory_symlink(other, folder);
         },
         real},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : {folder, moved, real, other}) fs::remove_all(path);
        if (c.throughLink) {
            fs::create_directories(real);
            fs::create_directory_symlink(real, folder);
        }
        const std::string errors = scratch.File("first.txt");
        auto first = StartGame({"--dt", "1"}, errors);
        ASSERT_TRUE(WaitForSave(*first)) << ReadText(errors);
        c.tamper();
        // Some autosaves later the old path is still as the tamper left it.
        std::this_thread::sleep_for(milliseconds(500));
        EXPECT_EQ(fs::exists(SavePath()), false) << "the running game made its folder again";

        const std::string secondErrors = scratch.File("second.txt");
        auto second = StartGame({"--frames", "100"}, secondErrors);
        EXPECT_EQ(second->WaitForExit(kExitLimit), 0) << ReadText(secondErrors);
        const std::string secondSave = ReadText(SavePath());
        ASSERT_FALSE(secondSave.empty());
        std::this_thread::sleep_for(milliseconds(300));
        first->Signal(SIGTERM);
        EXPECT_EQ(first->WaitForExit(kExitLimit), c.keptIn.empty() ? 1 : 0) << ReadText(errors);
        EXPECT_EQ(ReadText(SavePath()), secondSave) << "the first game wrote into the second's folder";
        if (c.keptIn.empty()) {
            EXPECT_NE(ReadText(errors).find("halvora: the game could not be saved: the folder '" + folder +
                                            "' was deleted"),
                      std::string::npos)
                << ReadText(errors);
        } else {
            EXPECT_TRUE(BootCount(c.keptIn)) << "the first game's save is not in the folder it locked";
        }
    }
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

// A save the game cannot play on beside a backup (unreadable, missing, larger than any save): the
// start is refused naming the backup and the command that brings it back, neither file is touched,
// and that command, run as given, gives a save the next game plays on. A save that is a symbolic
// link is refused naming its target and the command that puts a copy of it in the link's place, or,
// when the target is no save (a link to /dev/zero), what it is and the backup's command, one that
// replaces the link. A backup that is no save either is named with the reason, and no command is
// offered.
TEST_F(GameProcessTest, ASaveItCannotPlayOnRefusesTheStartNamingTheCommandThatRestoresIt) {
    const std::string save = SavePath(), backup = save + ".bak";
    const std::string restore = "cp '" + backup + "' '" + save + "'";
    const std::string offer =
        "the previous save is kept as '" + backup + "': to go back to it, quit and run  ";
    const std::string target = scratch.File("elsewhere.sav");
    const auto spoilBackup = [&] { std::ofstream(backup, std::ios::trunc) << "not a save either"; };
    const std::string backupUnread =
        "; the previous save '" + backup + "' cannot be read: cipher text of 17 bytes is not a whole number";
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::string says;
        // Empty: none may be offered.
        std::string command;
    } cases[] = {
        {"unreadable",
         [&] { std::ofstream(SavePath(), std::ios::trunc) << "not a save at all, nor sixteen-byte blocks"; },
         offer + restore, restore},
        {"missing", [&] { fs::remove(SavePath()); },
         "'" + save + "' is missing, but '" + backup + "' is there; " + offer + restore, restore},
        {"larger than any save", [&] { fs::resize_file(SavePath(), 17u << 20); },
         "is 17825792 bytes, more than 16777216; " + offer + restore, restore},
        {"a symbolic link",
         [&] {
             fs::rename(SavePath(), target);
             fs::create_symlink(target, SavePath());
         },
         "'" + save + "' is a symbolic link to '" + target + "'",
         "cp --remove-destination '" + target + "' '" + save + "'"},
        {"a symbolic link to /dev/zero",
         [&] {
             fs::remove(SavePath());
             fs::create_symlink("/dev/zero", SavePath());
         },
         "'" + save +
             "' is a symbolic link to '/dev/zero', and the game keeps its save only as a plain file of "
             "its data folder; what it leads to is no save the game can read: '/dev/zero' is not a file; " +
             offer,
         "cp --remove-destination '" + backup + "' '" + save + "'"},
        {"missing, the backup unreadable",
         [&] {
             fs::remove(SavePath());
             spoilBackup();
         },
         "'" + save + "' is missing, but '" + backup + "' is there" + backupUnread, ""},
        {"unreadable, the backup too",
         [&] {
             std::ofstream(SavePath(), std::ios::trunc) << "not a save at all";
             spoilBackup();
         },
         backupUnread, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        for (int run = 0; run < 2; ++run) {
            ChildProcess game(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder},
                              scratch.File("stderr.txt"));
            ASSERT_EQ(game.WaitForExit(kExitLimit), 0) << ReadText(scratch.File("stderr.txt"));
        }
        ASSERT_TRUE(fs::exists(backup));
        c.spoil();
        const std::string backupBefore = ReadText(backup);
        const auto saveBefore = fs::symlink_status(SavePath()).type();
        const std::string errors = scratch.File("broken.txt");
        ChildProcess broken(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder}, errors);
        EXPECT_EQ(broken.WaitForExit(kExitLimit), 1);
        const std::string text = ReadText(errors);
        EXPECT_NE(text.find("the save file cannot be read: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(ReadText(backup), backupBefore);
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), saveBefore);
        if (c.command.empty()) {
            EXPECT_EQ(text.find("quit and run"), std::string::npos) << text;
            continue;
        }
        EXPECT_NE(text.find(c.command), std::string::npos) << text;
        ASSERT_EQ(std::system(c.command.c_str()), 0);
        EXPECT_TRUE(BootCount());
    }
}

// An output that cannot be written whole (a full device; a disk that fills up, here the file size
// limit the game runs under) ends the run with status 1 naming the file and the reason, leaves
// nothing half-written and what was there before as it was; the game is saved all the same.
TEST_F(GameProcessTest, AnOutputThatCannotBeWrittenWholeFailsTheRunAndLeavesNoPart) {
    const std::string picture = scratch.File("shot.png"), state = scratch.File("state.json");
    const std::string noSpace = std::strerror(ENOSPC), tooLarge = std::strerror(EFBIG);
    const struct {
        const char* name;
        std::string option;
        std::string path;
        // Under the file size limit (a new game's save is 3.5 KB, its picture 10 KB, its state 25 KB).
        bool limited;
        std::string says;
        // Said after it: the temporary file is named by the game's process id.
        std::string reason;
    } cases[] = {
        {"a picture on a full device", "--screenshot", "/dev/full", false,
         "halvora: the screenshot '/dev/full' could not be written: cannot write '/dev/full': ", noSpace},
        {"a state on a full device", "--dump-state", "/dev/full", false,
         "halvora: cannot write the state to '/dev/full': cannot write '/dev/full': ", noSpace},
        {"a picture on a full disk", "--screenshot", picture, true,
         "halvora: the screenshot '" + picture + "' could not be written: cannot write '" + picture + ".",
         ".tmp': " + tooLarge},
        {"a state on a full disk", "--dump-state", state, true,
         "halvora: cannot write the state to '" + state + "': cannot write '" + state + ".",
         ".tmp': " + tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        for (const std::string& file : {picture, state}) std::ofstream(file) << "what was there";
        std::vector<std::string> args = {"-c", "trap '' XFSZ && exec \"$@\"", "sh"};
        if (c.limited) args.insert(args.end(), {"prlimit", "--fsize=8192", "--"});
        for (const std::string& arg :
             {std::string(HALVORA_PROGRAM), std::string("--headless"), std::string("--frames"),
              std::string("60"), std::string("--data-dir"), folder, c.option, c.path})
            args.push_back(arg);
        ChildProcess game("/bin/sh", args, scratch.File("stderr.txt"));
        EXPECT_EQ(game.WaitForExit(kExitLimit), 1);
        const std::string text = ReadText(scratch.File("stderr.txt"));
        const std::size_t at = text.find(c.says);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_NE(text.find(c.reason, at + c.says.size()), std::string::npos) << text;
        for (const std::string& file : {picture, state}) EXPECT_EQ(ReadText(file), "what was there");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.path())) ++files;
        EXPECT_EQ(files, 4u) << "a part was left beside the outputs";
        EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
        EXPECT_EQ(BootCount(), 1);
    }
}

// Saved values that would stall the game (a module's effect value far outside its row's, which
// turns every hit into a heal) or count twice (an entry repeated in the joined crew, the bond
// ranking, the captain skills or the built hyper cores) load in range with a warning naming record
// and field, and the game's save holds them so.
TEST_F(GameProcessTest, SavedValuesOutOfTheirRowsOrRepeatedLoadInRangeWithAWarningEach) {
    using Graph = zuGame::SaveDataManager::SaveDatas;
    using zuGame::CrewNameDef;
    using zuGame::HyperCoreTypeDef;
    const auto crewA = CrewNameDef::crew_001;
    const auto crewB = CrewNameDef::crew_002;
    const auto core = HyperCoreTypeDef::HyperCore_001;
    const auto firstSkill = zuGame::CaptainSkillEffectDef::CS_StarStorm;
    const struct {
        const char* warning;
        std::function<void(Graph&)> craft;
        std::function<void(const Graph&)> check;
    } cases[] = {
        {"save record SDCaptainModule, field m_moduleBlasterList[1].m_effectValue: -1e+06 is outside",
         [](Graph& g) {
             auto& module = g.sdCaptainModule.m_moduleBlasterList->emplace_back(
                 zuGame::CaptainModuleNameDef::Blaster_001, false, false, false);
             module.m_effectValue = -1e6;
         },
         [](const Graph& g) {
             EXPECT_EQ(g.sdCaptainModule.m_moduleBlasterList->at(1).m_effectValue,
                       zuGame::GRCaptainModule::CreateModule(zuGame::CaptainModuleNameDef::Blaster_001, 1)
                           ->effectValue);
         }},
        {"save record SDCrew, field m_joinedCrewList: member 1 is unknown, repeated or at level 0; dropped",
         [&](Graph& g) {
             (*g.sdCrew.m_crewDatas)[0].m_level = 1;
             (*g.sdCrew.m_crewDatas)[1].m_level = 1;
             *g.sdCrew.m_joinedCrewList = {crewA, crewA, crewB};
         },
         [&](const Graph& g) {
             EXPECT_EQ(*g.sdCrew.m_joinedCrewList, (std::vector{crewA, crewB}));
         }},
        {"save record SDCrew, field m_crewMemoryOrders[1]: member 1 is repeated; dropped",
         [&](Graph& g) {
             auto& orders = *g.sdCrew.m_crewMemoryOrders;
             orders[0] = orders[1] = crewA;
             orders[2] = crewB;
         },
         [&](const Graph& g) {
             const auto& orders = *g.sdCrew.m_crewMemoryOrders;
             EXPECT_EQ(std::count(orders.begin(), orders.end(), crewA), 1);
             EXPECT_EQ(std::count(orders.begin(), orders.end(), crewB), 1);
         }},
        {"save record SDCaptainSkill, field m_captainSkillDatas[1].m_skillType: skill 1 is repeated; dropped",
         [&](Graph& g) {
             auto& skills = *g.sdCaptainSkill.m_captainSkillDatas;
             skills[1].m_skillType = firstSkill;
             skills[1].m_level = 1;
         },
         [](const Graph& g) {
             const auto& second = (*g.sdCaptainSkill.m_captainSkillDatas)[1];
             EXPECT_EQ(second.m_skillType, zuGame::CaptainSkillEffectDef::CS_InnFighter);
             EXPECT_EQ(second.m_level, 0);
         }},
        {"save record SDHyperCore, field m_hyperCoreList: core 1 is not built or repeated; dropped",
         [&](Graph& g) {
             (*g.sdHyperCore.m_hyperCoreDatas)[0].m_level = 1;
             *g.sdHyperCore.m_hyperCoreList = {core, core};
         },
         [&](const Graph& g) { EXPECT_EQ(*g.sdHyperCore.m_hyperCoreList, std::vector{core}); }},
    };
    ChildProcess fresh(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder},
                       scratch.File("stderr.txt"));
    ASSERT_EQ(fresh.WaitForExit(kExitLimit), 0) << ReadText(scratch.File("stderr.txt"));
    std::vector<std::uint8_t> crafted;
    {
        LogCapture quiet;
        SaveRig rig(folder);
        rig.manager().Load();
        ASSERT_FALSE(zuGame::SaveDataManager::loadFailed()) << rig.manager().lastError();
        for (const auto& c : cases) c.craft(rig.manager().saveDatas());
        crafted = savetest::SaveFileFor(savetest::InputMode::Plain,
                                        zuGame::SaveDataSerializer::Write(rig.manager().saveDatas()));
    }
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(SavePath(), crafted, error)) << error;

    const std::string errors = scratch.File("crafted.txt");
    ChildProcess game(HALVORA_PROGRAM, {"--headless", "--frames", "30", "--data-dir", folder}, errors);
    ASSERT_EQ(game.WaitForExit(kExitLimit), 0) << ReadText(errors);
    LogCapture quiet;
    SaveRig rig(folder);
    rig.manager().Load();
    ASSERT_FALSE(zuGame::SaveDataManager::loadFailed()) << rig.manager().lastError();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        EXPECT_NE(ReadText(errors).find(c.warning), std::string::npos) << ReadText(errors);
        c.check(rig.manager().saveDatas());
    }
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
