/*
 * Decides which tutorial lesson runs and when. Game events, the frame update and Start call the
 * Execute starters; most of these test the play log first, and those that go ahead pass through
 * StartGuide, which claims m_executeGuideType until the lesson gives it back. While a guide runs,
 * some requests wait in m_cacheGuideList and the others are dropped until their event comes again;
 * Update drains the list one entry at a time. CheckDropItemByBoss hands out the items behind the
 * skill-point, module and memory lessons, in that order. Start makes the icon before it adds the
 * listeners, so a lesson begun by an event finds it.
 */
#include "ui/guide/GameGuideManager.h"

#include <utility>

#include "characters/combo/CrewComboAttack.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuReviewManager.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/ItemManager.h"
#include "stage/Module.h"
#include "stage/SpotManager.h"
#include "ui/guide/ReviewMenuController.h"

namespace zuGame {
namespace {

constexpr zuSystem::EventTime kImmediate = zuSystem::EventTime::Immediate;
constexpr float kCacheWaitSeconds = 1;
// A lower bound for the first review prompt, while kReviewSecondStage has to match exactly.
constexpr int kReviewFirstStage = 18;
constexpr int kReviewSecondStage = 23;
constexpr int kUFOTapStage = 7;
// Exclusive: stage 100 does not bring the warp guide, stage 101 can.
constexpr int kWarpGuideAfterStage = 100;

// Disabled ignores taps; enabling gives a disabled button its normal look back and leaves one that
// takes taps already as it is (the open page's button keeps its selected look).
void SetTabEnabled(const engine::Ref<zuSystem::zuButton2>& _button, bool _enabled) {
    zuSystem::zuButton2* button = _button.get();
    if (!button) return;
    if (!_enabled)
        button->Disable();
    else if (button->state() == zuSystem::zuButton2::State::DISABLE)
        button->Off();
}

// A negative value would wrap to a huge index, so the callers' single upper-bound check catches it
// too.
std::size_t Index(GuidePointType _type) {
    return static_cast<std::size_t>(_type);
}

}  // namespace

// Initialised at program load, which is what registers the reset; the value itself is not read
// here.
const bool GameGuideManager::s_resetRegistered = engine::RegisterStaticReset(&GameGuideManager::ResetStatics);

// Empties both process-wide tables. Afterwards HasLesson is false for each type until SetLesson
// installs its lesson again, and PointAt finds nothing until the pointers register again.
void GameGuideManager::ResetStatics() {
    s_lessons().fill(nullptr);
    m_guidePointTable().fill(nullptr);
}

// ---- Registry and lessons ----

std::array<engine::Ref<GameGuidePointer>, kGuidePointTypeNum>& GameGuideManager::m_guidePointTable() {
    // Function-local, so the table is built on first use and a static initialiser in another
    // source file can reach it whatever the initialisation order.
    static std::array<engine::Ref<GameGuidePointer>, kGuidePointTypeNum> table;
    return table;
}

std::array<GameGuideManager::Lesson, kGuideTypeNum>& GameGuideManager::s_lessons() {
    // Built on first use for the same reason as the pointer table: SetLesson may be called while
    // other statics are still being initialised.
    static std::array<Lesson, kGuideTypeNum> lessons;
    return lessons;
}

void GameGuideManager::RegistGuidePoint(GuidePointType _type, GameGuidePointer* _point) {
    if (Index(_type) >= kGuidePointTypeNum) return;
    engine::Ref<GameGuidePointer>& entry = m_guidePointTable()[Index(_type)];
    // The first live pointer of a type stays; an entry whose pointer is gone takes the new one, so a
    // screen made again points again.
    if (entry.get()) return;
    entry = _point;
}

void GameGuideManager::UnregistGuidePoint(GuidePointType _type) {
    if (Index(_type) < kGuidePointTypeNum) m_guidePointTable()[Index(_type)] = nullptr;
}

GameGuidePointer* GameGuideManager::GetGuidePoint(GuidePointType _type) {
    return Index(_type) < kGuidePointTypeNum ? m_guidePointTable()[Index(_type)].get() : nullptr;
}

// A later call for the same type replaces the lesson, and an empty function removes it, since
// HasLesson tests the stored function for content.
void GameGuideManager::SetLesson(GuideType _type, Lesson _lesson) {
    const auto index = static_cast<std::size_t>(_type);
    if (index < kGuideTypeNum) s_lessons()[index] = std::move(_lesson);
}

// Starts the lesson at once or not at all; it never queues. Callers that want a refused guide to
// come later must check isFree and push the type on m_cacheGuideList themselves.
void GameGuideManager::StartGuide(GuideType _type, GRCaptainModule::Module _module) {
    // Two lessons would share the one icon: the first to end would hand the guide back while the
    // other still points.
    if (!isFree()) {
        engine::Log::Warning("guide '", GuideTypeName(_type), "' asked to start while '",
                             GuideTypeName(m_executeGuideType), "' runs; not started");
        return;
    }
    // Leaving before the type is set keeps the manager free. Otherwise no lesson would exist to
    // call EndGuide, and every later guide would be refused.
    if (!HasLesson(_type)) {
        engine::Log::Debug("guide '", GuideTypeName(_type), "' has no lesson in the game; nothing runs");
        return;
    }
    // Set before the lesson function is called, so the guide already counts as running while its
    // sequence is built and started.
    m_executeGuideType = _type;
    StartSequence(s_lessons()[static_cast<std::size_t>(_type)](*this, std::move(_module)));
}

// The index is used unchecked, unlike in SetLesson, so the type must lie below kGuideTypeNum.
bool GameGuideManager::HasLesson(GuideType _type) {
    return static_cast<bool>(s_lessons()[static_cast<std::size_t>(_type)]);
}

bool GameGuideManager::Taught(GuideType _lesson, bool _done) {
    return _done || !HasLesson(_lesson);
}

GameGuidePointer* GameGuideManager::PointAt(GuidePointType _type) {
    GameGuidePointer* pointer = GetGuidePoint(_type);
    if (!pointer) {
        // insert reports true only for a type not yet in the set, so a lesson that asks again
        // every frame logs a single warning.
        if (m_missingReported.insert(_type).second)
            engine::Log::Warning("guide: no pointer '", GuidePointTypeName(_type),
                                 "' on the screens; the lesson waits for it");
        return nullptr;
    }
    if (GameGuide* icon = m_guideIcon.get()) icon->Setup(*pointer);
    return pointer;
}

// Reparents before hiding, so the icon no longer hangs under a screen's pointer when that screen
// goes away. Without a home parent it is only hidden where it stands.
void GameGuideManager::SendGuideIconHome() {
    GameGuide* icon = m_guideIcon.get();
    if (!icon) return;
    if (engine::GameObject* home = m_guideIconParent.get()) icon->PlaceUnder(*home);
    icon->SetActive(false);
}

// Asks the combo for a place and applies it. Unchanged leaves both position and visibility as the
// last call set them, so only Hidden takes the icon away.
void GameGuideManager::UpdateCrewComboGuideIcon() {
    GameGuide* icon = m_guideIcon.get();
    const CrewComboAttack* combo = m_crewComboManager.get();
    if (!icon || !combo) return;
    engine::Vector3 world;
    switch (combo->GuideIconPlace(world)) {
        case CrewComboAttack::GuidePlace::Hidden:
            icon->SetActive(false);
            break;
        case CrewComboAttack::GuidePlace::At:
            icon->PlaceAboveWorld(world);
            break;
        case CrewComboAttack::GuidePlace::Unchanged:
            break;
    }
}

bool GameGuideManager::CrewComboRunning() const {
    const CrewComboAttack* combo = m_crewComboManager.get();
    engine::Vector3 world;
    return combo && combo->GuideIconPlace(world) != CrewComboAttack::GuidePlace::Hidden;
}

// Stricter than CrewComboRunning: the place must be At, not merely something other than Hidden,
// and it must fall on the screen. The world position is used only after that test has passed.
bool GameGuideManager::CrewComboBubbleShown() const {
    const CrewComboAttack* combo = m_crewComboManager.get();
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 world;
    if (!combo || !camera || combo->GuideIconPlace(world) != CrewComboAttack::GuidePlace::At) return false;
    const engine::Vector3 view = camera->ScreenToViewportPoint(camera->WorldToScreenPoint(world));
    // Viewport coordinates run from 0 to 1 across the screen, edges included: (0.5, 0.9) counts as
    // shown, (0.5, 1.2) lies above the top edge and does not.
    return view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1;
}

// ---- Set-up, frame and end ----

void GameGuideManager::Start() {
    // Without a prefab the icon stays empty. Lessons still run then, because PointAt,
    // SendGuideIconHome and UpdateCrewComboGuideIcon each check for it.
    if (m_guideIconPrefab) {
        engine::GameObject* home = m_guideIconParent.get();
        engine::GameObject* made =
            engine::Instantiate(*m_guideIconPrefab, home ? home->transform() : nullptr, false);
        m_guideIcon = made ? made->GetComponent<GameGuide>() : nullptr;
        if (GameGuide* icon = m_guideIcon.get()) icon->m_mask = m_maskGameGuide;
        SendGuideIconHome();
    }
    ListenEvents(true);
    SetupTabButtons();
    // m_guideBossDropItem starts false in a new manager and is not saved, so an item still due by
    // the play log is offered here without waiting for another boss.
    CheckDropItemByBoss();
    // One starter is enough: the first to return true stops the chain. The hyper-core starter
    // comes last because it would queue itself if an earlier one had taken the guide.
    if (!ExecuteMineralGuide() && !ExecuteEnemyTapGuide()) ExecuteBuildHyperCoreGuide();
}

// Sets the footer from the play log. The captain, crew and hyper-core tabs are touched only while
// the player has never used them, and then open only if the first purchase is affordable; past
// that point they keep their state. The module tab needs one collected module, the perk tab a
// collected battery or a tapped UFO.
void GameGuideManager::SetupTabButtons() {
    if (GRPlaylog::maxCaptainLevel() == 1)
        SetTabEnabled(m_btnCaptainTab, GRCaptain::CanCaptainLevelupMineral(1));
    if (GRPlaylog::maxCrewUnlockNum() == 0) SetTabEnabled(m_btnCrewTab, GRCrew::CanBuildCrewMineral());
    if (GRPlaylog::collectHyperCoreNum() == 0)
        SetTabEnabled(m_btnHyperCoreTab, GRHyperCore::CanBuildHyperCoreCost());
    SetTabEnabled(m_btnModuleTab, GRPlaylog::collectModuleNum() > 0);
    if (GRPlaylog::collectBatteryNum() == 0 && !GRPlaylog::doneUFOTap()) {
        HideShopButton();
        SetTabEnabled(m_btnPerkTab, false);
    } else {
        SetTabEnabled(m_btnPerkTab, true);
    }
}

void GameGuideManager::HideShopButton() {
    zuSystem::zuUIColorChanger* shop = m_colorShop.get();
    if (!shop) return;
    // The colour changer's target alpha goes to zero as well as the object going inactive.
    shop->SetTargetColorA(0);
    shop->gameObject()->SetActive(false);
}

void GameGuideManager::Update() {
    if (m_guideIgnore) return;
    // Holding the countdown at its full second while a guide runs or nothing waits means a pending
    // guide starts only after a full second of free time, not right on the heels of the last one.
    if (!isFree() || m_cacheGuideList.empty()) {
        executeCacheRemainTime = kCacheWaitSeconds;
    } else {
        // With frames of 0.4 s the countdown goes 1, 0.6, 0.2, -0.2, so the entry is taken on the
        // third free frame.
        executeCacheRemainTime -= engine::Time::deltaTime();
        if (executeCacheRemainTime <= 0) TakePendingGuide();
    }
    // The combo lesson points at bubbles: it waits until a combo shows them, and each combo that ends
    // undone brings it again with the next.
    if (GRPlaylog::doneGuideSkillPoint() && GRPlaylog::crewComboNum() == 0 && isFree() &&
        CrewComboBubbleShown())
        ExecuteCrewComboGuide();
    // Asked for every frame, so the cheap tests stand before hasCompleteMission.
    if (GRPlaylog::clearMissionNum() == 0 && !m_guideMission && isFree() &&
        GRPlaylog::maxCaptainLevel() >= 2 && GRAchievement::hasCompleteMission()) {
        // Raised before the start, so this manager offers the mission guide once even if its
        // lesson ends with no mission cleared.
        m_guideMission = true;
        ExecuteAchievementGuide();
    }
}

bool GameGuideManager::CoverCheck::Hidden(const engine::Transform* _place, bool _shown) {
    const auto& menus = zuSystem::zuMenuControllerBase::drawMenuList();
    // The walk up the target's parents runs again only when the target or the menus shown change.
    engine::Ref<zuSystem::zuMenuControllerBase> top;
    if (!menus.empty()) top = menus.back();
    // The target, the number of menus and the topmost menu together form the cache key. The first
    // call with no target and no menus matches the initial values and keeps m_covered false.
    if (_place != m_place || menus.size() != m_menus || !(top == m_top)) {
        m_place = _place;
        m_menus = menus.size();
        m_top = top;
        // A target without a parent counts as uncovered.
        m_covered = _place && CoveredByMenu(*_place);
    }
    // The cached answer is refreshed even when nothing is shown, but only something shown can be
    // reported hidden.
    return _shown && m_covered;
}

// Checks the icon and the mask separately, as each may point at a different place. m_guideCovered
// keeps the step running for one more frame after the last menu closes; without it the early
// return would leave them hidden.
void GameGuideManager::LateUpdate() {
    // Most frames show no menu and nothing was covered: nothing to change.
    if (!m_guideCovered && zuSystem::zuMenuControllerBase::drawMenuList().empty()) return;
    bool covered = false;
    if (GameGuide* icon = m_guideIcon.get()) {
        const bool hidden = m_iconCover.Hidden(icon->transform()->parent(), icon->active());
        icon->SetCovered(hidden);
        covered |= hidden;
    }
    if (GameGuideMask* mask = m_maskGameGuide.get()) {
        const engine::RectTransform* hole = mask->m_rtfMaskShape.get();
        const bool hidden =
            m_maskCover.Hidden(hole ? hole->transform()->parent() : nullptr, mask->isEnabled());
        mask->SetCovered(hidden);
        covered |= hidden;
    }
    m_guideCovered = covered;
}

// Runs the front entry. The skill-point, memory and hyper-core starters test their conditions
// again, so an entry that was queued twice or has been overtaken by play starts nothing.
void GameGuideManager::TakePendingGuide() {
    // Taken off first: a start may queue again. The countdown is not reset, so an entry that
    // starts nothing lets the next one go on the next frame.
    const GuideType type = m_cacheGuideList.front();
    m_cacheGuideList.pop_front();
    switch (type) {
        case GuideType::CaptainSkillLevelUp:
            ExecuteSkillPointGuide();
            break;
        case GuideType::MemoryLovelUp:
            ExecuteMemoryGuide();
            break;
        case GuideType::BuildHyperCore:
            ExecuteBuildHyperCoreGuide();
            break;
        case GuideType::CaptainModule:
            // The tab was left locked when OnAddModule queued the lesson, so it opens here.
            SetTabEnabled(m_btnModuleTab, true);
            // The exchange hands the module over and empties m_cacheModule, so the manager does
            // not keep it alive after the lesson.
            ExecuteModuleGuide(std::exchange(m_cacheModule, nullptr));
            break;
        case GuideType::CrewMove:
            ExecuteCrewMoveGuide();
            break;
        case GuideType::BossLeave:
            ExecuteBossLeaveGuide();
            break;
        case GuideType::ShipCommand:
            ExecuteCaptainCommandUnlockGuide();
            break;
        default:
            break;
    }
}

void GameGuideManager::OnDestroy() {
    // The callbacks hold a plain this, so they must be gone before the manager is.
    ListenEvents(false);
}

// ---- Conditional starters ----

bool GameGuideManager::ExecuteMineralGuide() {
    // Nothing is queued when busy: the next mineral change asks again.
    if (!isFree()) return false;
    // While the captain is at level 1 and can pay for the next level, this goes before the crew
    // guide; if the player cannot pay, the crew test below still gets its turn.
    if (GRPlaylog::maxCaptainLevel() <= 1 && GRCaptain::CanCaptainLevelupMineral(1)) {
        SetTabEnabled(m_btnCaptainTab, true);
        StartGuide(GuideType::CaptainLevelUp);
        return true;
    }
    // The crew guide waits for the enemy-tap lesson, except when that lesson is not installed,
    // where Taught lets it through.
    if (GRPlaylog::maxCrewUnlockNum() == 0 && Taught(GuideType::EnemyTap01, GRPlaylog::doneEnemyTap()) &&
        GRCrew::CanBuildCrewMineral()) {
        // Unlocked before the lesson starts, so the tab takes taps even if StartGuide finds no
        // lesson.
        SetTabEnabled(m_btnCrewTab, true);
        StartGuide(GuideType::CrewUnlock);
        return true;
    }
    return false;
}

// Due from captain level 2, after one dead boss, until the player has tapped an enemy. A refusal
// is not queued, since enemy deaths, boss deaths and boss leaves all ask again.
bool GameGuideManager::ExecuteEnemyTapGuide() {
    if (!isFree() || GRPlaylog::maxCaptainLevel() < 2 || GRPlaylog::bossDeadNum() <= 0 ||
        GRPlaylog::doneEnemyTap())
        return false;
    StartGuide(GuideType::EnemyTap01);
    return true;
}

bool GameGuideManager::ExecuteBuildHyperCoreGuide() {
    if (GRPlaylog::collectHyperCoreNum() != 0 || !GRHyperCore::CanBuildHyperCoreCost()) return false;
    if (!isFree()) {
        // Only the type is stored; the tab stays locked until the entry is taken and this starter
        // runs again.
        m_cacheGuideList.push_back(GuideType::BuildHyperCore);
        return false;
    }
    SetTabEnabled(m_btnHyperCoreTab, true);
    StartGuide(GuideType::BuildHyperCore);
    return true;
}

bool GameGuideManager::ExecuteSkillPointGuide() {
    // The reset count must be zero besides the level, so a player who has ever reset captain
    // skills is not taught again just because CS_StarStorm stands at level 0.
    if (GRPlaylog::totalResetCaptainSkillNum() != 0 || GRPlaylog::collectSkillPointNum() <= 0 ||
        GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm) != 0)
        return false;
    if (!isFree()) {
        m_cacheGuideList.push_back(GuideType::CaptainSkillLevelUp);
        return false;
    }
    StartGuide(GuideType::CaptainSkillLevelUp);
    return true;
}

