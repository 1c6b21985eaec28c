// The ship's attack cycle in the stage scene: the attack switch, taps, the kill prediction, the
// opening, module skins, the mother-ship strike and the warp's return to the start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ShipFixture.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/GRCaptain.h"
#include "rules/GameEvents.h"
#include "rules/services/CharacterServices.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"

namespace {
using shiptest::kFrame;
using zuGame::CaptainModuleAccessor;
using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleNameDef;
using zuGame::CharacterManager;
using zuGame::CharacterServices;
using zuGame::GunBulletType;

class CaptainAttackTest : public shiptest::ShipFixture {
protected:
    // An enemy that no shot of this test kills.
    void Tough() {
        zuGame::Enemy* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        enemy->Initialize(1e12, 1e12, false, false);
    }
    // Frames until the blaster starts an attack; -1 when it did not within `limit`.
    int FramesToAttack(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step(1, kFrame);
            if (BlasterAnimation() == "attack") return i;
        }
        return -1;
    }
    static CaptainModuleAccessor Module(CaptainModuleNameDef _name, bool _showing = true) {
        CaptainModuleAccessor module;
        module.typeName = _name;
        module.showing = _showing;
        return module;
    }
};

TEST_F(CaptainAttackTest, TheAttackSwitchStacksPausesAndOneResumeClearsThem) {
    Tough();
    CharacterServices& characters = CharacterServices::Get();
    for (int i = 0; i < 3; ++i) characters.AllSetCharacterAttackFlag(false);
    EXPECT_EQ(ship->attackPause(), 3);
    const float coolDown = ship->attackCoolDownTime();
    EXPECT_EQ(FramesToAttack(180), -1) << "no automatic attack while paused";
    EXPECT_EQ(ship->attackCoolDownTime(), coolDown) << "the cooldown stands still while paused";

    characters.AllSetCharacterAttackFlag(true);
    EXPECT_EQ(ship->attackPause(), 0);
    EXPECT_GT(FramesToAttack(static_cast<int>(std::ceil(coolDown / kFrame)) + 2), 0);
    EXPECT_FLOAT_EQ(ship->attackCoolDownTime(), zuGame::GRCaptain::captainAtkSpeed());
    // The attack's shot event fires the gun.
    EXPECT_TRUE(StepUntil([] { return !Bullets().empty(); }, 30));
}

TEST_F(CaptainAttackTest, TapsShootEvenWhilePausedButNotDuringADrag) {
    Tough();
    ship->SetPauseAttack(true);
    engine::PointerEventData data;
    ship->OnPointerClick(data);
    EXPECT_TRUE(ship->isTaping());
    EXPECT_EQ(BlasterAnimation(), "tap");
    ASSERT_TRUE(StepUntil([] { return !Bullets().empty(); }, 30));
    EXPECT_TRUE(StepUntil([&] { return !ship->isTaping(); }, 60)) << "the tap's end clears the flag";
    EXPECT_EQ(BlasterAnimation(), "idle");

    data.position = data.pressPosition = {375, 400};
    ship->OnBeginDrag(data);
    ship->OnPointerClick(data);
    EXPECT_FALSE(ship->isTaping());
    EXPECT_EQ(BlasterAnimation(), "idle");
    ship->OnEndDrag(data);
}

TEST_F(CaptainAttackTest, TapsFasterThanTheTapsShotEventEachFireOneShot) {
    Tough();
    ship->SetPauseAttack(true);
    ASSERT_TRUE(StepUntil([] { return Bullets().empty(); }));
    // A damaging bullet counts once, when it comes into flight.
    std::set<const zuGame::BulletGun*> flying;
    int launched = 0;
    auto count = [&] {
        std::set<const zuGame::BulletGun*> now;
        for (const zuGame::BulletGun* b : Bullets())
            if (b->attackValue() > 0) now.insert(b);
        for (const zuGame::BulletGun* b : now) launched += flying.count(b) == 0 ? 1 : 0;
        flying = std::move(now);
    };
    engine::PointerEventData data;
    for (const int framesApart : {1, 3}) {
        launched = 0;
        for (int tap = 0; tap < 8; ++tap) {
            ship->OnPointerClick(data);
            for (int f = 0; f < framesApart; ++f) {
                Step(1, kFrame);
                count();
            }
        }
        for (int f = 0; f < 30; ++f) {
            Step(1, kFrame);
            count();
        }
        EXPECT_EQ(launched, 8) << "taps " << framesApart << " frames apart";
        EXPECT_FALSE(ship->isTaping());
    }
}

