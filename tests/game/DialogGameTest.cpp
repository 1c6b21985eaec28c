// The shared dialog in the whole game: a skill point or a memory tapped on the stage shows its item
// dialog, which holds the battle still until the player closes it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRInventory.h"
#include "stage/GamePause.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"
#include "stage/SkillPoint.h"
#include "ui/DialogFixture.h"

namespace {

using zuGame::GRInventory;
using zuGame::ItemManager;

// Each test drops an item at the enemy's spawn position, steps 45 times, then taps it through the
// pointer input and checks the dialog. TapTheOne finds its target by type, so exactly one such
// item may exist when it is called. The tests close the dialog by different routes, the OK button
// or the back action, and allow half a second before expecting it gone.
class DialogGameTest : public DialogFixture {
protected:
    template <class Item>
    void TapTheOne() {
        const std::vector<Item*> items = engine::FindObjectsOfType<Item>();
        // A fatal assertion here leaves only this helper, so the test body carries on; its own
        // ASSERT on IsShow stops it if no dialog came.
        ASSERT_EQ(items.size(), 1u);
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(items[0]->transform()->position());
        engine->pointerInput().Tap(at.xy());
        Step();
    }
    static std::string ItemText() { return Dialog::instance()->m_getData.tlMain->text(); }
};

TEST_F(DialogGameTest, ATappedSkillPointShowsItsItemDialogAndTheBattleWaitsForIt) {
    const int before = GRInventory::skillPoint();
    ItemManager::CreateEnemySkillPoint(zuGame::GRStage::spawnEnemyPos(), 1);
    Step(45);
    TapTheOne<zuGame::SkillPoint>();
    ASSERT_TRUE(Dialog::IsShow());
    EXPECT_EQ(Dialog::instance()->dialogType(), Dialog::DialogType::Get);
    EXPECT_EQ(ItemText(),
              zuSystem::zuTextDatabaseManager::GetText("TL_COMMON_SKILL_POINT_GET_NUM_ONE", {"1"}));
    // The point is already counted while the dialog is still open, before OK is tapped.
    EXPECT_EQ(GRInventory::skillPoint(), before + 1);
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    // Sampled once the dialog is up, so damage dealt during the earlier steps does not disturb the
    // comparison.
    const float enemyLife = zuGame::GRStage::spawnEnemy()->life();
    Seconds(2);
    EXPECT_EQ(zuGame::GRStage::spawnEnemy()->life(), enemyLife) << "the paused battle deals no damage";
    TapOk();
    Seconds(0.5f);
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

TEST_F(DialogGameTest, ATappedMemoryShowsItsItemDialog) {
    ItemManager::CreateEnemyMemory(zuGame::GRStage::spawnEnemyPos());
    Step(45);
    TapTheOne<zuGame::Memory>();
    ASSERT_TRUE(Dialog::IsShow());
    EXPECT_EQ(ItemText(), zuSystem::zuTextDatabaseManager::GetText("TL_COMMON_MEMORY_GET_NUM_ONE", {"1"}));
    Seconds(2);
    Back();
    Seconds(0.5f);
    EXPECT_FALSE(Dialog::IsShow());
}

}  // namespace