bool GameGuideManager::ExecuteMemoryGuide() {
    // Same shape as the skill-point test, with one more demand: at least one crew member must have
    // been unlocked.
    if (GRPlaylog::totalResetMemoryLevelNum() != 0 || GRPlaylog::collectMermoryNum() <= 0 ||
        GRPlaylog::totalMemoryLevelupNum() != 0 || GRPlaylog::maxCrewUnlockNum() <= 0)
        return false;
    if (!isFree()) {
        m_cacheGuideList.push_back(GuideType::MemoryLovelUp);
        return false;
    }
    StartGuide(GuideType::MemoryLovelUp);
    return true;
}

// Not queued when busy; the next enemy or boss death tries again.
bool GameGuideManager::ExecuteUFOTapGuide() {
    if (!isFree() || GRPlaylog::doneUFOTap() || GRStage::stageNo() < kUFOTapStage) return false;
    StartGuide(GuideType::UFOTap01);
    return true;
}

// For players past the stage limit who have neither warped nor raised CaptainCmd_FTL; either one
// ends the guide for good.
bool GameGuideManager::ExecuteWarpGuide() {
    if (!isFree() || GRStage::stageNo() <= kWarpGuideAfterStage || GRPlaylog::useWarpNum() != 0 ||
        GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL) != 0)
        return false;
    StartGuide(GuideType::Warp);
    return true;
}

