// The stage presentation in the booted game: the opening plays for a new game and not for a
// returning one, and the ending at the last stage, with its thank-you dialog and the HUD and shop
// figure away, is followed by its stage change.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/GameObject.h"
#include "engine/device/DataFolder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/GameContent.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/StageServices.h"
#include "stage/Enemy.h"
#include "stage/SoundManager.h"
#include "stage/SoundType.h"
#include "stage/StageEffect.h"
#include "stage/StageIntro.h"
#include "stage/StageMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/ShopStuff.h"

namespace {

using engine::GameObject;
using zuGame::GRPlaylog;
using zuGame::StageEffect;

class StagePresentationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::SetOverride(scratch.path().string());
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
    }
    // Long enough for a clock that never becomes ready and the scene load after it.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        Step(120);
    }
    void Relaunch() {
        EngineFixture::TearDown();
        SetUp();
        Boot();
    }

    ScratchDir scratch;
};

TEST_F(StagePresentationTest, ANewGamePlaysTheOpeningOnceAndAReturningOneGoesStraightToPlay) {
    Boot();
    StageEffect* effect = StageEffect::instance();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isIntro());
    GameObject* opening = GameObject::Find("StageIntro(Clone)");
    ASSERT_NE(opening, nullptr);
    // The title is its own picture, read from its file, not a coloured box.
    const zuGame::StageIntro* intro = opening->GetComponent<zuGame::StageIntro>();
    ASSERT_TRUE(intro && intro->title() && intro->title()->sprite);
    EXPECT_EQ(intro->title()->sprite->name(), "img_title");
    EXPECT_EQ(intro->title()->sprite->pixels().size(), 560u * 200u * 4u);
    EXPECT_FALSE(intro->title()->sprite->placeholder());
    zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    // The HUD stays hidden behind the opening's story and comes back with the battle.
    const char* const hud[] = {"CanvasHudInfo", "CanvasCaptainCommand", "CanvasShipCostume", "EnemyInfo",
                               "CanvasEnemyProgress"};
    Step(60);
    for (const char* name : hud) EXPECT_EQ(GameObject::Find(name), nullptr) << name;

    Step(60 * 45);
    for (const char* name : hud) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_FALSE(effect->isIntro());
    EXPECT_TRUE(GRPlaylog::doneIntro());
    EXPECT_EQ(GameObject::Find("StageIntro(Clone)"), nullptr);
    EXPECT_TRUE(zuGame::GRStage::spawnEnemy()->gameObject()->activeSelf());
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());

    Relaunch();
    ASSERT_NE(StageEffect::instance(), nullptr);
    EXPECT_FALSE(StageEffect::instance()->isIntro());
    EXPECT_EQ(GameObject::Find("StageIntro(Clone)"), nullptr);
}

// The stage loop asks for the ending through the stage seam; the stage change comes after it.
TEST_F(StagePresentationTest, TheEndingRunsThroughTheStageSeamAndCallsBackOnce) {
    Boot();
    Step(60 * 45);
    int called = 0;
    zuGame::StageServices::Get().RequestStageEnding([&] { ++called; });
    ASSERT_TRUE(StageEffect::instance()->isEnding());
    ASSERT_NE(GameObject::Find("StageEnding(Clone)"), nullptr);
    // The ending thanks the player and waits until the dialog is closed.
    for (int i = 0; i < 60 * 40 && !zuGame::DialogMenuController::IsShow(); ++i) Step();
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    // The shop figure went with the HUD: it opens no shop over the credits.
    const zuGame::ShopStuff* figure = engine::FindObjectOfType<zuGame::ShopStuff>(true);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->gameObject()->activeSelf());
    Step(60 * 3);
    EXPECT_EQ(called, 0);
    std::string error;
    ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, "DialogOkButton", 0.3f, &error)) << error;
    Step(60 * 5);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(StageEffect::instance()->isEnding());
    EXPECT_EQ(GameObject::Find("StageEnding(Clone)"), nullptr);
    EXPECT_TRUE(figure->gameObject()->activeSelf());
}

// The ending lowers the music for its credits; the stage change that follows it (the stand-in
// screen, as long as the menus are not built) brings it back to full volume for the next stage.
TEST_F(StagePresentationTest, TheMusicIsBackToFullVolumeAfterTheEndingsStageChange) {
    Boot();
    Step(60 * 45);
    zuGame::StageMain* stage = engine::FindObjectOfType<zuGame::StageMain>();
    ASSERT_NE(stage, nullptr);
    zuGame::StageServices::Get().RequestStageEnding([stage] { stage->ExecuteStageChange(); });
    Step(60 * 10);
    EXPECT_NEAR(zuGame::SoundManager::GetMasterVolume(zuGame::SoundType::BGM), 0.3f, 1e-5);
    for (int i = 0; i < 60 * 30 && !zuGame::DialogMenuController::IsShow(); ++i) Step();
    Step(60);
    std::string error;
    ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, "DialogOkButton", 0.3f, &error)) << error;
    Step(60 * 10);
    EXPECT_FALSE(StageEffect::instance()->isEnding());
    EXPECT_FLOAT_EQ(zuGame::SoundManager::GetMasterVolume(zuGame::SoundType::BGM), 1);
    EXPECT_FLOAT_EQ(zuGame::SoundManager::GetMasterVolume(zuGame::SoundType::SE), 1);
}

}  // namespace
