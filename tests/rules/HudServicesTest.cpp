// The HUD seam's stand-in acts as the HUD does while none of its managers is in the scene.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "rules/GRStage.h"
#include "rules/services/HudServices.h"

namespace {

using zuGame::HudServices;

class HudServicesTest : public EngineFixture {};

TEST_F(HudServicesTest, StandInStartsNoTapFeverAndReadsTheMainTabsAsHidden) {
    HudServices& hud = HudServices::Get();
    // With no fever manager to count a fever down, none may start, or it would never end.
    hud.OnTapFever(10);
    EXPECT_FALSE(zuGame::GRStage::tapFever());
    // A wait for the panel to hide ends at once.
    EXPECT_EQ(hud.GetMainTabSelectedID(nullptr), -1);
    EXPECT_TRUE(hud.IsMainTabHide(nullptr));
    hud.OnMainTabHiding(nullptr, 2);
    hud.OnMineralAnimation();
    hud.OnBatteryAnimation();
    hud.AddDailyBonusPerk(zuGame::PerkEffectNameDef::Perk_RecoveryEnergy);
    hud.EndPerkUse(zuGame::PerkEffectNameDef::Unknown, zuGame::PerkEffectDef::Unknown);
    hud.UpdatePerkEffectTime();
}

}  // namespace