bool GameGuideManager::ExecuteSpotGuide() {
    if (!isFree() || GRPlaylog::doneSpot() || GRStage::stageNo() < SpotManager::s_beginSpotStageNo)
        return false;
    StartGuide(GuideType::Spot);
    return true;
}

bool GameGuideManager::ExecuteReviewGuide() {
    // The prompt's count is saved as it starts: without the review lesson nothing would show it.
    if (!isFree() || !HasLesson(GuideType::Review)) return false;
    const int stage = GRStage::stageNo();
    // The first prompt waits until neither fever runs. Stage 17 is too early, and from 18 on the
    // first suitable enemy death brings it.
    if (GRPlaylog::doneReviewCount() == 0 && stage >= kReviewFirstStage && !GRStage::tapFever() &&
        !CrewComboAttack::IsCrewCombFever()) {
        // Moving the count from 0 to 1 before the start keeps the next enemy death from prompting
        // again.
        GRPlaylog::doneReviewCount(1);
        StartGuide(GuideType::Review);
        return true;
    }
    // The second prompt needs the first one shown, exactly one warp, and stage 23 itself.
    if (GRPlaylog::doneReviewCount() == 1 && GRPlaylog::useWarpNum() == 1 && stage == kReviewSecondStage) {
        GRPlaylog::doneReviewCount(2);
        StartGuide(GuideType::Review);
    }
    return false;
}

