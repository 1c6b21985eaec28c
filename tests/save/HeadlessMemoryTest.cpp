// A long headless run holds no more memory than a shorter one of the same game: whatever grows
// with the frames (records of what happened, sets compacted only when a frame is drawn) is bounded.
// Each run is a child process, so its peak resident memory is its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "ScratchDir.h"

extern char** environ;

namespace {

// The peak resident memory in KiB of a headless run of `frames` one-second frames; none when it did
// not end with status 0.
std::optional<long> PeakKiB(const ScratchDir& scratch, int frames) {
    const std::string folder = scratch.File("data-" + std::to_string(frames));
    std::vector<std::string> args = {HALVORA_PROGRAM, "--headless", "--dt",     "1",
                                     "--seed",        "3",          "--frames", std::to_string(frames),
                                     "--data-dir",    folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = scratch.File("stderr-" + std::to_string(frames));
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage.ru_maxrss;
}

TEST(HeadlessMemoryTest, AThreeTimesLongerRunPeaksWithinASmallAllowanceOfTheShorter) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's quarantine holds freed memory and grows with the run by design";
#endif
    ScratchDir scratch;
    // Past the first stages' growth (crew joining, menus made); the fault this guards against
    // added about 20 bytes a frame, some 2 MiB over the longer run's extra frames.
    const std::optional<long> shorter = PeakKiB(scratch, 50'000);
    const std::optional<long> longer = PeakKiB(scratch, 150'000);
    ASSERT_TRUE(shorter && longer) << "a headless run did not end with status 0";
    constexpr long kAllowanceKiB = 1024;
    EXPECT_LE(*longer, *shorter + kAllowanceKiB)
        << "peak " << *shorter << " KiB after 50,000 frames, " << *longer << " KiB after 150,000";
}

}  // namespace
