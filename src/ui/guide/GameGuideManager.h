#pragma once
// The scheduler of the tutorial guide, one component of the stage scene. It decides which lesson is
// due and when, runs at most one at a time, holds some requests back in a pending list, unlocks the
// main tab panel's footer buttons as the player progresses, drops the tutorial items after a boss,
// and keeps the registry of guide pointers, the anchors the screens carry for the guide icon.
//
// What the player has been taught lives in the play log; the manager saves nothing itself. The
// lessons are step sequences installed per guide type (SetLesson): the manager sets the running
// guide, starts the lesson, and the lesson hands the guide back with EndGuide. A guide whose lesson
// is not in the game runs nothing (its starter's own steps, such as a tab's unlock, still happen),
// so the lessons behind it are never held up.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleAccessor.h"
#include "data/CrewNameDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "framework/zuButton2.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuTab.h"
#include "framework/zuUIColorChanger.h"
#include "rules/GRCaptainModule.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/guide/GuideType.h"

namespace zuGame {

class CrewComboAttack;
class Enemy;
class SpotManager;
class UFOManager;
class UITabMainCaptain;

class GameGuideManager final : public engine::Behaviour {
public:
    // A lesson: the step sequence of one guide type, given the manager and, for the module guide,
    // the module to watch.
    using Lesson = std::function<engine::Sequence(GameGuideManager&, GRCaptainModule::Module)>;
    // A lesson under its guide type, as each lesson file lists its own.
    struct TypedLesson {
        GuideType type;
        engine::Sequence (*lesson)(GameGuideManager&, GRCaptainModule::Module);
    };

    // Editor-set.
    std::shared_ptr<engine::ObjectTemplate> m_guideIconPrefab;
    engine::Ref<engine::GameObject> m_guideIconParent;
    engine::Ref<zuSystem::zuButton2> m_btnCaptainTab;
    engine::Ref<zuSystem::zuButton2> m_btnCrewTab;
    engine::Ref<zuSystem::zuButton2> m_btnModuleTab;
    engine::Ref<zuSystem::zuButton2> m_btnHyperCoreTab;
    engine::Ref<zuSystem::zuButton2> m_btnPerkTab;
    engine::Ref<zuSystem::zuUIColorChanger> m_colorShop;
    engine::Ref<zuSystem::zuTab> m_tabMain;
    engine::Ref<UITabMainCaptain> m_tabMainCaptain;
    engine::Ref<UFOManager> m_ufoManager;
    engine::Ref<SpotManager> m_spotManager;
    engine::Ref<CrewComboAttack> m_crewComboManager;
    engine::Ref<GameGuideMask> m_maskGameGuide;
    bool m_guideIgnore = false;

    // ---- The pointer registry, shared by every manager for the life of the process ----
    // Stores the pointer unless a live pointer of the type is registered already.
    static void RegistGuidePoint(GuidePointType _type, GameGuidePointer* _point);
    // Empties the type's entry.
    static void UnregistGuidePoint(GuidePointType _type);
    // The registered pointer of the type; none when it was never registered or is gone.
    static GameGuidePointer* GetGuidePoint(GuidePointType _type);

    // ---- The lessons ----
    static void SetLesson(GuideType _type, Lesson _lesson);

    GuideType executeGuideType() const { return m_executeGuideType; }
    GameGuide* guideIcon() const { return m_guideIcon.get(); }
    const std::deque<GuideType>& cacheGuideList() const { return m_cacheGuideList; }
    bool guideBossDropItem() const { return m_guideBossDropItem; }

    // For the lessons: the running guide is over.
    void EndGuide() { m_executeGuideType = GuideType::None; }
    // True only the first time since the program started: a lesson that ends unlearnt and starts
    // again tells its dialog no more.
    bool FirstTelling(GuideType _type) { return m_told.insert(_type).second; }
    // For the skill-point, module and memory lessons at their end: the next boss may drop the next bait.
    void ClearGuideBossDropItem() { m_guideBossDropItem = false; }
    // Places the icon at the type's pointer (shown) and gives the pointer; with no pointer the icon
    // stays where it is, none is given and the lesson waits, logged once per type.
    GameGuidePointer* PointAt(GuidePointType _type);
    // The icon back under its home parent, hidden.
    void SendGuideIconHome();
    // For the crew-combo lesson, each frame: the icon over the bubble waiting for a tap.
    void UpdateCrewComboGuideIcon();
    // A crew combo asks for taps.
    bool CrewComboRunning() const;
    // A combo's bubble waits for a tap inside the screen.
    bool CrewComboBubbleShown() const;