void GameGuideManager::ExecuteModuleGuide(GRCaptainModule::Module _module) {
    StartGuide(GuideType::CaptainModule, std::move(_module));
}

// ---- Boss drops ----

bool GameGuideManager::CheckDropItemByBoss() {
    const int stage = GRStage::stageNo();
    const engine::Vector3 pos = GRStage::spawnEnemyPos();
    if (!GRPlaylog::doneGuideSkillPoint() && !m_guideBossDropItem && GRPlaylog::maxCrewUnlockNum() > 0 &&
        stage > 2) {
        // Raising the flag also shuts the later steps out of this same call.
        m_guideBossDropItem = true;
        if (GRPlaylog::collectSkillPointNum() == 0) {
            ItemManager::CreateEnemySkillPoint(pos, 1);
            return true;
        }
        ExecuteSkillPointGuide();
    }
    if (!GRPlaylog::doneGuideModule() && !m_guideBossDropItem && GRPlaylog::doneGuideSkillPoint() &&
        stage > 5) {
        // At stage 6 with the skill-point lesson done and no module collected, this drops a
        // Blaster_002 and returns true. The lesson itself then starts from OnAddModule when the
        // module is picked up.
        if (GRPlaylog::collectModuleNum() == 0) {
            m_guideBossDropItem = true;
            if (Module* module = ItemManager::CreateEnemyModule(pos))
                module->Setup(CaptainModuleCategoryDef::Blaster, CaptainModuleNameDef::Blaster_002, 1);
            return true;
        }
        // With every module equipped there is nothing to watch: the step waits for an unequipped one.
        if (GRCaptainModule::Module module = GRCaptainModule::GetUnEquipModule()) {
            m_guideBossDropItem = true;
            // Kept for the queued case, where TakePendingGuide reads it.
            m_cacheModule = module;
            // A lesson running (the enemy-tap one this same death may have started) goes first.
            if (isFree())
                ExecuteModuleGuide(module);
            else
                m_cacheGuideList.push_back(GuideType::CaptainModule);
        }
    }
    if (!GRPlaylog::doneGuideMemory() && !m_guideBossDropItem && GRPlaylog::doneGuideModule() && stage >= 9) {
        m_guideBossDropItem = true;
        // A player who already holds memories needs no drop, so the lesson is started or queued
        // directly and the result is false.
        if (GRPlaylog::collectMermoryNum() > 0) {
            ExecuteMemoryGuide();
            return false;
        }
        ItemManager::CreateEnemyMemory(pos);
        return true;
    }
    return false;
}

