// The `halvora` program's start, headless, as real processes: what it refuses before a game is
// played (a data folder it cannot lock, a read-only one, a second game, an option or a setting
// given twice, an output on the game's own files, a script past its limit, a save key of the wrong
// length or none, a table value no rule can use, a text table cut short, art far too heavy, a window
// without a font), where it saves without HOME, and the quit signals from its first moments, one
// before the program's own start among them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ScratchDir.h"
#include "engine/device/ScopedEnvironment.h"

namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr auto kExitLimit = milliseconds(60'000);

// Whether the process catches `signal` (its handler is installed), from /proc/<pid>/status.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

class GameStartTest : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> StartGame(std::vector<std::string> args = {},
                                            const std::string& name = "game") {
        std::vector<std::string> all = {"--headless", "--data-dir", folder};
        all.insert(all.end(), args.begin(), args.end());
        return std::make_unique<ChildProcess>(HALVORA_PROGRAM, all, Errors(name));
    }
    std::string Errors(const std::string& name) const { return scratch.File(name + ".txt"); }
    // A copy of the assets whose settings and text tables the test may change; the rest are links.
    std::string AssetsCopy() {
        const std::string assets = scratch.File("assets");
        const fs::path source = HALVORA_SOURCE_DIR "/assets";
        fs::create_directories(assets);
        for (const char* linked : {"effects", "skeletons", "sounds", "tables"})
            fs::create_directory_symlink(source / linked, assets + "/" + linked);
        fs::copy(source / "text", assets + "/text");
        fs::copy_file(source / "settings.json", assets + "/settings.json");
        return assets;
    }
    // The checkout's assets with one file (`relative`, at most one folder deep) holding `text`; the
    // rest are links.
    std::string AssetsWith(const std::string& name, const std::string& relative, const std::string& text) {
        const fs::path assets = scratch.File(name);
        const fs::path source = HALVORA_SOURCE_DIR "/assets";
        const fs::path changed(relative);
        const fs::path top = *changed.begin();
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != top)
                fs::create_symlink(entry.path(), assets / entry.path().filename());
        if (changed.has_parent_path()) {
            fs::create_directories(assets / top);
            for (const auto& entry : fs::directory_iterator(source / top))
                if (entry.path().filename() != changed.filename())
                    fs::create_symlink(entry.path(), assets / top / entry.path().filename());
        }
        std::ofstream(assets / changed) << text;
        return assets.string();
    }
    static nlohmann::ordered_json ReadAsset(const std::string& relative) {
        return nlohmann::ordered_json::parse(ReadText(HALVORA_SOURCE_DIR "/assets/" + relative));
    }
    std::string SavePath() const { return folder + "/data.sav"; }

    ScratchDir scratch;
    std::string folder = scratch.File("data");
    std::string lockFile = folder + "/halvora.lock";
};

