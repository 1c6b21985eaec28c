// The combo fever gauge and the tap fever in the whole game, booted headless with crew joined and
// the combo skill learned: the gauge passes the screen check in every language and stands clear of
// the top band, the costume button, the crew and the command bar; the trailing gauge follows the
// collected value after its pause; a fever without reset gives the value back after its rest; a tap
// fever started during another runs its own time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlayFixture.h"
#include "ScratchDir.h"
#include "characters/CharacterManager.h"
#include "characters/buff/GameBuffManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/crew/Crew.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuUIColorChanger.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/services/HudServices.h"
#include "ui/hud/UIComboFeverInfo.h"
#include "ui/hud/UITapFeverManager.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::CrewComboAttack;
using zuGame::GRStage;
using zuGame::UIComboFeverInfo;

// Boots a game from a prepared save, finds the gauge and drives it from outside, by setting
// CrewComboAttack's fever value or calling the fever entry points, then stepping a fixed number of
// frames and reading the fills back. The two progress images carry the results: one jumps to the
// collected value, the other trails it and turns into the countdown while a fever runs. The tests
// share the gauge pointer that SetUp fills, so a game must be playing before any of them reads it.
class ComboFeverGaugeTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Twenty frames make a second, which is why the RunUntil limits are written as 20 or 60
        // times a number: 60 * 20 frames is one minute.
        options.dt = 1.0f / 20.0f;
        PrepareSave([] {
            zuGame::GRPlaylog::doneIntro(true);
            zuGame::GRInventory::SetMineral(1e300);
            // The mineral amount set above pays for all 25 members, and the gauge test later looks
            // up ids 1 to 25.
            for (int i = 0; i < 25; ++i) ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 1;
            GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
        });
        StartGame();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // gauge without checking it for null.
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 20));
        gauge = engine::FindObjectOfType<UIComboFeverInfo>();
        ASSERT_NE(gauge, nullptr);
        ASSERT_TRUE(gauge->isEnable());
    }
    void RunSeconds(float seconds) {
        // Rounds to whole frames, so a time such as 0.45 s is exactly 9 frames despite float
        // error.
        RunFrames(static_cast<std::int64_t>(std::lround(seconds / options.dt)));
    }
    // The fill is the fever value over 50: a value of 10 reads 0.2 and 25 reads 0.5.
    float Collected() const { return gauge->m_progressFever001->fillAmount(); }
    float Trailing() const { return gauge->m_progressFever002->fillAmount(); }
    // Takes the first object with that name. A missing one is recorded as a failure and gives an
    // empty rect, so the caller's loop goes on to the other names.
    static engine::Rect RectOf(const std::string& name) {
        engine::GameObject* go = nullptr;
        engine::Engine::Current().ForEachObject(false, [&](engine::GameObject* o) {
            if (!go && o->name() == name) go = o;
        });
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // Two rects are apart as soon as one axis separates them. Touching edges count as apart: one
    // ending at x = 10 and one starting at x = 10 do not overlap.
    static bool Apart(const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    }

    UIComboFeverInfo* gauge = nullptr;
};

TEST_F(ComboFeverGaugeTest, TheGaugePassesTheScreenCheckAndStandsClearOfTheOtherHud) {
    const std::vector<zuGame::kit::ScreenCheck::Reference> references = {
        {"m_canvas", gauge->m_canvas.get() != nullptr},
        {"m_colorChanger", gauge->m_colorChanger.get() != nullptr},
        {"m_progressFever001", gauge->m_progressFever001.get() != nullptr},
        {"m_progressFever002", gauge->m_progressFever002.get() != nullptr},
        {"m_particleComboFever", gauge->m_particleComboFever.get() != nullptr},
        {"m_aniComboFrame", gauge->m_aniComboFrame.get() != nullptr}};
    const auto faults = zuGame::kit::ScreenCheck::Run(*gauge->gameObject(), references);
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);

    // Compared in screen space, so the panels may hang under different canvases.
    const engine::Rect mine = RectOf("ComboFeverInfo");
    for (const char* other : {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton",
                              "ColorChangeButton", "CaptainCommand", "EnemyProgress"}) {
        EXPECT_TRUE(Apart(mine, RectOf(other))) << "the gauge lies over " << other;
    }
    // Every crew member's body stands below it.
    const engine::Camera* camera = engine::Camera::main();
    for (int id = 1; id <= 25; ++id) {
        const auto* crew = zuGame::CharacterManager::GetCrew(static_cast<zuGame::CrewNameDef>(id));
        ASSERT_NE(crew, nullptr);
        // The top of the body is its position raised by the skeleton's height. It must lie under
        // mine.y, the gauge's lower edge.
        const engine::Vector3 top = crew->transform()->position() +
                                    engine::Vector3{0, crew->skeletonAnimation()->data()->size().y, 0};
        // Screen y grows upwards.
        EXPECT_LT(camera->WorldToScreenPoint(top).y, mine.y) << "crew " << id;
    }
}

