// Kills a saver (a process saving in a loop) with SIGKILL at random moments; after every kill the
// file must load through the game's own reader and hold the last round the saver reported as saved,
// or the round it was saving. The next saver goes on in the same folder, so it also loads whatever
// the kill left behind; it starts as the game does and removes the temporary files left, so none of
// a dead saver is found once a saver has loaded. The background savers save as the
// autosave does, through the writer thread: the file holds the last round saved or one queued
// since (or the one being queued). Once two saves have completed, every kill must also leave the
// backup, readable and holding a round no later than the file's.
//
// HALVORA_KILL_COUNT sets the number of kills over all shards (200 by default); HALVORA_KILL_SEED
// replays a run (its seed is printed).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "LogCapture.h"
#include "SaveRig.h"
#include "ScratchDir.h"
#include "rules/GRInventory.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kShards = 4;
// Stands for "no file yet".
constexpr long long kNoFile = -1;
constexpr auto kLineLimit = milliseconds(30'000);

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// The number after "<word> " in the line.
long long NumberOf(const std::string& line, std::string_view word) {
    return std::stoll(line.substr(word.size() + 1));
}

struct Outcomes {
    int duringLoad = 0;      // killed before the saver reported its load
    int lastSaved = 0;       // the file held the last round reported saved
    int inProgress = 0;      // the file held the round being saved at the kill
    int strayTemporary = 0;  // a temporary file was left beside the save
    int backupChecked = 0;   // kills after which the backup was there and read
};

// Temporary files of dead savers left in the folder, all or only those of others than `saver`.
int StrayTemporaryFiles(const std::string& folder, pid_t saver = 0) {
    const std::string own = std::string(".").append(std::to_string(saver)).append(".tmp");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        count += name.starts_with(std::string(zuGame::SaveDataManager::kFileName) + ".") &&
                 name.ends_with(".tmp") && !(saver != 0 && name.ends_with(own));
    }
    return count;
}