    // ---- Conditional starters: true when they started their guide ----
    bool ExecuteMineralGuide();
    bool ExecuteEnemyTapGuide();
    bool ExecuteBuildHyperCoreGuide();
    bool ExecuteSkillPointGuide();
    bool ExecuteMemoryGuide();
    bool ExecuteUFOTapGuide();
    bool ExecuteWarpGuide();
    bool ExecuteSpotGuide();
    bool ExecuteReviewGuide();

    // ---- Direct starters ----
    void ExecuteModuleGuide(GRCaptainModule::Module _module);
    void ExecuteCaptainCommandUnlockGuide() { StartGuide(GuideType::ShipCommand); }
    void ExecuteCrewMoveGuide() { StartGuide(GuideType::CrewMove); }
    void ExecuteBossLeaveGuide() { StartGuide(GuideType::BossLeave); }
    void ExecuteCrewComboGuide() { StartGuide(GuideType::CrewCombo); }
    void ExecuteAchievementGuide() { StartGuide(GuideType::Mission); }

    // True when it dropped a tutorial item.
    bool CheckDropItemByBoss();

    // The review prompt's answer: OK asks for a review in the app, or else opens the review screen,
    // paused.
    static void OnReviewDialogResult(bool _result);

    void Start() override;
    void Update() override;
    // After the lessons have placed them for the frame: the icon and the mask draw only while no
    // shown menu covers what they point at.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool isFree() const { return m_executeGuideType == GuideType::None; }
    static bool HasLesson(GuideType _type);
    // A lesson the game does not hold cannot be taught, so what waits on it being done goes on.
    static bool Taught(GuideType _lesson, bool _done);
    void StartGuide(GuideType _type, GRCaptainModule::Module _module = nullptr);
    void SetupTabButtons();
    void HideShopButton();
    void TakePendingGuide();

    void OnMineralChanged(double _mineral);
    void OnCircuitChanged(double _circuit);
    void OnSkillPointChanged(double _skillPoint);
    void OnMemoryChanged(int _memory);
    void OnEnemyDead(engine::Ref<Enemy> _enemy);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnBossBattaleLeave();
    void OnBossSpawned(engine::Ref<Enemy> _enemy);
    void OnAddModule(CaptainModuleAccessor _module);
    void OnCrewJoined(CrewNameDef _name, bool _awake);
    void OnCaptainCmdLevelUp(CaptainCommandDef _command, int _level);
    void ListenEvents(bool _listen);

    GRCaptainModule::Module m_cacheModule;
    std::deque<GuideType> m_cacheGuideList;
    float executeCacheRemainTime = 1;
    bool m_guideBossDropItem = false;
    bool m_guideMission = false;
    bool m_listening = false;
    // The icon or the mask was hidden under a menu at the last after-frame step.
    bool m_guideCovered = false;
    // Whether a shown menu covers a target, kept until the target or the menus shown change.
    struct CoverCheck {
        // True when `_shown` and a shown menu covers what stands under `_place`.
        bool Hidden(const engine::Transform* _place, bool _shown);
        const engine::Transform* m_place = nullptr;
        std::size_t m_menus = 0;
        engine::Ref<zuSystem::zuMenuControllerBase> m_top;
        bool m_covered = false;
    };
    CoverCheck m_iconCover;
    CoverCheck m_maskCover;
    engine::Ref<GameGuide> m_guideIcon;
    GuideType m_executeGuideType = GuideType::None;
    // The lessons whose dialog has been told.
    std::set<GuideType> m_told;
    // The pointer types already reported missing.
    std::set<GuidePointType> m_missingReported;

    static void ResetStatics();
    static const bool s_resetRegistered;
    static std::array<engine::Ref<GameGuidePointer>, kGuidePointTypeNum>& m_guidePointTable();
    static std::array<Lesson, kGuideTypeNum>& s_lessons();
};

}  // namespace zuGame
