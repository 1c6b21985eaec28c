#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {
namespace fs = std::filesystem;

// The platform layer's folders from the bottom up: a folder includes its own headers and those of
// folders below it, never one above or beside it. The frame and its draw list are at the bottom;
// the renderer draws the list's items; skeletons, effects and UI submit them.
const std::map<std::string, int> kLevel = {
    {"core", 0},   {"device", 1}, {"audio", 1}, {"physics", 1},
    {"render", 1}, {"anim", 2},   {"fx", 3},    {"ui", 3},
};

TEST(FolderLayersTest, NoIncludeInThePlatformLayerRunsToAHigherOrSiblingFolder) {
    const fs::path root = fs::path(HALVORA_SOURCE_DIR) / "src" / "engine";
    const std::regex include(R"(^\s*#\s*include\s*"engine/([^/"]+)/)");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string folder = fs::relative(path, root).begin()->string();
        const auto own = kLevel.find(folder);
        ASSERT_NE(own, kLevel.end()) << "src/engine/" << folder << " has no place in the layers above";
        ++files;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include) || m[1] == folder) continue;
            const auto included = kLevel.find(m[1]);
            const std::string where = fs::relative(path, root).string() + ":" + std::to_string(number);
            ASSERT_NE(included, kLevel.end()) << where << " includes an unknown folder " << m[1];
            EXPECT_LT(included->second, own->second) << where << " (" << folder << ") includes " << m[1];
        }
    }
    EXPECT_GT(files, 100) << "the walk found the sources";
}

}  // namespace
