// One game per data folder, within one process (flock conflicts between two opens of the folder or
// the lock file as between two processes; tests/save runs two real games).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "engine/device/DataFolderLock.h"

namespace {
using Outcome = engine::DataFolderLock::Outcome;

// `second` is refused while `first` lives and succeeds once it is gone, so the test covers the
// refusal, its message and the release with the same two objects.
TEST(DataFolderLockTest, ASecondLockOnTheFolderIsRefusedNamingItUntilTheFirstGoes) {
    ScratchDir dir;
    // Neither level of this path is made by the test, so a locked outcome also shows that Take
    // creates the missing folders on its way.
    const std::string folder = dir.File("new/data");
    std::string message;
    // Held by pointer so that reset() can end this lock in mid-test while `second` lives on.
    auto first = std::make_unique<engine::DataFolderLock>();
    ASSERT_EQ(first->Take(folder, message), Outcome::locked) << message;
    EXPECT_TRUE(std::filesystem::exists(folder + "/halvora.lock"));

    engine::DataFolderLock second;
    EXPECT_EQ(second.Take(folder, message), Outcome::inUse);
    EXPECT_NE(message.find("'" + folder + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("in use"), std::string::npos) << message;

    // Destroying the lock is what frees the folder. The object refused above then takes it, so a
    // refusal must not spoil a later Take.
    first.reset();
    EXPECT_EQ(second.Take(folder, message), Outcome::locked) << message;
}

TEST(DataFolderLockTest, AFolderThatIsAFileIsNotLockedAndSaysWhy) {
    ScratchDir dir;
    const std::string file = dir.File("plain-file");
    std::ofstream(file) << "not a folder";
    std::string message;
    engine::DataFolderLock lock;
    // Nobody else holds anything here, so the answer must be notLocked and not inUse: the lock
    // could not be made at all, and the message carries the system's own reason.
    EXPECT_EQ(lock.Take(file, message), Outcome::notLocked);
    EXPECT_NE(message.find("'" + file + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
}

// The folder's own lock holds whatever becomes of the lock file while a game has it.
TEST(DataFolderLockTest, TheFolderStaysLockedWhenTheLockFileIsDeletedOrReplaced) {
    ScratchDir dir;
    const std::string folder = dir.File("data");
    const std::string file = folder + "/halvora.lock";
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the lock file's
        // path comes in as the argument.
        void (*tamper)(const std::string&);
    } cases[] = {
        {"deleted", [](const std::string& f) { std::filesystem::remove(f); }},
        {"replaced by a new file",
         [](const std::string& f) {
             // Removing comes first because opening the existing file for writing would only empty
             // it and keep the same inode, along with any flock on it. The new file is another
             // inode that `first` never locked, so a lock on the file alone would let `second` in.
             std::filesystem::remove(f);
             std::ofstream(f) << "";
         }},
    };
    // Both locks end with each round, so the second case can take the same folder again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        engine::DataFolderLock first;
        ASSERT_EQ(first.Take(folder, message), Outcome::locked) << message;
        c.tamper(file);
        engine::DataFolderLock second;
        EXPECT_EQ(second.Take(folder, message), Outcome::inUse) << message;
    }
}

TEST(DataFolderLockTest, ALockFileThatCannotBeOpenedIsNotWorkedAroundAndIsNamed) {
    ScratchDir dir;
    const struct {
        const char* name;
        void (*plant)(const std::string& file, const std::string& elsewhere);
        // The system's text for the failed open. "Too many levels of symbolic links" is ELOOP,
        // which an open that refuses links gives even for a single one, so it is expected whether
        // or not the link's target exists.
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& f, const std::string&) { std::filesystem::create_directories(f); },
         "Is a directory"},
        {"a link to a file",
         [](const std::string& f, const std::string& elsewhere) {
             std::ofstream(elsewhere) << "";
             std::filesystem::create_symlink(elsewhere, f);
         },
         "Too many levels of symbolic links"},
        {"a dangling link",
         [](const std::string& f, const std::string& elsewhere) {
             // The target is never made, so an open that followed the link and created the file
             // would put one outside the data folder.
             std::filesystem::create_symlink(elsewhere + "-nowhere", f);
         },
         "Too many levels of symbolic links"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so nothing planted by one reaches the next. The
        // counter rises here and is reused below: data1 goes with elsewhere1.
        const std::string folder = dir.File("data" + std::to_string(++n));
        // The folder must exist before planting, since a symbolic link cannot be made in a missing
        // one.
        std::filesystem::create_directories(folder);
        const std::string file = folder + "/halvora.lock";
        c.plant(file, dir.File("elsewhere" + std::to_string(n)));
        std::string message;
        engine::DataFolderLock lock;
        EXPECT_EQ(lock.Take(folder, message), Outcome::notLocked);
        EXPECT_NE(message.find("(" + file + ": " + c.reason + ")"), std::string::npos) << message;
        // Refused, it holds nothing: the folder is free for a game once the file is mended.
        std::filesystem::remove(file);
        // The same lock object tries again: remove took away the planted folder or the link
        // itself, so nothing stands in the way of a new lock file.
        EXPECT_EQ(lock.Take(folder, message), Outcome::locked) << message;
    }
}

}  // namespace
