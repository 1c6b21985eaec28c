// One game per data folder, within one process (flock conflicts between two opens of the lock
// file as between two processes; tests/save runs two real games).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "engine/device/DataFolderLock.h"

namespace {
using Outcome = engine::DataFolderLock::Outcome;

TEST(DataFolderLockTest, ASecondLockOnTheFolderIsRefusedNamingItUntilTheFirstGoes) {
    ScratchDir dir;
    const std::string folder = dir.File("new/data");
    std::string message;
    auto first = std::make_unique<engine::DataFolderLock>();
    ASSERT_EQ(first->Take(folder, message), Outcome::locked) << message;
    EXPECT_TRUE(std::filesystem::exists(folder + "/halvora.lock"));

    engine::DataFolderLock second;
    EXPECT_EQ(second.Take(folder, message), Outcome::inUse);
    EXPECT_NE(message.find("'" + folder + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("in use"), std::string::npos) << message;

    first.reset();
    EXPECT_EQ(second.Take(folder, message), Outcome::locked) << message;
}

TEST(DataFolderLockTest, AFolderThatIsAFileIsNotLockedAndSaysWhy) {
    ScratchDir dir;
    const std::string file = dir.File("plain-file");
    std::ofstream(file) << "not a folder";
    std::string message;
    engine::DataFolderLock lock;
    EXPECT_EQ(lock.Take(file, message), Outcome::notLocked);
    EXPECT_NE(message.find("'" + file + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
}

}  // namespace