// A data folder or a lock file the game cannot open or lock is not worked around: the start is
// refused naming it, and once it is mended the next game plays.
TEST_F(GameStartTest, ALockFileThatCannotBeUsedRefusesTheStartNamingIt) {
    std::ofstream(folder) << "a file where the data folder should be";
    auto notAFolder = StartGame({"--frames", "30"}, "file");
    EXPECT_EQ(notAFolder->WaitForExit(kExitLimit), 2);
    EXPECT_NE(ReadText(Errors("file")).find("halvora: the data folder '" + folder + "' cannot be locked"),
              std::string::npos)
        << ReadText(Errors("file"));
    fs::remove(folder);

    const std::string elsewhere = scratch.File("elsewhere");
    std::ofstream(elsewhere) << "";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(lockFile + "/inside"); }},
        {"a link to a file", [&] { fs::create_symlink(elsewhere, lockFile); }},
        {"a dangling link", [&] { fs::create_symlink(elsewhere + "-nowhere", lockFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.plant();
        auto refused = StartGame({"--frames", "30"}, "refused");
        EXPECT_EQ(refused->WaitForExit(kExitLimit), 2);
        const std::string text = ReadText(Errors("refused"));
        EXPECT_NE(text.find("halvora: the data folder '" + folder + "' cannot be locked (" + lockFile + ": "),
                  std::string::npos)
            << text;
        EXPECT_FALSE(fs::exists(SavePath())) << "a refused game wrote a save";
        fs::remove_all(lockFile);
        auto mended = StartGame({"--frames", "30"}, "mended");
        EXPECT_EQ(mended->WaitForExit(kExitLimit), 0) << ReadText(Errors("mended"));
    }
}

// Whatever becomes of the lock file while a game runs, a second game on the folder is refused.
TEST_F(GameStartTest, ASecondGameIsRefusedWhateverBecameOfTheLockFile) {
    const struct {
        const char* name;
        std::function<void()> tamper;
    } cases[] = {
        {"deleted", [&] { fs::remove(lockFile); }},
        {"replaced by a folder",
         [&] {
             fs::remove(lockFile);
             fs::create_directory(lockFile);
         }},
        {"replaced by a new file",
         [&] {
             fs::remove(lockFile);
             std::ofstream(lockFile) << "";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        auto first = StartGame({}, "first");
        ASSERT_TRUE(first->WaitForFileLock()) << ReadText(Errors("first"));
        c.tamper();
        auto second = StartGame({"--frames", "30"}, "second");
        EXPECT_EQ(second->WaitForExit(kExitLimit), 2);
        EXPECT_NE(
            ReadText(Errors("second")).find("the data folder '" + folder + "' is in use by another game"),
            std::string::npos)
            << ReadText(Errors("second"));
        EXPECT_TRUE(first->running());
        first->Signal(SIGTERM);
        EXPECT_EQ(first->WaitForExit(kExitLimit), 0) << ReadText(Errors("first"));
    }
}

// Refused before a game is played (no save is written), with status 2 and the culprit named.
TEST_F(GameStartTest, AnOptionOrSettingGivenTwiceOrASaveKeyOfTheWrongLengthIsRefused) {
    const std::string assets = AssetsCopy();
    std::string settings = ReadText(assets + "/settings.json");
    settings.replace(settings.find("{"), 1, "{\n  \"adOutcome\": \"skipped\",");
    std::ofstream(assets + "/twice.json") << settings;
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* variable;
        const char* value;
        std::string says;
    } cases[] = {
        {"an option twice",
         {"--frames", "5", "--frames", "7"},
         nullptr,
         nullptr,
         "halvora: --frames is given more than once"},
        {"a setting twice",
         {"--frames", "30", "--assets", assets + "-twice"},
         nullptr,
         nullptr,
         "\"adOutcome\" is given more than once"},
        {"a short save key",
         {"--frames", "30"},
         "HALVORA_SAVE_KEY",
         "short",
         "HALVORA_SAVE_KEY (setting \"saveKey\") must be a text of exactly 16 bytes"},
        {"a long save IV",
         {"--frames", "30"},
         "HALVORA_SAVE_IV",
         "0123456789abcdef0",
         "HALVORA_SAVE_IV (setting \"saveIv\") must be a text of exactly 16 bytes"},
    };
    // The assets with the repeated key: the rest as they are.
    fs::create_directories(assets + "-twice");
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "settings.json" && entry.path().filename() != "twice.json")
            fs::create_directory_symlink(entry.path(), assets + "-twice/" + entry.path().filename().string());
    fs::copy_file(assets + "/twice.json", assets + "-twice/settings.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment;
        if (c.variable) environment.Set(c.variable, c.value);
        auto game = StartGame(c.args);
        EXPECT_EQ(game->WaitForExit(kExitLimit), 2);
        EXPECT_NE(ReadText(Errors("game")).find(c.says), std::string::npos) << ReadText(Errors("game"));
        EXPECT_FALSE(fs::exists(SavePath()));
    }
}

// An output that would replace a file the game keeps (the save, its backup, the lock file), however
// its path reaches it, or both outputs on one file, and an input script no run could use (endless, or
// far past any script's size) are refused before a game is played: status 2, the option or the
// file named, and the save and its backup as they were.
TEST_F(GameStartTest, AnOutputOnTheGamesOwnFilesOrAScriptPastItsLimitIsRefusedBeforeThePlay) {
    for (int run = 0; run < 2; ++run) {
        auto game = StartGame({"--frames", "30"});
        ASSERT_EQ(game->WaitForExit(kExitLimit), 0) << ReadText(Errors("game"));
    }
    const std::string backupPath = SavePath() + ".bak";
    const std::string save = ReadText(SavePath()), backup = ReadText(backupPath);
    const std::string linked = scratch.File("linked.json"), hard = scratch.File("hard.png");
    fs::create_symlink(backupPath, linked);
    fs::create_hard_link(SavePath(), hard);
    const std::string huge = scratch.File("huge.txt");
    std::ofstream(huge).close();
    fs::resize_file(huge, 3ull << 30);
    const std::string isSave = "' is the data folder's save '" + SavePath() + "': name another file";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"the save", {"--screenshot", SavePath()}, "halvora: --screenshot '" + SavePath() + isSave},
        {"the backup", {"--dump-state", backupPath}, "is the data folder's backup '" + backupPath + "'"},
        {"the lock file", {"--screenshot", lockFile}, "is the data folder's lock file '" + lockFile + "'"},
        {"the save by another path",
         {"--dump-state", folder + "/../data/./data.sav"},
         "--dump-state '" + folder + "/../data/./data.sav" + isSave},
        {"a link to the backup", {"--dump-state", linked}, "is the data folder's backup"},
        {"a hard link to the save", {"--screenshot", hard}, "--screenshot '" + hard + isSave},
        {"both outputs one file",
         {"--dump-state", hard + ".json", "--screenshot", scratch.File("./hard.png.json")},
         "--dump-state and --screenshot name the same file '" + scratch.File("./hard.png.json") + "'"},
        {"an endless script", {"--script", "/dev/zero"}, "halvora: /dev/zero: is a character device"},
        {"a script of 3 GiB",
         {"--script", huge},
         "halvora: " + huge + ": holds 3221225472 bytes, more than the 16777216 an input script may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--frames", "30"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto game = StartGame(args, "refused");
        EXPECT_EQ(game->WaitForExit(kExitLimit), 2);
        EXPECT_NE(ReadText(Errors("refused")).find(c.says), std::string::npos) << ReadText(Errors("refused"));
        EXPECT_EQ(ReadText(SavePath()), save);
        EXPECT_EQ(ReadText(backupPath), backup);
        EXPECT_FALSE(fs::exists(hard + ".json"));
    }
}