// ---- The review prompt ----

void GameGuideManager::OnReviewDialogResult(bool _result) {
    if (!_result) return;
    if (zuSystem::zuReviewManager::RequestReviewInApp()) {
        // -1 matches neither the 0 nor the 1 that ExecuteReviewGuide looks for, so no further
        // prompt follows a successful request.
        GRPlaylog::doneReviewCount(-1);
        return;
    }
    ReviewMenuController::Show(true, nullptr);
}

// ---- Events ----

void GameGuideManager::OnMineralChanged(double) {
    ExecuteMineralGuide();
}

void GameGuideManager::OnCircuitChanged(double) {
    ExecuteBuildHyperCoreGuide();
}

void GameGuideManager::OnSkillPointChanged(double) {
    ExecuteSkillPointGuide();
}

void GameGuideManager::OnMemoryChanged(int) {
    ExecuteMemoryGuide();
}

void GameGuideManager::OnEnemyDead(engine::Ref<Enemy>) {
    // Tried in order until one starts, so the review prompt comes only when neither tap lesson was
    // due.
    if (!ExecuteEnemyTapGuide() && !ExecuteUFOTapGuide()) ExecuteReviewGuide();
}

void GameGuideManager::OnBossDead(engine::Ref<Enemy>) {
    // Goes first and its result is ignored: the drop check below must run even when this lesson
    // has just taken the guide, and it can queue the module lesson behind it.
    ExecuteEnemyTapGuide();
    // A dropped item ends the chain, so the UFO and warp guides leave room for the lesson that the
    // item brings.
    if (!CheckDropItemByBoss() && !ExecuteUFOTapGuide()) ExecuteWarpGuide();
}