// Pictures of a combo's bubbles and of a fever, in English and Japanese, into
// $HALVORA_SCREENSHOT_DIR when it is set.
TEST_F(ComboFeverGaugeTest, PicturesOfACombosBubblesAndOfAFever) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    // Taken before the move below, as the engine owns the renderer afterwards and the local
    // pointer is empty.
    engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    // Without the variable the pictures go to the scratch folder, so saving is tested either way.
    const std::filesystem::path dir = kept ? kept : scratch.path();
    CrewComboAttack* combo = CrewComboAttack::instance();
    ASSERT_NE(combo, nullptr);
    // 30 of 50 leaves the gauge short of a fever, so the first picture shows bubbles alone.
    CrewComboAttack::comboFeverValue(30);
    RunSeconds(3.5f);
    // Waits up to 12 s for a bubble that has been waiting for its tap for more than 0.4 s.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& slot : combo->workVfxData())
                if (slot.busy && slot.waitTap == 1 && slot.elaspedTime > 0.4f) return true;
            return false;
        },
        20 * 12));
    zuGame::GROption::SetLanguage(zuSystem::LanguageCode::en);
    RunFrames(1);
    EXPECT_TRUE(offscreen->SavePng((dir / "combo-bubbles-en.png").string()));
    // 50 fills the gauge and so starts the fever by the normal route, not by a direct call.
    CrewComboAttack::comboFeverValue(50);
    RunSeconds(2);
    ASSERT_TRUE(CrewComboAttack::IsCrewCombFever());
    for (const zuSystem::LanguageCode code : {zuSystem::LanguageCode::en, zuSystem::LanguageCode::ja}) {
        zuGame::GROption::SetLanguage(code);
        // The new language needs frames to run before the picture is saved, or it would show the
        // previous one.
        RunFrames(2);
        EXPECT_TRUE(offscreen->SavePng(
            (dir / ("combo-fever-" + std::string(zuSystem::LanguageCodeName(code)) + ".png")).string()));
    }
}

TEST_F(ComboFeverGaugeTest, TheTrailingGaugeFollowsAfterHalfASecondAtOneTwentiethPerSecond) {
    CrewComboAttack::comboFeverValue(10);
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(Collected(), 0.2f);
    // The trailing gauge has to settle at 0.2 first, as the figures below count from there.
    ASSERT_TRUE(RunUntil([&] { return Trailing() == Collected(); }, 20 * 10));
    CrewComboAttack::comboFeverValue(25);
    RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(Collected(), 0.5f);
    EXPECT_FLOAT_EQ(Trailing(), 0.2f) << "still in its pause";
    // 3.5 s have now passed since the change, 3 of them after the pause: 0.2 + 3 / 20 = 0.35.
    RunSeconds(3.05f);
    EXPECT_NEAR(Trailing(), 0.35f, 0.01f);
    // The whole gap of 0.3 takes 6 s at 1/20 per second, and 6.05 s have passed since the pause.
    RunSeconds(3.05f);
    EXPECT_FLOAT_EQ(Trailing(), 0.5f) << "6 s after the pause";
    // A lower value is met at once after the pause.
    CrewComboAttack::comboFeverValue(5);
    // A quarter second after the pause the rising speed would have covered only 0.0125 of the 0.4
    // drop, so reaching 0.1 shows a jump.
    RunSeconds(0.75f);
    EXPECT_FLOAT_EQ(Trailing(), 0.1f);
}