// A data folder on a read-only file system, or in or without write permission, is refused naming
// the real reason, not the missing lock file or folder that follows from it. The file system is
// mounted read-only in a namespace of the game's own (skipped where namespaces cannot be made);
// the permissions are obeyed by a user other than root (as root the game runs as nobody).
TEST_F(GameStartTest, AReadOnlyDataFolderIsRefusedNamingWhyItCannotBeWritten) {
    const std::string readOnly = scratch.File("read-only");
    fs::create_directories(readOnly);
    const std::string mount = "mount -t tmpfs -o ro none \"$0\"";
    const bool namespaces =
        std::system(("unshare -rm sh -c '" + mount + "' '" + readOnly + "' 2>/dev/null").c_str()) == 0;
    const std::string closed = scratch.File("closed");
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Only the game's own run needs to reach the folder as nobody.
    fs::permissions(scratch.path(), fs::perms::others_exec, fs::perm_options::add);
    const std::vector<std::string> asNobody =
        geteuid() == 0
            ? std::vector<std::string>{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
            : std::vector<std::string>{};
    // As root, nobody must be able to run the program at all (a checkout in a closed home cannot).
    bool permissions = true;
    if (!asNobody.empty()) {
        const std::string open = scratch.File("open");
        fs::create_directories(open);
        fs::permissions(open, fs::perms::all);
        std::vector<std::string> probe = asNobody;
        for (const std::string& arg :
             {std::string(HALVORA_PROGRAM), std::string("--headless"), std::string("--frames"),
              std::string("0"), std::string("--data-dir"), open})
            probe.push_back(arg);
        ChildProcess game("/usr/bin/env", probe, Errors("probe"));
        permissions = game.WaitForExit(kExitLimit) == 0;
    }
    const std::string erofs = std::strerror(EROFS), eacces = std::strerror(EACCES);
    const struct {
        const char* name;
        bool mounted;
        std::string dataDir;
        std::string says;
    } cases[] = {
        {"a read-only file system", true, readOnly, readOnly + "/halvora.lock: " + erofs},
        {"a folder to make on one", true, readOnly + "/data", readOnly + "/data: " + erofs},
        {"a folder without write permission", false, closed, closed + "/halvora.lock: " + eacces},
        {"a folder to make in one", false, closed + "/data", closed + "/data: " + eacces},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mounted && !namespaces) {
            std::cout << "no mount namespace can be made here: '" << c.name << "' is not tried\n";
            continue;
        }
        if (!c.mounted && !permissions) {
            std::cout << "nobody cannot run the program from its folder: '" << c.name << "' is not tried\n";
            continue;
        }
        std::vector<std::string> args;
        if (c.mounted) args = {"unshare", "-rm", "sh", "-c", mount + " && exec \"$@\"", readOnly};
        if (!c.mounted) args = asNobody;
        for (const std::string& arg :
             {std::string(HALVORA_PROGRAM), std::string("--headless"), std::string("--frames"),
              std::string("30"), std::string("--data-dir"), c.dataDir})
            args.push_back(arg);
        ChildProcess game("/usr/bin/env", args, Errors("read-only"));
        EXPECT_EQ(game.WaitForExit(kExitLimit), 2);
        EXPECT_NE(ReadText(Errors("read-only"))
                      .find("halvora: the data folder '" + c.dataDir + "' cannot be locked (" + c.says + ")"),
                  std::string::npos)
            << ReadText(Errors("read-only"));
    }
}

