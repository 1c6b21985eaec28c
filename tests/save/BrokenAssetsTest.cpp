// Asset files of shapes nobody writes by hand, as a damaged disk, a bad download or a modder leaves
// them, given to the `halvora` program headless on a copy of the assets: JSON nested a hundred
// thousand levels deep, a FIFO, a link to /dev/zero, a file past its size, a table key given twice,
// each in one of the readers (tables, texts, skeletons, effects, settings, icons, sounds, fonts).
// Each start must end within the time limit and under a small memory limit, refused (exit status 1)
// or played on with the usual fallback (exit status 0), and its messages must name the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScratchDir.h"

namespace {
namespace fs = std::filesystem;

// A start that takes longer hangs (the normal one takes a second or two, more under the sanitizers).
constexpr auto kExitLimit = std::chrono::milliseconds(20'000);
// Virtual memory in KiB: the game starts and plays in 1 GiB; the /dev/zero link once took 12 GB.
constexpr int kMemoryLimitKiB = 1536 * 1024;

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

void Write(const std::string& path, const std::string& text) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << text;
}
void Fifo(const std::string& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}
void DevZero(const std::string& path) {
    fs::remove(path);
    fs::create_symlink("/dev/zero", path);
}
// A file of the size that holds nothing on disk.
void Sparse(const std::string& path, std::uintmax_t size) {
    Write(path, "");
    fs::resize_file(path, size);
}
// The table's row that names `name` given again after it.
void RepeatRow(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.rfind(']');
    Write(path, text.substr(0, at) + R"(, {"Name": ")" + name + R"(", "Value": 7}])");
}

struct Case {
    const char* name;
    // The file planted, within the assets folder (for the font, anywhere).
    const char* file;
    std::function<void(const std::string& path)> plant;
    int exitCode;
    // Said of the file, after its path.
    const char* says;
    bool font = false;
    bool screenshot = false;
};

constexpr std::uintmax_t kMiB = 1024 * 1024;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"TableNestedDeep", "tables/GDCommon.json", [](auto& p) { Write(p, Nested(100000)); }, 1,
         ": nests 100000 levels of arrays and objects deep, more than the 256 allowed"},
        {"SkeletonNestedDeep", "skeletons/captain_body.json", [](auto& p) { Write(p, Nested(100000)); }, 1,
         ": nests 100000 levels"},
        {"EffectsNestedDeep", "effects/particles.json",
         [](auto& p) { Write(p, std::string(100000, '{') + "\"a\":"); }, 1, ": nests 100000 levels"},
        {"SoundSetNestedDeep", "sounds/SoundSet.json", [](auto& p) { Write(p, Nested(100000)); }, 1,
         ": nests 100000 levels"},
        {"SettingsNestedDeep", "settings.json", [](auto& p) { Write(p, Nested(100000)); }, 1,
         " nests 100000 levels"},
        {"TableFifo", "tables/GDCommon.json", Fifo, 1, ": the file is a FIFO, not a regular file"},
        {"TextFifo", "text/en.tsv", Fifo, 1, ": is a FIFO, not a regular file"},
        {"SettingsFifo", "settings.json", Fifo, 1, " is a FIFO, not a regular file"},
        {"ClipFifo", "sounds/se_tap.wav", Fifo, 0,
         "' cannot be played (is a FIFO, not a regular file); the built-in \"se_tap\" plays instead"},
        // An icon is read when it is first drawn: the title's, in the first frame written out.
        {"IconFifo", "icons/img_title.svg", Fifo, 0,
         "' cannot be read (is a FIFO, not a regular file); a placeholder is drawn", false, true},
        {"FontFifo", "latin.ttf", Fifo, 0,
         " (is a FIFO, not a regular file); its text is measured by estimate", true},
        {"ClipLinkedToDevZero", "sounds/se_tap.wav", DevZero, 0,
         "' cannot be played (is a character device, not a regular file)"},
        {"SkeletonLinkedToDevZero", "skeletons/captain_body.json", DevZero, 1,
         ": is a character device, not a regular file"},
        {"ClipOverSize", "sounds/se_tap.wav", [](auto& p) { Sparse(p, 128 * kMiB + 1); }, 0,
         "' cannot be played (holds 134217729 bytes, more than the 134217728 a sound file may hold)"},
        {"TableOverSize", "tables/GDCrew.json", [](auto& p) { Sparse(p, 16 * kMiB + 1); }, 1,
         ": the file holds 16777217 bytes, more than the 16777216 a table may hold"},
        {"TableKeyGivenTwice", "tables/GDCommon.json", [](auto& p) { RepeatRow(p, "BaseEnergy"); }, 1,
         R"(: row 25, key "Name": "BaseEnergy" is given again (first in row 8))"},
    };
    return cases;
}

class BrokenAssetsTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BrokenAssetsTest, EndsInAClearRefusalOrFallbackNamingTheFile) {
    const Case& c = Cases()[GetParam()];
    ScratchDir scratch;
    const std::string assets = scratch.File("assets");
    fs::copy(HALVORA_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    const std::string path = c.font ? scratch.File(c.file) : assets + "/" + c.file;
    c.plant(path);
    if (HasFatalFailure()) return;

        // The memory limit, and the font, through a shell in front of the program; the sanitizers'
        // shadow memory needs far more address space than any limit that means something.
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> args = {"-c", "exec \"$@\"", "sh", "env"};
#else
    std::vector<std::string> args = {"-c", "ulimit -v " + std::to_string(kMemoryLimitKiB) + " && exec \"$@\"",
                                     "sh", "env"};
#endif
    if (c.font) args.push_back("HALVORA_LATIN_FONT_PATH=" + path);
    for (const std::string& arg :
         {std::string(HALVORA_PROGRAM), std::string("--headless"), std::string("--frames"), std::string("30"),
          std::string("--assets"), assets, std::string("--data-dir"), scratch.File("data")})
        args.push_back(arg);
    if (c.screenshot) {
        args.push_back("--screenshot");
        args.push_back(scratch.File("shot.png"));
    }
    const std::string errors = scratch.File("errors.txt");
    ChildProcess game("/bin/sh", args, errors);
    const auto status = game.WaitForExit(kExitLimit);
    const std::string text = ReadText(errors);
    ASSERT_TRUE(status) << "the start did not end in time:\n" << text;
    EXPECT_EQ(*status, c.exitCode) << text;
    EXPECT_NE(text.find(path + c.says), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BrokenAssetsTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

}  // namespace