void GameGuideManager::OnBossBattaleLeave() {
    if (GRPlaylog::bossLeaveNum() == 1) {
        if (isFree())
            ExecuteBossLeaveGuide();
        else
            m_cacheGuideList.push_back(GuideType::BossLeave);
    }
    // Refused by isFree if the boss-leave lesson has just started; otherwise it may take its turn.
    ExecuteEnemyTapGuide();
}

void GameGuideManager::OnBossSpawned(engine::Ref<Enemy>) {
    ExecuteSpotGuide();
}

void GameGuideManager::OnAddModule(CaptainModuleAccessor _module) {
    // Only the module that brings the collected count to 1 teaches; later ones pass by.
    if (GRPlaylog::collectModuleNum() != 1) return;
    // Moved into shared ownership, because the lesson or m_cacheModule outlives this call's
    // parameter.
    auto module = std::make_shared<CaptainModuleAccessor>(std::move(_module));
    if (isFree()) {
        SetTabEnabled(m_btnModuleTab, true);
        ExecuteModuleGuide(std::move(module));
        return;
    }
    m_cacheModule = std::move(module);
    m_cacheGuideList.push_back(GuideType::CaptainModule);
}

void GameGuideManager::OnCrewJoined(CrewNameDef, bool _awake) {
    // Only the join that makes two unlocked crew members counts, and an awakening is ignored.
    if (_awake || GRPlaylog::maxCrewUnlockNum() != 2) return;
    if (isFree())
        ExecuteCrewMoveGuide();
    else
        m_cacheGuideList.push_back(GuideType::CrewMove);
}

