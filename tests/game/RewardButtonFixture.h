#pragma once
// The main tabs' rewarded-video buttons in the whole game: a returning player at stage 100 with a
// crew member, the combo skill, circuits and a hyper core, so every button can offer; the video
// stand-in ready at once, playing half a second, ending as HALVORA_AD_OUTCOME says; the device
// clock a fixed moment that moves only with the test's frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "MainTabFixture.h"
#include "characters/combo/CrewComboAttack.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/PerkEffectDef.h"
#include "engine/core/WallClock.h"
#include "engine/device/ScopedEnvironment.h"
#include "framework/zuAdService.h"
#include "framework/zuGameTime.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "ui/hud/CrewRewardButton.h"
#include "ui/hud/HyperCoreRewardButton.h"
#include "ui/hud/ModuleRewardButton.h"
#include "ui/hud/PerkRewardButton.h"
#include "ui/hud/UIRewardButton.h"
#include "ui/menus/DialogMenuController.h"

// One button of the four: its page's footer, its object name and its saved next-offer time.
struct RewardMember {
    const char* name;
    const char* footer;
    engine::DateTime (*nextTime)();
    void (*setNextTime)(engine::DateTime);
    int cooldown;
};

inline const RewardMember kCrewReward{"CrewRewardButton", "FooterCrew",
                                      &zuGame::GRPlaylog::nextCrewRewardTime,
                                      &zuGame::GRPlaylog::nextCrewRewardTime, 600};
inline const RewardMember kHyperCoreReward{"HyperCoreRewardButton", "FooterHyperCore",
                                           &zuGame::GRPlaylog::nextHyperCoreRewardTime,
                                           &zuGame::GRPlaylog::nextHyperCoreRewardTime, 1800};
inline const RewardMember kModuleReward{"ModuleRewardButton", "FooterModule",
                                        &zuGame::GRPlaylog::nextModuleRewardTime,
                                        &zuGame::GRPlaylog::nextModuleRewardTime, 600};
inline const RewardMember kPerkReward{"PerkRewardButton", "FooterCapsule",
                                      &zuGame::GRPlaylog::nextPerkRewardTime,
                                      &zuGame::GRPlaylog::nextPerkRewardTime, 1800};
inline const RewardMember kRewardMembers[] = {kCrewReward, kHyperCoreReward, kModuleReward, kPerkReward};

class RewardButtonFixture : public MainTabFixture {
protected:
    // 2026-12-19 12:00:00 UTC.
    static constexpr std::int64_t kDeviceNow = 1'797'681'600'000'000;

    void SetUp() override {
        env.Set("HALVORA_NETWORK_REACHABLE", "false");
        env.Set("HALVORA_AD_READY_DELAY", "0");
        env.Set("HALVORA_AD_VIDEO_SECONDS", "0.5");
        MainTabFixture::SetUp();
    }
    void InstallDoubles() override {
        engine::WallClock::SetSource([] { return kDeviceNow; });
    }
    // Every button can offer, unless `change` says otherwise; without `joinCrew` nobody has
    // joined, without `buildCore` no hyper core is built.
    void StartOffering(const std::function<void()>& change = {}, bool joinCrew = true,
                       bool buildCore = true) {
        Start([&] {
            zuGame::GRInventory::SetMineral(1e12);
            if (joinCrew) {
                ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            }
            zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 1;
            zuGame::GRInventory::SetCircuit(1e6);
            if (buildCore) {
                ASSERT_NE(zuGame::GRHyperCore::BuildHyperCore(), zuGame::HyperCoreTypeDef::Unknown);
            }
            zuGame::GRInventory::SetMineral(2.5e6);
            zuGame::GRPlaylog::doneGuideMemory(true);
            zuGame::GRPlaylog::doneGuideModule(true);
            if (change) change();
        });
    }
    static zuGame::UIRewardButton* Reward(const RewardMember& member) {
        engine::GameObject* go = Find(member.name);
        return go ? go->GetComponent<zuGame::UIRewardButton>() : nullptr;
    }

public:
    // The timed effects the capsule button's draw may start.
    static int RunningRewardPerks() {
        int running = 0;
        for (int type = 1; type <= zuGame::GRPerk::kPerkEffectNum; ++type)
            if (zuGame::GRPerk::IsUsingPerkEffectType(static_cast<zuGame::PerkEffectDef>(type))) ++running;
        return running;
    }

    static std::string RemainText(const RewardMember& member) {
        zuGame::UIRewardButton* button = Reward(member);
        if (!button || !button->m_tlRemainTime || !button->m_tlRemainTime->isActiveAndEnabled()) return "";
        return button->m_tlRemainTime->label();
    }

protected:
    // The text key of the dialog on screen; empty when none is shown.
    static std::string DialogKey() {
        if (!zuGame::DialogMenuController::IsShow()) return "";
        const zuGame::DialogMenuController* dialog = zuGame::DialogMenuController::instance();
        const std::pair<const engine::Canvas*, const zuSystem::zuGlyphTextPanel*> layouts[] = {
            {dialog->m_defaultData.canvas.get(), dialog->m_defaultData.tlMain.get()},
            {dialog->m_imageData.canvas.get(), dialog->m_imageData.tlMain.get()}};
        for (const auto& [canvas, label] : layouts)
            if (canvas && canvas->isActiveAndEnabled() && label) return label->label();
        return "?";
    }
    // Taps the page's reward button and lets the video play out.
    void TapReward(const RewardMember& member) {
        Tap(member.name);
        RunSeconds(1);
    }
    // Closes the dialog with its OK button once it takes taps.
    void TapOk() {
        RunSeconds(0.7f);
        Tap("DialogOkButton");
        RunSeconds(0.7f);
    }
    static double SecondsUntil(engine::DateTime time) {
        return (time - zuSystem::zuGameTime::GameTime()).TotalSeconds();
    }
    ScopedEnvironment env;
};
