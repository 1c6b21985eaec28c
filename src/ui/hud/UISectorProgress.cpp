/*
 * Turns the current stage number into the badge's label, planet icon and skeleton animation.
 * Start() finds the skeleton, registers three listeners and draws the badge at rest; from then on
 * a boss's death, a warp or a stage change calls UpdateSectorProgress(false), which reads the
 * stage afresh from GRStage. LateUpdate() separately copies the planet bone's place and scale to
 * the icon, so the two halves share nothing but the skeleton and the icon.
 */
#include "ui/hud/UISectorProgress.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGlyphTextPanel.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "ui/hud/BarSlots.h"
#include "ui/menus/StageChangeMenuController.h"

namespace zuGame {
namespace {

using zuSystem::EventTime;
using EnemyCallback = GameEvents::BossDeadEvent::Callback;
using SignalCallback = GameEvents::StageChangedEvent::Callback;
// Both name tables are indexed by position minus 1; the first move is empty because position 1
// goes straight to its idle.
constexpr int kSectorStages = 5;
constexpr const char* kIdle[kSectorStages] = {"idle_stage001", "idle_stage002", "idle_stage003",
                                              "idle_stage004", "idle_stage005"};
// The move into position 2 to 5.
constexpr const char* kMove[kSectorStages] = {"", "move_1to2", "move_2to3", "move_3to4", "move_4to5"};

}  // namespace

// The listeners are bound to this object, so they must be removed with the same callbacks before
// it goes.
void UISectorProgress::Listen(bool _on) {
    GameEvents::bossDeadEvent.SetListener(EnemyCallback::Of<&UISectorProgress::OnBossDead>(this),
                                          EventTime::PostFrameUpdate, _on);
    GameEvents::beginWarpEvent.SetListener(
        GameEvents::BeginWarpEvent::Callback::Of<&UISectorProgress::OnBeginWarp>(this), EventTime::Immediate,
        _on);
    GameEvents::stageChangedEvent.SetListener(SignalCallback::Of<&UISectorProgress::OnStageMove>(this),
                                              EventTime::Immediate, _on);
    m_listening = _on;
}

void UISectorProgress::Start() {
    m_skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    Listen(true);
    UpdateSectorProgress(true);
}

// m_listening stays false if Start() never ran, and then there is nothing to remove.
void UISectorProgress::OnDestroy() {
    if (m_listening) Listen(false);
}

void UISectorProgress::UpdateSectorProgress(bool _awake) {
    const int stage = GRStage::stageNo();
    const int sector = GRStage::GetSectorNo(stage);
    if (zuSystem::zuGlyphTextPanel* text = m_textSectorNo.get())
        text->SetLabel(engine::FormatNumber(stage, stage < 1000 ? "D3" : "D4"));
    if (sector != m_prevSector) {
        BarSlots::SetIcon(m_iconSector.get(), GRStage::GetStageIcon(stage));
        m_prevSector = sector;
    }
    // The stage's position in its sector, 1 to 5 (a stage below 1 rests at the first).
    int position = stage % kSectorStages;
    // Stage 7 gives 2, while stage 10 gives 0, which becomes 5.
    if (position <= 0) position = stage <= 0 ? 1 : kSectorStages;
    engine::SkeletonAnimation* skeleton = m_skeletonAnimation.get();
    if (!skeleton) return;
    engine::AnimationState& state = skeleton->state();
    const auto at = static_cast<std::size_t>(position - 1);
    if (_awake || position == 1) {
        state.SetAnimation(0, kIdle[at], true);
    } else {
        // Stage 7 plays move_1to2 once, then loops idle_stage002, queued behind it on the same
        // track.
        state.SetAnimation(0, kMove[at], false);
        state.AddAnimation(0, kIdle[at], true, 0);
    }
}

void UISectorProgress::LateUpdate() {
    const engine::SkeletonAnimation* skeleton = m_skeletonAnimation.get();
    engine::Image* icon = m_iconSector.get();
    if (!skeleton || !icon) return;
    RigExtensionHelper::GetBoneSRT(*skeleton, kPlanetBone, m_workSTR);
    // Resting, the planet stays where it stood.
    if (m_followed && m_workSTR.position == m_followedAt && m_workSTR.localScale == m_followedScale) return;
    // Until this is set the comparison above is passed over, so the icon is placed once even if
    // the bone stands at the remembered defaults.
    m_followed = true;
    m_followedAt = m_workSTR.position;
    m_followedScale = m_workSTR.localScale;
    // A UI image stands where its rectangle is laid out: that is what goes to the bone.
    if (auto* rect = icon->GetComponent<engine::RectTransform>())
        engine::CentreOverWorldPoint(*rect, m_workSTR.position);
    else
        icon->transform()->SetPosition(m_workSTR.position);
    icon->transform()->SetLocalScale({m_workSTR.localScale.x, m_workSTR.localScale.y, 1});
}

// While the stage change menu shows, a boss's death leaves the badge as it is.
void UISectorProgress::OnBossDead(engine::Ref<Enemy>) {
    if (!StageChangeMenuController::IsShow()) UpdateSectorProgress(false);
}

void UISectorProgress::OnBeginWarp() {
    UpdateSectorProgress(false);
}

void UISectorProgress::OnStageMove() {
    UpdateSectorProgress(false);
}

}  // namespace zuGame