void GameGuideManager::OnCaptainCmdLevelUp(CaptainCommandDef, int) {
    if (GRPlaylog::doneGuideShipCommand()) return;
    if (isFree())
        ExecuteCaptainCommandUnlockGuide();
    else if (m_executeGuideType != GuideType::ShipCommand)
        m_cacheGuideList.push_back(GuideType::ShipCommand);
}

void GameGuideManager::ListenEvents(bool _listen) {
    // Makes repeated calls harmless: listeners are added once and removed only if they were added.
    if (_listen == m_listening) return;
    m_listening = _listen;
    // Adding and removing go through one list of events, so both use the same method, object and
    // timing, and an event added below is covered in both directions.
    auto wire = [_listen](auto& event, auto callback) {
        _listen ? event.AddListener(callback, kImmediate) : event.RemoveListener(callback, kImmediate);
    };
    using G = GameEvents;
    wire(G::mineralChangedEvent,
         G::MineralChangedEvent::Callback::Of<&GameGuideManager::OnMineralChanged>(this));
    wire(G::circuitChangedEvent,
         G::CircuitChangedEvent::Callback::Of<&GameGuideManager::OnCircuitChanged>(this));
    wire(G::skillPointChangedEvent,
         G::SkillPointChangedEvent::Callback::Of<&GameGuideManager::OnSkillPointChanged>(this));
    wire(G::memoryChangedEvent,
         G::MemoryChangedEvent::Callback::Of<&GameGuideManager::OnMemoryChanged>(this));
    wire(G::enemyDeadEvent, G::EnemyDeadEvent::Callback::Of<&GameGuideManager::OnEnemyDead>(this));
    wire(G::bossDeadEvent, G::BossDeadEvent::Callback::Of<&GameGuideManager::OnBossDead>(this));
    wire(G::bossBattleLeaveEvent,
         G::BossBattleLeaveEvent::Callback::Of<&GameGuideManager::OnBossBattaleLeave>(this));
    wire(G::bossSpawnedEvent, G::BossSpawnedEvent::Callback::Of<&GameGuideManager::OnBossSpawned>(this));
    wire(G::addModuleEvnet, G::AddModuleEvnet::Callback::Of<&GameGuideManager::OnAddModule>(this));
    wire(G::crewJoinedEvent, G::CrewJoinedEvent::Callback::Of<&GameGuideManager::OnCrewJoined>(this));
    wire(G::captaiCommandLevelUpEvent,
         G::CaptaiCommandLevelUpEvent::Callback::Of<&GameGuideManager::OnCaptainCmdLevelUp>(this));
}

}  // namespace zuGame