TEST_F(ComboFeverGaugeTest, AFeverWithoutResetGivesTheValueBackAfterItsRest) {
    CrewComboAttack::comboFeverValue(20);
    RunSeconds(0.1f);
    // A 15 s fever with the reset flag off. The collected fill drops to 0 at once, while the 20
    // gathered before must come back at the end.
    gauge->OnComboFever(15, false);
    EXPECT_EQ(Collected(), 0);
    EXPECT_EQ(Trailing(), 1) << "it shows the fever time";
    EXPECT_TRUE(gauge->m_particleComboFever->isPlaying());
    RunFrames(2);
    ASSERT_TRUE(CrewComboAttack::IsCrewCombFever());
    // With the two frames above 7.6 s have run, leaving 7.4 / 15 = 0.493, hence the tolerance.
    RunSeconds(7.5f);
    EXPECT_NEAR(Trailing(), 0.5f, 0.02f);
    // The cool-down starting marks the end of the fever; the gauge is off until that rest is over.
    ASSERT_TRUE(RunUntil([&] { return gauge->coolDown() > 0; }, 20 * 10));
    EXPECT_FALSE(gauge->isEnable());
    EXPECT_FALSE(gauge->m_particleComboFever->isPlaying());
    RunSeconds(2.6f);
    EXPECT_TRUE(gauge->isEnable());
    // Leaves time for the fade-in to finish, since the state is IDLE only after it.
    RunSeconds(0.6f);
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), 20) << "the value collected before is back";
    EXPECT_FLOAT_EQ(Collected(), 0.4f);
    EXPECT_EQ(gauge->state(), UIComboFeverInfo::DrawState::IDLE) << "faded in";
}

TEST_F(ComboFeverGaugeTest, ATapFeverStartedDuringAnotherRunsItsOwnTime) {
    ASSERT_NE(zuGame::UITapFeverManager::instance(), nullptr);
    zuGame::HudServices::Get().OnTapFever(10);
    EXPECT_TRUE(GRStage::tapFever());
    engine::ParticleSystem* sparkle = zuGame::UITapFeverManager::instance()->m_particleTapFever.get();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->isPlaying());
    const zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(sparkle->transform()->localScale().x, enemy->transform()->localScale().x)
        << "at the enemy's scale";
    // The first fever has 3 s left when the second starts. If its end still counted, the flag
    // would drop 3 s into the next stretch.
    RunSeconds(7);
    zuGame::HudServices::Get().OnTapFever(10);
    RunSeconds(9.9f);
    EXPECT_TRUE(GRStage::tapFever()) << "replaced, not left to end 3 s later";
    // Crosses the second fever's own end, from 9.9 s to 10.1 s after its start.
    RunSeconds(0.2f);
    EXPECT_FALSE(GRStage::tapFever());
    EXPECT_FALSE(sparkle->isPlaying());
}

// Effects pass under the panel as the damage numbers do: every particle effect drawn among the
// screen's canvases sorts below the gauge's canvas, but for the gauge's own sparkle over its bar,
// with every boost indicator's appear effect playing beside it.
TEST_F(ComboFeverGaugeTest, EveryOtherEffectPassesUnderThePanel) {
    using Buff = zuGame::GameBuffManager::BuffType;
    CrewComboAttack::comboFeverValue(50);
    RunSeconds(1);
    ASSERT_TRUE(CrewComboAttack::IsCrewCombFever());
    // Switched on by hand so that the indicators' appear effects are playing when the orders are
    // compared.
    for (const Buff buff : {Buff::CAPTAIN_ATK, Buff::CAPTAIN_CRITICAL, Buff::ENEMY_NUM})
        zuGame::GameBuffManager::EnableBuff(buff, true);
    RunFrames(2);
    const int gaugeOrder = gauge->m_canvas->rootCanvas()->sortingOrder;
    int hudEffects = 0;
    engine::Engine::Current().ForEachObject(false, [&](engine::GameObject* o) {
        const auto* particles = o->GetComponent<engine::ParticleSystem>();
        // Effects drawn with the world have no place among the canvases, so their order says
        // nothing here.
        if (!particles || particles->drawCanvasOrder() == engine::kWorldCanvasOrder) return;
        if (o->name() == "vfx_combo_fever") {
            EXPECT_GT(particles->drawCanvasOrder(), gaugeOrder) << "the gauge's sparkle over its bar";
            return;
        }
        // The warp's and the dialog's effects belong to screens in front of the whole HUD.
        if (particles->drawCanvasOrder() >= zuSystem::zuMenuControllerBase::kMenuCanvasOrder) return;
        // Counted so that the test can't pass by finding no effect to compare.
        ++hudEffects;
        EXPECT_LT(particles->drawCanvasOrder(), gaugeOrder) << o->name() << " draws over the panel";
    });
    EXPECT_GT(hudEffects, 0) << "the boost indicators' effects are among them";
}

}  // namespace
