// The table files of a folder as named resources, and the table manager of the global root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "data/GDAchievement.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCaptainGrow.h"
#include "data/GDCaptainMemory.h"
#include "data/GDCaptainModule.h"
#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GDCrewFriend.h"
#include "data/GDCrewGrow.h"
#include "data/GDCrewJoinCost.h"
#include "data/GDCrewMemory.h"
#include "data/GDDailyBonus.h"
#include "data/GDHyperCore.h"
#include "data/GDHyperCoreCost.h"
#include "data/GDPerk.h"
#include "data/GDShop.h"
#include "data/GDShopContainer.h"
#include "data/GamedataManager.h"
#include "framework/zuGDBase.h"
#include "game/GameDataAssets.h"

namespace {

using namespace zuGame;
namespace fs = std::filesystem;

const std::string kTables = std::string(HALVORA_SOURCE_DIR) + "/assets/tables";

// GoogleTest builds a new fixture object for each test, so every test has its own scratch folder
// and a broken copy made in one test does not reach the next.
class GameDataAssetsTest : public EngineFixture {
protected:
    // A copy of the sample folder in which one file holds `text` (or is gone when text is empty).
    std::string CopyWith(const std::string& file, const std::string& text) {
        // The target is a subfolder that does not exist yet, so the copy creates it. A second call
        // in the same test would throw, because a plain copy refuses to overwrite the files
        // already there.
        const fs::path copy = m_scratch.path() / "tables";
        fs::copy(kTables, copy);
        fs::remove(copy / file);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        if (!text.empty()) std::ofstream(copy / file) << text;
        return copy.string();
    }
    static bool AnyTableRegistered() {
        // Three tables stand in for the whole set: one hit is enough to show that a failed
        // registration left something behind.
        return engine::Resources::Load<GDCommon>("GDCommon") || engine::Resources::Load<GDCrew>("GDCrew") ||
               engine::Resources::Load<GDAchievement>("GDAchievement");
    }

private:
    ScratchDir m_scratch;
};

TEST_F(GameDataAssetsTest, TheRootsManagerHoldsEveryRegisteredTable) {
    RegisterGameDataAssets(kTables);
    // The template goes in before the first use of the manager below, and the tables before both.
    engine::Resources::RegisterTemplate("zuGlobalReferences",
                                        [](engine::GameObject& root) { AddGamedataManager(root); });
    ASSERT_NE(GamedataManager::Instance(), nullptr);
    // Comparing addresses shows that the manager hands out the registered table object itself, not
    // a second one with equal content.
    EXPECT_EQ(GamedataManager::GDCommon(), engine::Resources::Load<GDCommon>("GDCommon").get());
    EXPECT_NE(GamedataManager::GDCaptainCommand(), nullptr);
    EXPECT_NE(GamedataManager::GDCaptainGrow(), nullptr);
    EXPECT_NE(GamedataManager::GDCaptainModule(), nullptr);
    EXPECT_NE(GamedataManager::GDCaptainSkill(), nullptr);
    EXPECT_NE(GamedataManager::GDCaptainMemory(), nullptr);
    EXPECT_NE(GamedataManager::GDCrew(), nullptr);
    EXPECT_NE(GamedataManager::GDCrewGrow(), nullptr);
    EXPECT_NE(GamedataManager::GDCrewMemory(), nullptr);
    EXPECT_NE(GamedataManager::GDCrewJoinCost(), nullptr);
    EXPECT_NE(GamedataManager::GDCrewFriend(), nullptr);
    EXPECT_NE(GamedataManager::GDHyperCore(), nullptr);
    EXPECT_NE(GamedataManager::GDHyperCoreCost(), nullptr);
    EXPECT_NE(GamedataManager::GDPerk(), nullptr);
    EXPECT_NE(GamedataManager::GDShop(), nullptr);
    EXPECT_NE(GamedataManager::GDShopContainer(), nullptr);
    EXPECT_NE(GamedataManager::GDDailyBonus(), nullptr);
    EXPECT_EQ(GamedataManager::GDAchievement(),
              engine::Resources::Load<GDAchievement>("GDAchievement").get());
    // The one-time set-up ran once the root was built.
    EXPECT_FALSE(GamedataManager::GDCommon()->strCaptainModuleMaxNum().empty());
    EXPECT_NE(GamedataManager::GDCaptainModule()->GetRandomBody_Legend(), nullptr);
}

TEST_F(GameDataAssetsTest, ABrokenFileRegistersNoTable) {
    // The file is still valid JSON with a single row, so the fault lies in the value of "Type" and
    // the error has to name row 0 and that key.
    const std::string dir = CopyWith("GDShop.json", R"([{"Name":"bronze","Type":"SI_Brass"}])");
    // A try block rather than EXPECT_THROW, since the message is examined too. FAIL returns from
    // the test, so an accepted file skips the checks after the block.
    try {
        RegisterGameDataAssets(dir);
        FAIL() << "the broken file was accepted";
    } catch (const zuSystem::zuDataLoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(dir + "/GDShop.json"), std::string::npos) << message;
        EXPECT_NE(message.find("row 0"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Type\""), std::string::npos) << message;
    }
    EXPECT_FALSE(AnyTableRegistered()) << "tables imported before the broken one stay unregistered";
}

TEST_F(GameDataAssetsTest, AMissingFileRegistersNoTable) {
    // Empty text leaves the file removed, so this covers an absent table rather than an empty one.
    const std::string dir = CopyWith("GDPerk.json", "");
    EXPECT_THROW(RegisterGameDataAssets(dir), zuSystem::zuDataLoadError);
    EXPECT_FALSE(AnyTableRegistered());
}

}  // namespace
