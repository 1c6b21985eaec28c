// Skill points, memories and modules in the battle world: tappable once they hover, granted once,
// shown in the item dialog, and never removed by the screen's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "rules/GRCaptainModule.h"
#include "stage/ItemFixture.h"

namespace {
using itemtest::ItemFixture;
using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleNameDef;
using zuGame::GRInventory;
using zuGame::ItemManager;
using zuGame::TapItem;

// Each test creates a pickup through ItemManager's static creators, steps frames until its opening
// burst is over, taps it at its own world position and reads the result from the inventory, the
// menu log and the manager's empty lists. An item moves from In to Loop to Invalid, and a tap is
// granted in Loop alone. The order create, step, tap therefore matters: a tap sent too early is
// lost and must be repeated.
class TapItemTest : public ItemFixture {
protected:
    template <class Item>
    Item* Only() {
        // A failed count is recorded with EXPECT because ASSERT cannot be used in a function that
        // returns a value. Nothing in play gives null, and several items give the first one.
        auto items = InPlay<Item>(manager->m_presentParent);
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? nullptr : items[0];
    }
    void Tap(const TapItem& item) { TapWorld(item.transform()->position()); }
    static int ModuleCount() {
        int n = 0;
        for (auto c : {CaptainModuleCategoryDef::Blaster, CaptainModuleCategoryDef::Bullet,
                       CaptainModuleCategoryDef::Head, CaptainModuleCategoryDef::Body,
                       CaptainModuleCategoryDef::Pouch})
            n += zuGame::GRCaptainModule::GetModuleNum(c);
        return n;
    }
};

TEST_F(TapItemTest, ASkillPointIgnoresTapsDuringItsBurstAndIsGrantedOnceAfter) {
    ItemManager::CreateEnemySkillPoint({0, 0, 0}, 1);
    zuGame::SkillPoint* item = Only<zuGame::SkillPoint>();
    ASSERT_NE(item, nullptr);
    Step(17);  // 0.3 s of a 0.55 s burst
    Tap(*item);
    EXPECT_EQ(item->state(), TapItem::State::In);
    EXPECT_EQ(GRInventory::skillPoint(), 0);
    // 17 + 20 = 37 frames, about 0.62 s at 60 frames a second, which is past the 0.55 s burst.
    Step(20);
    ASSERT_EQ(item->state(), TapItem::State::Loop);
    Tap(*item);
    Tap(*item);
    EXPECT_EQ(item->state(), TapItem::State::Invalid);
    EXPECT_EQ(GRInventory::skillPoint(), 1);
    EXPECT_EQ(menus.log.calls, (std::vector<std::string>{"ShowGetSkillPointDialog(1)"}));
    EXPECT_EQ(manager->emptySkillPointList().size(), 1u);
}

TEST_F(TapItemTest, AMemoryTapAddsExactlyOneMemoryAndOpensOneDialog) {
    ItemManager::CreateEnemyMemory({0, 0, 0});
    zuGame::Memory* item = Only<zuGame::Memory>();
    Step(40);
    Tap(*item);
    EXPECT_EQ(GRInventory::memory(), 1);
    EXPECT_EQ(menus.log.calls, (std::vector<std::string>{"ShowGetMemoryDialog(1)"}));
    EXPECT_EQ(manager->emptyMemoryList().size(), 1u);
}

TEST_F(TapItemTest, AModuleGrantsItsSetUpOnceThenARandomOneWhenReused) {
    const int before = ModuleCount();
    zuGame::Module* module = ItemManager::CreateEnemyModule({0, 0, 0});
    ASSERT_NE(module, nullptr);
    // Setup fixes the next grant only. The tap puts the type back to Unknown, so the reused module
    // below, which gets no Setup, rolls its own.
    module->Setup(CaptainModuleCategoryDef::Blaster, CaptainModuleNameDef::Blaster_002, 1);
    Step(40);
    Tap(*module);
    ASSERT_EQ(menus.log.calls.size(), 1u);
    EXPECT_EQ(menus.log.calls[0],
              "ShowGetModuleDialog(" + std::to_string(int(CaptainModuleNameDef::Blaster_002)) + ",1)");
    EXPECT_EQ(ModuleCount(), before + 1);
    EXPECT_EQ(module->moduleType(), CaptainModuleNameDef::Unknown);

    zuGame::Module* again = ItemManager::CreateEnemyModule({0, 0, 0});
    EXPECT_EQ(again, module);
    Step(40);
    Tap(*again);
    EXPECT_EQ(ModuleCount(), before + 2);
    ASSERT_EQ(menus.log.calls.size(), 2u);
    // rfind from position 0 is a prefix test; the rest of the text depends on the random module.
    EXPECT_EQ(menus.log.calls[1].rfind("ShowGetModuleDialog(", 0), 0u);
}

TEST_F(TapItemTest, AnItemOffTheScreenStaysHovering) {
    ItemManager::CreateEnemyMemory({10, 0, 0});
    zuGame::Memory* item = Only<zuGame::Memory>();
    Step(40);
    // The resting point is read after the burst, so the ten seconds that follow may add only the
    // vertical hover of up to 0.1.
    const engine::Vector3 base = item->transform()->position();
    Step(10 * 60);
    EXPECT_EQ(item->state(), TapItem::State::Loop);
    EXPECT_NEAR(item->transform()->position().x, base.x, 1e-5f);
    EXPECT_LE(std::fabs(item->transform()->position().y - base.y), 0.1f + 1e-4f);
}

TEST_F(TapItemTest, PausesHoldItems) {
    ItemManager::CreateEnemySkillPoint({0, 0, 0}, 1);
    zuGame::SkillPoint* item = Only<zuGame::SkillPoint>();
    Step(40);
    // A dialog's pause: the item stands still.
    engine::Time::SetTimeScale(0);
    const engine::Vector3 at = item->transform()->position();
    // Frames still run at time scale 0, but no game time passes in them, so the position must
    // match exactly.
    Step(30);
    EXPECT_EQ(item->transform()->position(), at);
    engine::Time::SetTimeScale(1);

    // The ending's pause: taps are refused, and taken again afterwards.
    ItemManager::OnPause();
    Tap(*item);
    EXPECT_EQ(item->state(), TapItem::State::Loop);
    ItemManager::OnResume();
    Tap(*item);
    EXPECT_EQ(GRInventory::skillPoint(), 1);
}

}  // namespace