// An asset file of a copy of the assets replaced by `text`, and how the start ends: its status and a
// line of its log.
struct AlteredAsset {
    const char* name;
    const char* file;
    std::string text;
    int status;
    std::string says;
};

// A table value no rule can use, a constant the rules read left out, or a save key or IV that is null
// or left out (every save of the session would fail) stops the start before a game is played.
TEST_F(GameStartTest, ATableValueNoRuleCanUseOrAMissingSaveKeyIsRefused) {
    const auto common = [](const std::function<void(nlohmann::ordered_json&)>& change) {
        auto json = ReadAsset("tables/GDCommon.json");
        change(json);
        return json.dump(2);
    };
    const auto settings = [](const std::function<void(nlohmann::ordered_json&)>& change) {
        auto json = ReadAsset("settings.json");
        change(json);
        return json.dump(2);
    };
    const AlteredAsset cases[] = {
        {"the boss time left out", "tables/GDCommon.json", common([](auto& j) {
             for (std::size_t i = 0; i < j.size(); ++i)
                 if (j[i]["Name"] == "BossBattleSecond") j.erase(i);
         }),
         1, "no record for BossBattleSecond, which the rules read"},
        {"a boss time of 0", "tables/GDCommon.json", common([](auto& j) {
             for (auto& r : j)
                 if (r["Name"] == "BossBattleSecond") r["Value"] = 0;
         }),
         1, "GDCommon.json: row 20, key \"Value\": BossBattleSecond is 0; it must be a whole number from 1"},
        {"a null save key", "settings.json", settings([](auto& j) { j["saveKey"] = nullptr; }), 2,
         "\"saveKey\" must be a text of exactly 16 bytes, not null"},
        {"no save IV", "settings.json", settings([](auto& j) { j.erase("saveIv"); }), 2,
         "\"saveIv\" must be a text of exactly 16 bytes, not left out"},
    };
    ScopedEnvironment environment;
    environment.Unset("HALVORA_SAVE_KEY");
    environment.Unset("HALVORA_SAVE_IV");
    const std::string key = ReadAsset("settings.json")["saveKey"];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string assets = AssetsWith(c.name, c.file, c.text);
        auto game = StartGame({"--frames", "30", "--assets", assets}, "refused");
        EXPECT_EQ(game->WaitForExit(kExitLimit), c.status);
        const std::string text = ReadText(Errors("refused"));
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find(key), std::string::npos) << "the key was shown";
        EXPECT_FALSE(fs::exists(SavePath()));
    }
}

