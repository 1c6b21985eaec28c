// The costume button: taps through the pointer input cycle the owned costumes on the mothership
// and the spots and the skin name the warp reads; the button hides with only the default costume;
// a saved index outside the rows wears nothing; no manager, no skin name.
#include <gtest/gtest.h>

#include <string>

#include "StageSceneFixture.h"
#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "rules/GRCaptain.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"
#include "ui/hud/ShipCostumeManager.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::GRCaptain;
using zuGame::PurchaseItemType;
using zuGame::ShipCostumeManager;

class ShipCostumeManagerTest : public StageSceneFixture {};

TEST_F(ShipCostumeManagerTest, TapsCycleTheCostumesOnTheShipAndTheSpotsAndTheNameTheWarpReads) {
    Boot();
    // The pointer is taken once and read after every tap, so a costume change has to reskin this
    // same animation object.
    const engine::SkeletonAnimation* ship = zuGame::CharacterManager::GetCaptain()->m_aniMotherShip.get();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(GRCaptain::shipCostumeIndex(), 0);
    EXPECT_EQ(ShipCostumeManager::GetShipSkinName(), "skin_00");
    // Three costumes cycle by index: two taps go up to 2, the third wraps to the default 0, and
    // the fourth shows that the cycle starts over. Only the first element spells out std::pair;
    // the others take its type.
    for (const auto& [index, skin] :
         {std::pair{1, "skin_01"}, {2, "skin_02"}, {0, "skin_00"}, {1, "skin_01"}}) {
        Tap("ColorChangeButton");
        EXPECT_EQ(GRCaptain::shipCostumeIndex(), index);
        EXPECT_EQ(ShipCostumeManager::GetShipSkinName(), skin);
        EXPECT_EQ(ship->skin(), skin);
        for (const auto& spot : zuGame::SpotManager::instance()->m_spotObjects)
            EXPECT_EQ(spot->skeletonAnimation()->skin(), skin);
        const auto& rows = ShipCostumeManager::instance()->m_data;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].selected, static_cast<int>(i) == index);
            // Row 0, the default costume, is left out of the sprite comparison; its selected flag
            // is still checked above.
            if (i > 0) {
                EXPECT_EQ(rows[i].image->sprite, rows[i].selected ? rows[i].spriteOn : rows[i].spriteOff);
            }
        }
    }
    const auto faults = zuGame::kit::ScreenCheck::Run(*ShipCostumeManager::instance()->gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
}

// A manager built by hand, its rows set before its creation step.
class LoneCostumeManagerTest : public EngineFixture {
protected:
    ShipCostumeManager* Make(int rows) {
        engine::GameObject* go = engine::GameObject::Create("ColorChangeButton");
        // The object is switched off before the component is added, so the manager's creation step
        // waits until the ship and the rows are in place.
        go->SetActive(false);
        auto* manager = go->AddComponent<ShipCostumeManager>();
        // The ship is an object of its own, so its skin can still be read when the button is
        // hidden.
        ship = engine::GameObject::Create("Ship")->AddComponent<engine::SkeletonAnimation>();
        ship->SetSkeleton("mother_ship");
        manager->m_shipAnimation = ship;
        const PurchaseItemType items[] = {PurchaseItemType::None, PurchaseItemType::Ship_TypeA,
                                          PurchaseItemType::Ship_TypeB};
        // At most three rows, one for each entry of items; row 2 becomes "skin_02" with
        // Ship_TypeB.
        for (int i = 0; i < rows; ++i) {
            ShipCostumeManager::Data row;
            row.skinName = "skin_0" + std::to_string(i);
            row.itemType = items[i];
            manager->m_data.push_back(row);
        }
        go->SetActive(true);
        Step();
        return manager;
    }
    engine::SkeletonAnimation* ship = nullptr;
};

TEST_F(LoneCostumeManagerTest, WithoutAManagerThereIsNoSkinName) {
    // Index 1 would be a valid costume, so the empty name below comes from the missing manager and
    // not from the index.
    GRCaptain::shipCostumeIndex(1);
    EXPECT_EQ(ShipCostumeManager::GetShipSkinName(), "");
}

TEST_F(LoneCostumeManagerTest, OnlyTheDefaultCostumeKeepsTheButtonHidden) {
    ShipCostumeManager* manager = Make(1);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    // The skin name is answered even though the button's object is inactive.
    EXPECT_EQ(ShipCostumeManager::GetShipSkinName(), "skin_00");
    EXPECT_EQ(ship->skin(), "skin_00");
}

TEST_F(LoneCostumeManagerTest, ASavedIndexOutsideTheRowsWearsNothingAndNamesNoSkin) {
    // The index is saved before Make because the manager applies it while starting up. Three rows
    // allow 0 to 2, so 5 matches none of them.
    GRCaptain::shipCostumeIndex(5);
    ShipCostumeManager* manager = Make(3);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_EQ(ShipCostumeManager::GetShipSkinName(), "");
    EXPECT_EQ(ship->skin(), "skin_00") << "the skeleton's own first skin";
    for (const auto& row : manager->m_data) EXPECT_FALSE(row.selected);
}

}  // namespace
