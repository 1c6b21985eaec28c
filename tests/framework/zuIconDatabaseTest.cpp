/*
 * Checks the icon lookup by name. Each test registers a root template whose database gets its
 * sprite lists from the test; the first static lookup brings the root into being and enters the
 * icons. Results are compared by pointer, which tells two sprites of the same name apart. Captured
 * log messages show which entries were rejected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Log.h"
#include "framework/zuIconDatabase.h"

namespace {
using engine::GameObject;
using engine::Sprite;
using zuSystem::zuIconDatabase;

std::shared_ptr<Sprite> Icon(const std::string& name) {
    return std::make_shared<Sprite>(name, 8, 8);
}

class zuIconDatabaseTest : public EngineFixture {
protected:
    void SetUp() override { EngineFixture::SetUp(); }
    void TearDown() override { EngineFixture::TearDown(); }
    // The root carries a database whose lists `fill` sets.
    void RegisterRoot(std::function<void(zuIconDatabase&)> fill) {
        // The template keeps its own copy of `fill`, because it can run after this function has
        // returned.
        engine::Resources::RegisterTemplate(
            "zuGlobalReferences", [fill](GameObject& root) { fill(*root.AddComponent<zuIconDatabase>()); });
    }

    std::shared_ptr<Sprite> planet = Icon("img_stage_001");
    std::shared_ptr<Sprite> mineral = Icon("img_icon_mineral_l");
    std::shared_ptr<Sprite> shopBattery = Icon("img_icon_battery");
    std::vector<std::string> errors() const { return log.messages(engine::LogLevel::Error); }
    LogCapture log;
};

// The three icons sit in three different lists, yet the caller never names a list. Upper case and
// a neighbouring number both miss, so neither case folding nor prefix matching takes place.
TEST_F(zuIconDatabaseTest, LookupIgnoresTheGroupingAndMatchesNamesExactly) {
    RegisterRoot([this](zuIconDatabase& db) {
        db.iconStageList = {planet};
        db.iconDialogList = {mineral};
        db.iconShopList = {shopBattery};
    });
    EXPECT_EQ(zuIconDatabase::GetIcon("img_stage_001"), planet);
    EXPECT_EQ(zuIconDatabase::GetIcon("img_icon_mineral_l"), mineral);
    EXPECT_EQ(zuIconDatabase::GetIcon("img_icon_battery"), shopBattery);
    EXPECT_EQ(zuIconDatabase::GetIcon("IMG_STAGE_001"), nullptr);
    EXPECT_EQ(zuIconDatabase::GetIcon("img_stage_002"), nullptr);
    EXPECT_EQ(zuIconDatabase::GetIcon(""), nullptr);
    EXPECT_TRUE(zuIconDatabase::initialized);
    EXPECT_TRUE(errors().empty()) << "a missing name is not an error";
}

TEST_F(zuIconDatabaseTest, DuplicateAndEmptyEntriesAreSkippedAndTheRestStillEntered) {
    // A separate sprite under the same name, so the pointer comparison shows which of the two was
    // entered.
    auto secondPlanet = Icon("img_stage_001");
    auto shopLater = Icon("img_icon_mcard_s");
    RegisterRoot([&](zuIconDatabase& db) {
        db.iconStageList = {planet};
        db.iconGuideList = {nullptr, Icon("img_tutorial_001")};
        db.iconShopList = {secondPlanet, shopLater};
    });
    EXPECT_EQ(zuIconDatabase::GetIcon("img_stage_001"), planet) << "the first entry wins";
    EXPECT_NE(zuIconDatabase::GetIcon("img_tutorial_001"), nullptr);
    EXPECT_EQ(zuIconDatabase::GetIcon("img_icon_mcard_s"), shopLater)
        << "icons after a duplicate are entered";
    EXPECT_TRUE(zuIconDatabase::initialized);
    // One error for the null entry and one for the repeated name. Their order shows that the guide
    // list is entered before the shop list.
    ASSERT_EQ(errors().size(), 2u);
    // The message gives list and index, since a null entry has no name to report.
    EXPECT_NE(errors()[0].find("iconGuideList[0]"), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[1].find("iconShopList[0] \"img_stage_001\""), std::string::npos) << errors()[1];
}

TEST_F(zuIconDatabaseTest, ASecondDatabaseEntersNothing) {
    RegisterRoot([this](zuIconDatabase& db) { db.iconStageList = {planet}; });
    // The first instance has to exist before the copy is made, because it is the one that owns the
    // table.
    zuIconDatabase* global = zuIconDatabase::Instance();
    ASSERT_NE(global, nullptr);
    // The stage scene's own copy of the root.
    auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>("zuGlobalReferences");
    GameObject* copy = engine::Instantiate(*rootTemplate);
    auto* second = copy->GetComponent<zuIconDatabase>();
    ASSERT_NE(second, global);
    // The copy's list holds the same planet, but nothing was entered from it, so even its own
    // lookup finds nothing.
    EXPECT_EQ(second->_GetIcon("img_stage_001"), nullptr);
    // The copy must neither replace nor clear the entries of the first database.
    EXPECT_EQ(zuIconDatabase::GetIcon("img_stage_001"), planet);
    EXPECT_EQ(zuIconDatabase::Instance(), global);
}

}  // namespace