TEST_F(CaptainAttackTest, ATapWhoseAnimationAWarpReplacesLeavesTheShipFreeToAttack) {
    Tough();
    ship->transform()->SetPosition({2.8f, 3.0f, zuGame::kCaptainStartPos.z});
    ship->UpdateSidePose();
    ASSERT_TRUE(ship->isSidePose());
    Step(1, kFrame);
    // The middle of its body, however the side pose tilts it.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(
        ship->GetComponent<engine::BoxCollider2D>()->bounds().center);
    engine->pointerInput().Tap(screen.xy());
    Step(1, kFrame);
    ASSERT_TRUE(ship->isTaping());
    ASSERT_EQ(BlasterAnimation(), "tap_side");
    // Back at its start the ship takes its front pose, whose idle replaces the tap.
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_EQ(BlasterAnimation(), "idle");
    EXPECT_FALSE(ship->isTaping());
    EXPECT_GT(FramesToAttack(static_cast<int>(std::ceil(zuGame::GRCaptain::captainAtkSpeed() / kFrame)) + 2),
              0);
}

// Front to back: a pick-up lying over the ship, the ship, the stage's tap area.
TEST_F(CaptainAttackTest, APickUpOverTheShipTakesTheTapAndTheShipTakesItsOwn) {
    const engine::Vector3 middle = ship->transform()->position() + engine::Vector3{0, 0.5f, 0};
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(middle);
    engine::PointerInput& input = engine->pointerInput();
    EXPECT_EQ(input.RaycastFront(screen.xy()), ship->gameObject());

    zuGame::ItemManager::CreateEnemyMemory(middle);
    const auto memories = engine::FindObjectsOfType<zuGame::Memory>();
    ASSERT_EQ(memories.size(), 1u);
    // Where pick-ups stand, over the ship.
    const engine::Vector3 over{middle.x, middle.y, 0};
    memories[0]->transform()->SetPosition(over);
    Step(1, kFrame);
    memories[0]->transform()->SetPosition(over);
    EXPECT_EQ(input.RaycastFront(screen.xy()), memories[0]->gameObject());
}

TEST_F(CaptainAttackTest, AShotThatWillKillPausesTheShipUntilTheNextEnemyComes) {
    zuGame::Enemy* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    // Exactly one shot of life left: 0 or less counts as a kill.
    const double atk = zuGame::GRCaptain::captainAtk(false);
    enemy->Initialize(atk * 10, atk, false, false);
    ship->SetPauseAttack(false);
    ship->PlayTapAnimation();
    ASSERT_TRUE(StepUntil([] { return !Bullets().empty(); }, 30));
    EXPECT_EQ(ship->attackPause(), 1);
    ASSERT_TRUE(StepUntil([enemy] { return !(enemy->life() > 0); }, 120));
    // The stage spawns the next enemy and lets every character attack again.
    ASSERT_TRUE(StepUntil([enemy] { return Enemy() && Enemy() != enemy; }, 300));
    EXPECT_EQ(ship->attackPause(), 0);
}

TEST_F(CaptainAttackTest, TheOpeningHoldsTheAttackOnceAndItsEndReleasesIt) {
    ship->PlayOpeningAnimation();
    ship->PlayOpeningAnimation();
    EXPECT_EQ(ship->attackPause(), 1) << "the second call finds the opening playing";
    EXPECT_EQ(BlasterAnimation(), "op");
    ship->SetPauseAttack(true);
    ASSERT_TRUE(StepUntil([&] { return BlasterAnimation() == "idle"; }, 200));
    EXPECT_EQ(ship->attackPause(), 0) << "the opening's end clears every pause";
}