void RunKills(int shard, bool background) {
    const long long total = EnvNumber("HALVORA_KILL_COUNT", 200);
    const long long kills = total / kShards + (shard < total % kShards ? 1 : 0);
    const auto seed = static_cast<unsigned>(EnvNumber("HALVORA_KILL_SEED", std::random_device{}()));
    std::printf("shard %d: HALVORA_KILL_SEED=%u\n", shard, seed);
    SCOPED_TRACE("HALVORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed + static_cast<unsigned>(shard));

    ScratchDir scratch;
    const std::string folder = scratch.File("data");
    std::filesystem::create_directories(folder);
    const std::string savePath = folder + "/" + zuGame::SaveDataManager::kFileName;
    const std::string saverErrors = scratch.File("saver-stderr.txt");
    std::vector<std::string> args = {folder};
    if (background) args.emplace_back("background");
    ChildProcess server(HALVORA_KILL_LOOP, args, saverErrors);
    ASSERT_TRUE(server.running());
    LogCapture quiet;
    SaveRig reader(folder);

    const std::string backupCopy = scratch.File("backup");
    std::filesystem::create_directories(backupCopy);
    Outcomes outcomes;
    long long onDisk = kNoFile;
    long long completedSaves = 0;
    // How long a load takes, so that early kills spread over it.
    auto loadTime = microseconds(2'000);
    for (long long kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::size_t first = server.lines().size();
        ASSERT_TRUE(server.Send("g"));
        const auto started = server.WaitForLine("started", first, kLineLimit);
        ASSERT_TRUE(started) << ReadText(saverErrors);
        const auto pid = static_cast<pid_t>(NumberOf(server.lines()[*started], "started"));
        const auto start = std::chrono::steady_clock::now();

        // One kill in four lands during the load (or the new game being written).
        if (random() % 4 == 0) {
            server.CollectFor(
                microseconds(std::uniform_int_distribution<long long>(0, loadTime.count())(random)));
        } else {
            ASSERT_TRUE(server.WaitForLine("loaded", first, kLineLimit)) << ReadText(saverErrors);
            loadTime = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
            server.CollectFor(microseconds(std::uniform_int_distribution<long long>(0, 5'000)(random)));
        }
        ::kill(pid, SIGKILL);
        const auto ended = server.WaitForLine("ended " + std::to_string(pid), first, kLineLimit);
        ASSERT_TRUE(ended);
        ASSERT_EQ(server.lines()[*ended], "ended " + std::to_string(pid) + " -" + std::to_string(SIGKILL))
            << "the saver ended by itself: " << ReadText(saverErrors);

        long long last = onDisk;
        long long queued = onDisk;
        bool loaded = false;
        for (std::size_t i = first; i < *ended; ++i) {
            const std::string& line = server.lines()[i];
            if (line.starts_with("loaded ")) {
                // A new game starts at 0.
                EXPECT_EQ(NumberOf(line, "loaded"), std::max(onDisk, 0LL))
                    << "the saver loaded another state";
                last = NumberOf(line, "loaded");
                loaded = true;
            } else if (line.starts_with("saved ")) {
                last = NumberOf(line, "saved");
                ++completedSaves;
            } else if (line.starts_with("queued ")) {
                queued = NumberOf(line, "queued");
            }
        }
        outcomes.duringLoad += !loaded;

        long long found = kNoFile;
        if (std::filesystem::exists(savePath)) {
            reader.manager().Load();
            ASSERT_FALSE(zuGame::SaveDataManager::loadFailed()) << reader.manager().lastError();
            found = static_cast<long long>(zuGame::GRInventory::mineral());
        }
        ASSERT_TRUE(found >= last && found <= std::max(last, queued) + 1)
            << "the file holds " << found << "; the last round saved was " << last << ", the last queued "
            << queued;
        ++(found == last ? outcomes.lastSaved : outcomes.inProgress);
        if (completedSaves >= 2) {
            const std::string backup = savePath + ".bak";
            ASSERT_TRUE(std::filesystem::is_regular_file(backup))
                << "no backup after " << completedSaves << " completed saves";
            std::filesystem::copy_file(backup, backupCopy + "/" + zuGame::SaveDataManager::kFileName,
                                       std::filesystem::copy_options::overwrite_existing);
            reader.manager().SetDataFolder(backupCopy);
            reader.manager().Load();
            reader.manager().SetDataFolder(folder);
            ASSERT_FALSE(zuGame::SaveDataManager::loadFailed())
                << "the backup: " << reader.manager().lastError();
            EXPECT_LE(static_cast<long long>(zuGame::GRInventory::mineral()), found);
            ++outcomes.backupChecked;
        }
        // A saver that loaded had removed what the savers before it left.
        if (loaded) {
            EXPECT_EQ(StrayTemporaryFiles(folder, pid), 0) << "temporary files of dead savers are left";
        }
        outcomes.strayTemporary = StrayTemporaryFiles(folder);
        onDisk = found;
    }
    std::printf(
        "%sshard %d: %lld kills, %d during the load; the file held the last saved round %d times and a "
        "later one %d times; %d temporary files left; last round on disk %lld; the backup was read "
        "after %d kills\n",
        background ? "background " : "", shard, kills, outcomes.duringLoad, outcomes.lastSaved,
        outcomes.inProgress, outcomes.strayTemporary, onDisk, outcomes.backupChecked);
}

class SaveKillTest : public ::testing::TestWithParam<int> {};

TEST_P(SaveKillTest, EveryKillLeavesTheLastSavedRoundOrTheOneInProgress) {
    RunKills(GetParam(), false);
}

TEST_P(SaveKillTest, EveryKillDuringBackgroundSavesLeavesTheLastSavedRoundOrALaterOne) {
    RunKills(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveKillTest, ::testing::Range(0, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

}  // namespace
