// Every kept input of the save reader's fuzzing (its seeds, its corpus and any crash it found) goes
// through each reader path and, as the save file it stands for, through the game's own load: each
// is refused cleanly or loads, and the load never changes the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "LogCapture.h"
#include "SaveReaderInputs.h"
#include "SaveRig.h"
#include "ScratchDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> KeptInputs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"seeds", "corpus", "crashes"}) {
        const auto dir = std::filesystem::path(HALVORA_SAVE_TEST_DIR) / folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SaveReaderReplay, EveryKeptInputIsRefusedCleanlyOrLoads) {
    const auto inputs = KeptInputs();
    ASSERT_FALSE(inputs.empty()) << "no inputs under " << HALVORA_SAVE_TEST_DIR;
    LogCapture quiet;
    ScratchDir scratch;
    SaveRig rig(scratch.path().string());
    const std::string path = scratch.File(zuGame::SaveDataManager::kFileName);
    int loaded = 0;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const Bytes bytes = ReadBytes(input);
        if (bytes.empty()) continue;
        const std::span<const std::uint8_t> payload(bytes.data() + 1, bytes.size() - 1);
        const auto ownMode = static_cast<savetest::InputMode>(bytes[0] % savetest::kInputModes);
        bool acceptedInOwnMode = false;
        for (int mode = 0; mode < savetest::kInputModes; ++mode) {
            const auto outcome = savetest::ExerciseReaders(static_cast<savetest::InputMode>(mode), payload);
            EXPECT_EQ(outcome.fault, "") << "mode " << mode;
            if (static_cast<savetest::InputMode>(mode) == ownMode) acceptedInOwnMode = outcome.accepted;
        }

        // The game's own load of the file the input stands for agrees with the reader. After a
        // refusal the manager writes no more saves, but it still reads: a load that succeeds
        // clears its error.
        const Bytes file = savetest::SaveFileFor(ownMode, payload);
        WriteBytes(path, file);
        rig.manager().Load();
        const bool loadedByGame = rig.manager().lastError().empty();
        EXPECT_EQ(loadedByGame, acceptedInOwnMode) << rig.manager().lastError();
        EXPECT_EQ(ReadBytes(path), file) << "the load changed the file";
        loaded += loadedByGame;
    }
    std::printf("%zu kept inputs, %d loaded by the game\n", inputs.size(), loaded);
}

}  // namespace