TEST_F(CaptainAttackTest, ModuleLooksSetTheBulletStyleColourAndMuzzle) {
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    ASSERT_NE(table, nullptr);
    struct Case {
        CaptainModuleNameDef module;
        bool showing;
        GunBulletType style;
    };
    // Sample rows: Bullet_001 "Trail", Bullet_002 "ThreeWay", Bullet_003 "bullet_003".
    const Case cases[] = {
        {CaptainModuleNameDef::Bullet_001, true, GunBulletType::Trail},
        {CaptainModuleNameDef::Bullet_002, true, GunBulletType::ThreeWay},
        {CaptainModuleNameDef::Bullet_003, true, GunBulletType::Normal},
        // A hidden look shows the default style, in the module's own colour.
        {CaptainModuleNameDef::Bullet_001, false, GunBulletType::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.module));
        zuGame::GameEvents::equipModuleEvent.Invoke(CaptainModuleCategoryDef::Bullet,
                                                    Module(c.module, c.showing));
        EXPECT_EQ(ship->bulletType(), c.style);
        EXPECT_EQ(gun->bulletColor(), table->GetBulletColor(c.module));
    }

    // Blaster_000's look is "blaster_000"; a Legend blaster moves the muzzle to the Legend bone.
    const auto legend = CaptainModuleNameDef::Blaster_007;
    ASSERT_EQ(table->GetData(legend)->rare, zuGame::CaptainModuleRareDef::Legend);
    zuGame::GameEvents::equipModuleEvent.Invoke(CaptainModuleCategoryDef::Blaster, Module(legend));
    EXPECT_EQ(ship->m_aniBlaster->skin(), table->GetData(legend)->skinName);
    // A head module leaves the blaster as it is.
    zuGame::GameEvents::equipModuleEvent.Invoke(CaptainModuleCategoryDef::Head,
                                                Module(CaptainModuleNameDef::Head_003));
    EXPECT_EQ(ship->blasterRare(), zuGame::CaptainModuleRareDef::Legend);
    // Where the bone stands as the ship's step reads it, before the frame moves the idle on.
    engine::Vector3 legendBone;
    ASSERT_TRUE(ship->m_aniBlaster->GetBoneWorldPosition("null_muzzle003", legendBone));
    Step(1, kFrame);
    EXPECT_NEAR(ship->srtMuzzle().position.x, legendBone.x, 1e-4);
    EXPECT_NEAR(ship->srtMuzzle().position.y, legendBone.y, 1e-4);

    // A hidden body shows the default skin.
    zuGame::GameEvents::equipModuleEvent.Invoke(CaptainModuleCategoryDef::Body,
                                                Module(CaptainModuleNameDef::Body_003, false));
    EXPECT_EQ(ship->m_aniBody->skin(), zuGame::Captain::s_defaultSkinName);
}

TEST_F(CaptainAttackTest, TheMotherShipStrikesTheEnemyAtItsImpactAndHidesAfterwards) {
    Tough();
    ship->SetPauseAttack(true);
    zuGame::Enemy* enemy = Enemy();
    engine::GameObject* motherShip = ship->m_aniMotherShip->gameObject();
    EXPECT_FALSE(motherShip->activeSelf());
    const double life = enemy->life();
    zuGame::GRCaptain::GetCaptainCommandData(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack)->level =
        1;
    zuGame::GameEvents::beginCaptaiCommandEvent.Invoke(
        zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack);
    EXPECT_TRUE(motherShip->activeSelf());
    EXPECT_EQ(motherShip->transform()->position(), enemy->transform()->position());
    ASSERT_TRUE(StepUntil([&] { return enemy->life() < life; }, 120));
    const double expected = std::nearbyint(
        zuGame::GRCaptain::captainAtk(false) *
        zuGame::GRCaptain::CaptainCommandEffectValue(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack));
    EXPECT_DOUBLE_EQ(life - enemy->life(), expected) << "no critical hit on a strike";
    EXPECT_TRUE(StepUntil([&] { return !motherShip->activeSelf(); }, 120));

    // Other commands leave the mother ship alone.
    zuGame::GameEvents::beginCaptaiCommandEvent.Invoke(
        zuGame::CaptainCommandDef::CaptainCmd_BlasterSafetyRelease);
    EXPECT_FALSE(motherShip->activeSelf());
}

TEST_F(CaptainAttackTest, AWarpPutsTheShipBackAtItsStartInItsFrontPose) {
    ship->transform()->SetPosition({2.8f, 3.0f, zuGame::kCaptainStartPos.z});
    ship->UpdateSidePose();
    ASSERT_TRUE(ship->isSidePose());
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_EQ(ship->transform()->position(), zuGame::kCaptainStartPos);
    EXPECT_FALSE(ship->isSidePose());
    EXPECT_EQ(CharacterManager::GetCharacterObject(0), ship->gameObject());
    EXPECT_EQ(CharacterManager::GetCharacterObject(1), nullptr) << "no crew member has joined";
}

}  // namespace
