// libFuzzer entry of the save readers; the input format is SaveReaderInputs'. A refused input is
// fine; a broken guarantee aborts with its reason, and so does any sanitizer finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "SaveReaderInputs.h"
#include "SaveRig.h"
#include "engine/core/Log.h"

namespace {

// Never destroyed: at exit the engine's own statics may already be gone.
SaveRig* g_rig = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The rules log refusals and fall-backs at every turn; only a fault should be heard.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Nothing is written there: the fuzzed graphs never reach the manager's Save.
    const auto folder = std::filesystem::temp_directory_path() / "halvora-save-fuzz";
    g_rig = new SaveRig(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto outcome = savetest::ExerciseInput(std::span<const std::uint8_t>(data, size));
    if (!outcome.fault.empty()) {
        std::fprintf(stderr, "save reader fault: %s\n", outcome.fault.c_str());
        std::abort();
    }
    return 0;
}
