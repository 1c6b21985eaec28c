#include "ui/guide/BattleGuideLessons.h"

#include <array>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/ItemManager.h"
#include "stage/SpotManager.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {
namespace {

using Module = GRCaptainModule::Module;

const engine::WaitForSeconds kHalfSecond{0.5f};
const engine::WaitForSeconds kOneSecond{1.0f};
// The icon points down at what it shows.
constexpr engine::Vector3 kPointDown{0, 0, 180};

// Enemy tap: the icon just above the enemy's body, where the taps go; three guided taps, then the
// shower they earn.
constexpr engine::Vector3 kAboveEnemy{0, 110, 0};
constexpr int kGuidedTaps = 3;
constexpr double kTapLessonMineral = 20;
constexpr int kTapLessonMineralPerCoin = 10;
constexpr int kTapLessonMaxCoins = 7;

// UFO tap: the icon on the top of the UFO's dome as drawn, and how long the battery lesson waits
// for the first paid battery.
constexpr engine::Vector3 kUFOTop{0, 0.42f, 0};
constexpr float kBatteryArrivalSeconds = 8;
constexpr float kShopFadeSeconds = 1;

engine::Sequence WaitDialogClosed() {
    while (DialogMenuController::IsShow()) co_await engine::NextFrame{};
}

engine::Sequence EnemyTap01Lesson(GameGuideManager& _manager, Module) {
    co_await kOneSecond;
    GameGuide* icon = _manager.guideIcon();
    _manager.SendGuideIconHome();
    if (icon) {
        icon->localEulerAngles(kPointDown);
        icon->PlaceOverWorld(GRStage::spawnEnemyPos());
        icon->localPosition(icon->localPosition() + kAboveEnemy);
        icon->SetActive(true);
    }
    // The enemy's own tap handler counts the taps down; locked, they drop nothing.
    GRStage::remainEnemyDropItemTouhCount(kGuidedTaps);
    GRStage::lockEnemyDropItem(true);
    while (GRStage::remainEnemyDropItemTouhCount() > 0) {
        if (const Enemy* enemy = GRStage::spawnEnemy().get(); enemy && icon)
            icon->SetActive(enemy->gameObject()->activeInHierarchy());
        co_await engine::NextFrame{};
    }
    GRStage::UpdateEnemyDropItemTouhCount();
    if (icon) icon->SetActive(false);
    ItemManager::CreateEnemyMineral(GRStage::spawnEnemyPos(), kTapLessonMineral, kTapLessonMineralPerCoin,
                                    kTapLessonMaxCoins, true);
    co_await kHalfSecond;
    GRStage::lockEnemyDropItem(false);
    GRPlaylog::doneEnemyTap(true);
    DialogHelper::ShowGuideEnemyDropMineralDialog();
    co_await WaitDialogClosed();
    _manager.EndGuide();
}

engine::Sequence UFOTap01Lesson(GameGuideManager& _manager, Module) {
    const int recieveNum = GRPlaylog::recieveUFOPresentNum();
    GameGuide* icon = _manager.guideIcon();
    _manager.SendGuideIconHome();
    if (icon) icon->localEulerAngles(kPointDown);
    const auto tapped = [recieveNum] { return GRPlaylog::recieveUFOPresentNum() != recieveNum; };
    UFOManager* ufoManager = _manager.m_ufoManager.get();
    const engine::Ref<UFO> ufo = ufoManager ? ufoManager->CreateGuideUFO() : nullptr;
    while (!tapped() && ufoManager && ufoManager->spawnUFO()) {
        const UFO* flying = ufo.get();
        // Shown only while it hovers, when a tap can reach it.
        if (icon && flying && flying->state() == UFO::State::IDLE) {
            icon->PlaceAboveWorld(flying->transform()->position() + kUFOTop);
        } else if (icon) {
            icon->SetActive(false);
        }
        co_await engine::NextFrame{};
    }
    if (!tapped()) {
        // It flew off untouched: the lesson ends unlearnt, and an enemy's death brings the next one.
        _manager.SendGuideIconHome();
        _manager.EndGuide();
        co_return;
    }
    const double batteryNum = GRInventory::battery();
    if (icon) icon->SetActive(false);
    DialogHelper::ShowGuideUFODialog();
    co_await WaitDialogClosed();
    float elaspeadTime = 0;
    while (GRInventory::battery() == batteryNum && elaspeadTime < kBatteryArrivalSeconds) {
        elaspeadTime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await kOneSecond;
    DialogHelper::ShowGuideBatteryDialog();
    co_await WaitDialogClosed();
    GRPlaylog::doneUFOTap(true);
    // A page already open keeps its selected look.
    if (zuSystem::zuButton2* capsule = _manager.m_btnPerkTab.get();
        capsule && capsule->state() == zuSystem::zuButton2::State::DISABLE)
        capsule->Off();
    if (zuSystem::zuUIColorChanger* shop = _manager.m_colorShop.get()) {
        shop->SetTargetColorA(0);
        shop->gameObject()->SetActive(true);
        shop->ResetColor(kShopFadeSeconds);
    }
    _manager.EndGuide();
}

engine::Sequence CrewComboLesson(GameGuideManager& _manager, Module) {
    _manager.SendGuideIconHome();
    if (GameGuide* icon = _manager.guideIcon()) icon->localEulerAngles(kPointDown);
    // Started by a combo's bubbles, it goes with that combo: made, or failed (a bubble's time ran out
    // or its member left), when the next combo brings it again.
    while (GRPlaylog::crewComboNum() <= 0 && _manager.CrewComboRunning()) {
        _manager.UpdateCrewComboGuideIcon();
        co_await engine::NextFrame{};
    }
    _manager.SendGuideIconHome();
    _manager.EndGuide();
}

engine::Sequence CrewMoveLesson(GameGuideManager& _manager, Module) {
    co_await kOneSecond;
    co_await kHalfSecond;
    DialogHelper::ShoGuideCrewMoveDialog();
    _manager.EndGuide();
}

engine::Sequence BossLeaveLesson(GameGuideManager& _manager, Module) {
    co_await kHalfSecond;
    DialogHelper::ShowGuideBossLeaveDialog();
    _manager.EndGuide();
}

engine::Sequence ShipCommandLesson(GameGuideManager& _manager, Module) {
    co_await kHalfSecond;
    DialogHelper::ShowGuideCaptainCommandDialog();
    GRPlaylog::doneGuideShipCommand(true);
    _manager.EndGuide();
}

engine::Sequence SpotLesson(GameGuideManager& _manager, Module) {
    if (SpotManager* spots = _manager.m_spotManager.get()) spots->ForceSpawnSpot();
    co_await kOneSecond;
    DialogHelper::ShowGuideSpotDialog();
    co_await WaitDialogClosed();
    GRPlaylog::doneSpot(true);
    _manager.EndGuide();
}

engine::Sequence ReviewLesson(GameGuideManager& _manager, Module) {
    co_await kOneSecond;
    DialogHelper::ShowPressReviewDialog(
        [](bool _result) { GameGuideManager::OnReviewDialogResult(_result); });
    co_await WaitDialogClosed();
    _manager.EndGuide();
}

using Taught = GameGuideManager::TypedLesson;
constexpr std::array kLessons{
    Taught{GuideType::EnemyTap01, EnemyTap01Lesson},
    Taught{GuideType::UFOTap01, UFOTap01Lesson},
    Taught{GuideType::CrewCombo, CrewComboLesson},
    Taught{GuideType::CrewMove, CrewMoveLesson},
    Taught{GuideType::BossLeave, BossLeaveLesson},
    Taught{GuideType::ShipCommand, ShipCommandLesson},
    Taught{GuideType::Spot, SpotLesson},
    Taught{GuideType::Review, ReviewLesson},
};

}  // namespace

std::span<const GameGuideManager::TypedLesson> BattleGuideLessons() {
    return kLessons;
}

}  // namespace zuGame