// Art far heavier than any real one is refused at start (a skeleton's polygon, an effect's burst),
// or an icon falls back to its placeholder, instead of stalling the start or a frame.
TEST_F(GameStartTest, HeavyAssetsAreRefusedOrFallBackInsteadOfStalling) {
    std::string path = "M0 0";
    for (int i = 0; i < 400'000; ++i)
        path += " L" + std::to_string(i % 64) + " " + std::to_string(i * 7 % 64);
    const std::string icon =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<path fill="#f00" d=")" +
        path + R"(Z"/></svg>)";
    auto skeleton = ReadAsset("skeletons/enemy_001.json");
    auto& points = skeleton["shapes"][0]["points"];
    points = nlohmann::ordered_json::array();
    for (int i = 0; i < 100'000; ++i) {
        const double a = 2 * 3.14159265358979 * i / 100'000;
        points.push_back({std::cos(a), std::sin(a)});
    }
    auto effects = ReadAsset("effects/particles.json");
    effects["vfx_enemy_dead"]["bursts"][0]["count"] = 1e9;
    const AlteredAsset cases[] = {
        {"an icon of 400,000 points", "icons/img_icon_mineral.svg", icon, 0,
         "img_icon_mineral.svg' cannot be read (it holds 800012 numbers; an icon holds at most 20000); a "
         "placeholder is drawn"},
        {"a polygon of 100,000 points", "skeletons/enemy_001.json", skeleton.dump(), 1,
         "enemy_001.json: shapes[0].points holds 100000 points; a polygon holds at most 1000"},
        {"a burst of a billion particles", "effects/particles.json", effects.dump(), 1,
         "particles.json: vfx_enemy_dead.bursts[0].count must be a whole number from 0 to 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string assets = AssetsWith(c.name, c.file, c.text);
        // The last frame alone is drawn: one where the battle's counters show.
        auto game = StartGame(
            {"--frames", "2400", "--assets", assets, "--screenshot", scratch.File("shot.png")}, "heavy");
        EXPECT_EQ(game->WaitForExit(kExitLimit), c.status) << "not ended within the time limit";
        const std::string text = ReadText(Errors("heavy"));
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

// Without any font a window would show no text: refused, naming both font settings. Headless, where
// no one reads it, the game goes on.
TEST_F(GameStartTest, AWindowWithoutAnyFontIsRefusedAndAHeadlessRunGoesOn) {
    ScopedEnvironment environment;
    environment.Set("HALVORA_LATIN_FONT_PATH", scratch.File("no-latin.ttf"));
    environment.Set("HALVORA_CJK_FONT_PATH", scratch.File("no-cjk.ttc"));
    auto headless = StartGame({"--frames", "30"}, "headless");
    EXPECT_EQ(headless->WaitForExit(kExitLimit), 0) << ReadText(Errors("headless"));

    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the window";
    environment.Set("SDL_AUDIODRIVER", "dummy");
    ChildProcess window(HALVORA_PROGRAM, {"--data-dir", folder, "--frames", "30"}, Errors("window"));
    EXPECT_EQ(window.WaitForExit(kExitLimit), 1);
    const std::string text = ReadText(Errors("window"));
    EXPECT_NE(text.find("halvora: no font can be opened: neither latinFontPath '" +
                        scratch.File("no-latin.ttf") + "' (HALVORA_LATIN_FONT_PATH) nor cjkFontPath '" +
                        scratch.File("no-cjk.ttc") + "' (HALVORA_CJK_FONT_PATH)"),
              std::string::npos)
        << text;
}

// A table cut inside a row stops the start naming its file and line; one cut between rows parses,
// and its missing keys show as the key itself, each reported once.
TEST_F(GameStartTest, ATextTableCutShortStopsTheStartAndOneShortOfRowsFallsBack) {
    const std::string assets = AssetsCopy();
    const std::string table = assets + "/text/en.tsv";
    const std::string text = ReadText(table);
    ScopedEnvironment environment;
    environment.Set("HALVORA_SYSTEM_LANGUAGE", "en");

    const std::size_t rowEnd = text.find('\n', text.size() / 2);
    std::ofstream(table, std::ios::trunc) << text.substr(0, rowEnd + 8);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + rowEnd + 1, '\n')) + 1;
    auto cut = StartGame({"--frames", "30", "--assets", assets}, "cut");
    EXPECT_EQ(cut->WaitForExit(kExitLimit), 1);
    EXPECT_NE(
        ReadText(Errors("cut"))
            .find("text table " + table + ": line " + std::to_string(line) + " ends without a line feed"),
        std::string::npos)
        << ReadText(Errors("cut"));
    EXPECT_FALSE(fs::exists(SavePath()));

    // Only the first rows: the system-error text is kept, the labels further down are not.
    const std::size_t fewRows = text.find('\n', text.size() / 20);
    std::ofstream(table, std::ios::trunc) << text.substr(0, fewRows + 1);
    auto shortOfRows = StartGame({"--frames", "300", "--assets", assets}, "short");
    EXPECT_EQ(shortOfRows->WaitForExit(kExitLimit), 0) << ReadText(Errors("short"));
    const std::string log = ReadText(Errors("short"));
    std::istringstream lines(log);
    std::set<std::string> reported;
    for (std::string l; std::getline(lines, l);) {
        const std::size_t at = l.find("text 'TL_");
        if (at == std::string::npos) continue;
        EXPECT_NE(l.find("' is missing in en; the key is shown"), std::string::npos) << l;
        EXPECT_TRUE(reported.insert(l.substr(at)).second) << "reported twice: " << l;
    }
    EXPECT_FALSE(reported.empty()) << log;
}

// With nothing naming the data folder, not even HOME, the game saves in "halvora-data" of the
// current folder and says so at start.
TEST_F(GameStartTest, WithoutHomeTheStartNamesTheFolderTheGameIsSavedIn) {
    ScopedEnvironment environment;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "HALVORA_DATA_DIR"}) environment.Unset(name);
    const std::string current = scratch.File("current");
    fs::create_directories(current);
    ChildProcess game("/bin/sh",
                      {"-c", "cd \"$0\" && exec \"$1\" --headless --frames 30", current, HALVORA_PROGRAM},
                      Errors("homeless"));
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << ReadText(Errors("homeless"));
    EXPECT_NE(ReadText(Errors("homeless"))
                  .find("neither HALVORA_DATA_DIR, XDG_DATA_HOME nor HOME is set: the game is saved in '" +
                        current + "/halvora-data'"),
              std::string::npos)
        << ReadText(Errors("homeless"));
    EXPECT_TRUE(fs::is_regular_file(current + "/halvora-data/data.sav"));
}

