// The store-review request opens the store page through the browser stand-in, by argument vector.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/GameObject.h"
#include "engine/device/ScopedEnvironment.h"
#include "framework/zuReviewManager.h"

namespace {

using zuSystem::zuReviewManager;

// Reads the file once the opener has written it (wall time, bounded).
std::string WaitForFile(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // The opener writes this line last, so a half-written file is read again instead of being
        // returned.
        if (text.str().find("end\n") != std::string::npos) return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An empty result after the deadline makes the caller's comparison fail rather than hang.
    return {};
}

class zuReviewManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An opener that writes its argument count and arguments, each on a line.
        opener = scratch.path() / "opener.sh";
        std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$@\"; echo end; } > '"
                              << (scratch.path() / "opened.txt").string() << "'\n";
        // The script is started as a program, so it needs the execute permission.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        env.Set("HALVORA_URL_OPENER", opener.string());
        // Set before any manager is placed, because a new manager already holds this id.
        env.Set("HALVORA_STORE_APP_ID", "com.example.sample");
    }
    zuReviewManager* PlaceManager() {
        return engine::GameObject::Create("Review")->AddComponent<zuReviewManager>();
    }

    ScratchDir scratch;
    ScopedEnvironment env;
    std::filesystem::path opener;
};

TEST_F(zuReviewManagerTest, NeverReviewsInApp) {
    PlaceManager()->m_canReviewInApp = true;
    // The flag is on and is still reported as on, yet the in-app request answers false.
    EXPECT_FALSE(zuReviewManager::RequestReviewInApp());
    EXPECT_TRUE(zuReviewManager::canReviewInApp());
}

TEST_F(zuReviewManagerTest, OpensTheStorePageOfTheConfiguredId) {
    EXPECT_EQ(PlaceManager()->m_androidID, "com.example.sample");
    ASSERT_TRUE(zuReviewManager::RequestReview());
    EXPECT_EQ(WaitForFile(scratch.path() / "opened.txt"), "1\nmarket://details?id=com.example.sample\nend\n");
}

TEST_F(zuReviewManagerTest, TheIdReachesTheOpenerAsOneArgumentNeverThroughAShell) {
    const std::filesystem::path marker = scratch.path() / "marker";
    // A shell would split this id at the space and run the part after the semicolon, creating the
    // marker file. Passed as one argument, it arrives unchanged with a count of 1.
    PlaceManager()->m_androidID = "a b;touch '" + marker.string() + "'";
    ASSERT_TRUE(zuReviewManager::RequestReview());
    EXPECT_EQ(WaitForFile(scratch.path() / "opened.txt"),
              "1\nmarket://details?id=a b;touch '" + marker.string() + "'\nend\n");
    // Checked after the wait, when the opener has already run.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(zuReviewManagerTest, NothingOpensWithoutAManagerOrAnId) {
    // The cases build on each other: no manager, then a manager with an empty id, then a valid id
    // with an opener that does not exist.
    EXPECT_FALSE(zuReviewManager::RequestReview());
    PlaceManager()->m_androidID.clear();
    EXPECT_FALSE(zuReviewManager::RequestReview());
    // Changed after the manager was placed and still effective, so the opener is looked up at
    // request time.
    env.Set("HALVORA_URL_OPENER", (scratch.path() / "missing-opener").string());
    zuReviewManager::Instance()->m_androidID = "com.example.sample";
    EXPECT_FALSE(zuReviewManager::RequestReview());
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "opened.txt"));
}

}  // namespace