// A quit signal before the program's own start (sent from a preloaded library's initialiser, before
// any of the program's initialisers and main) ends the run as one later does, with status 0; the
// game has not read its save then, so it writes none: a new folder gets none, a save and its backup
// stay as they were.
TEST_F(GameStartTest, AQuitSignalBeforeTheProgramsOwnStartEndsTheRunCleanlyWritingNoSave) {
    ScopedEnvironment environment;
    environment.Set("LD_PRELOAD", HALVORA_QUIT_AT_LOAD);
    // The sanitizer runtime need not come first then.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.Set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
    auto fresh = StartGame({"--frames", "30"}, "fresh");
    EXPECT_EQ(fresh->WaitForExit(kExitLimit), 0) << ReadText(Errors("fresh"));
    EXPECT_NE(ReadText(Errors("fresh")).find("signal 15 received before the game started"), std::string::npos)
        << ReadText(Errors("fresh"));
    EXPECT_FALSE(fs::exists(SavePath()));

    environment.Unset("LD_PRELOAD");
    auto played = StartGame({"--frames", "30"}, "played");
    ASSERT_EQ(played->WaitForExit(kExitLimit), 0) << ReadText(Errors("played"));
    const std::string save = ReadText(SavePath()), backup = ReadText(SavePath() + ".bak");
    ASSERT_FALSE(save.empty() || backup.empty());
    environment.Set("LD_PRELOAD", HALVORA_QUIT_AT_LOAD);
    auto again = StartGame({"--frames", "30"}, "again");
    EXPECT_EQ(again->WaitForExit(kExitLimit), 0) << ReadText(Errors("again"));
    EXPECT_EQ(ReadText(SavePath()), save);
    EXPECT_EQ(ReadText(SavePath() + ".bak"), backup);
}

// From its first moments the game quits on a quit signal as on the window's close (status 0); a
// signal its parent ignores stays ignored.
TEST_F(GameStartTest, AQuitSignalFromTheFirstMomentsEndsTheRunCleanlyAndAnIgnoredOneStaysIgnored) {
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto game = StartGame({}, "early");
        bool caught = false;
        for (int i = 0; i < 100'000 && game->running() && !(caught = Catches(game->pid(), SIGTERM)); ++i)
            std::this_thread::yield();
        ASSERT_TRUE(caught) << ReadText(Errors("early"));
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<int>(0, 40)(random)));
        game->Signal(round % 2 ? SIGINT : SIGTERM);
        EXPECT_EQ(game->WaitForExit(kExitLimit), 0) << ReadText(Errors("early"));
    }

    // As nohup starts it: SIGHUP ignored.
    ChildProcess ignoring(
        "/bin/sh",
        {"-c", "trap '' HUP; exec \"$0\" \"$@\"", HALVORA_PROGRAM, "--headless", "--data-dir", folder},
        Errors("ignoring"));
    ASSERT_TRUE(ignoring.WaitForFileLock()) << ReadText(Errors("ignoring"));
    EXPECT_FALSE(Catches(ignoring.pid(), SIGHUP));
    ignoring.Signal(SIGHUP);
    EXPECT_FALSE(ignoring.WaitForExit(milliseconds(500))) << "the ignored SIGHUP ended the run";
    ignoring.Signal(SIGTERM);
    EXPECT_EQ(ignoring.WaitForExit(kExitLimit), 0) << ReadText(Errors("ignoring"));
}

}  // namespace
