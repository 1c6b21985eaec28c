#pragma once
// The developer overlay of debug builds: a boot button that opens a menu of buttons, toggles and
// sliders in levels (the main level, then the wallet, modules, languages, save data and play),
// reached by taps, by the arrow and Return keys, and left one level at a time by the back button or
// the back key. Its commands change the wallet, add modules, switch the text language, save, load
// or restart the save data, move the daily presents' times, show the profiler overlay and the clock
// panel, and run the level-design dumps. The game reads three of its values through DebugServices.
#include <functional>
#include <string>
#include <vector>

#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "framework/LanguageCode.h"
#include "framework/zuSingletonBehaviour.h"
#include "stage/UFOManager.h"

namespace zuDebug {

class zuDebugSlider;

class zuDebugMenu : public zuSystem::zuSingletonBehaviour<zuDebugMenu> {
public:
    // The controls of one level.
    struct DebugContents {
        std::vector<engine::Ref<engine::GameObject>> objects;
    };

    // Object names, for taps and tests.
    static constexpr const char* kBootButton = "DebugBootButton";
    static constexpr const char* kBackButton = "DebugBackButton";
    static constexpr const char* kGameTimeHideButton = "DebugGameTimeHide";

    bool createdMainPanel = false;

    engine::Ref<engine::GameObject> m_top;
    engine::Ref<engine::GameObject> m_menuMain;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_bootButton;
    engine::Ref<engine::GameObject> m_profiler;
    // The clock panel (zuDebugGameTime), set by the overlay's template.
    engine::Ref<engine::GameObject> debugGameTimeMenu;
    engine::Vector2 m_orgTopPosition;
    int m_orgSortingLayer = 0;
    std::vector<DebugContents> m_contentsList;
    int m_menuLevel = 0;

    // The flags and values a tester sets. `enemyNum`, `highSpeedUFO` and `ufoRewardType` act on the
    // game (through DebugServices); the others are kept for a tester to set and read, and no part
    // of the game reads them.
    bool autoPlay() const { return m_autoPlay; }
    void autoPlay(bool _value) { m_autoPlay = _value; }
    bool ignoreUnlockCaptainSkillLevel() const { return m_ignoreUnlockCaptainSkillLevel; }
    bool ignoreCaptainLevelMineral() const { return m_ignoreCaptainLevelMineral; }
    bool ignoreCrewLevelMineral() const { return m_ignoreCrewLevelMineral; }
    bool ignoreBuildHyperCoreCircuit() const { return m_ignoreBuildHyperCoreCircuit; }
    bool ignoreEnergy() const { return m_ignoreEnergy; }
    bool ignoreDamage() const { return m_ignoreDamage; }
    bool ignoreSpot() const { return m_ignoreSpot; }
    bool ignoreUFO() const { return m_ignoreUFO; }
    bool debugKill() const { return m_debugKill; }
    bool forceCritical() const { return m_forceCritical; }
    bool forceCrewComboFever() const { return m_forceCrewComboFever; }
    bool forceMineorite() const { return m_forceMineorite; }
    bool forceNetworkError() const { return m_forceNetworkError; }
    bool forceSkipVideo() const { return m_forceSkipVideo; }
    void forceSkipVideo(bool _value) { m_forceSkipVideo = _value; }
    bool showProfiler() const { return m_showProfiler; }
    bool showGameTime() const { return m_showGameTime; }
    // Also shows or hides the clock panel.
    void showGameTime(bool _value) { OnShowGameTime(_value); }
    bool highSpeedLoginBonus() const { return m_highSpeedLoginBonus; }
    bool highSpeedUFO() const { return m_highSpeedUFO; }
    bool crewComboAttackMissile() const { return m_crewComboAttackMissile; }
    bool crewComboAttackFunnel() const { return m_crewComboAttackFunnel; }
    bool crewComboAttackBeam() const { return m_crewComboAttackBeam; }
    bool drawTeamAttackFunnelDebug() const { return m_drawTeamAttackFunnelDebug; }
    bool enableModuleBulletTrail() const { return m_enableModuleBulletTrail; }
    bool enableModuleBullet3Way() const { return m_enableModuleBullet3Way; }
    int enemyNum() const { return m_enemyNum; }
    int enemyNo() const { return m_enemyNo; }
    int crewComboLevel() const { return m_crewComboLevel; }
    int shopRank() const { return m_shopRank; }
    float enemyScale() const { return m_enemyScale; }
    zuGame::UFOManager::RewardType ufoRewardType() const { return m_ufoRewardType; }
    bool isOpen() const { return m_menuMain && m_menuMain->activeSelf(); }

    // Overlay and levels.
    void OpenMenu();
    void CloseMenu(bool _allClose);
    void PushMenu();
    void PopMenu();
    void AddMenuObject(engine::GameObject* _go);
    // The back button: pops a level, and from the main level closes the overlay.
    void Back();

    // Controls, made under the content area (none of them is added to a level by these).
    // `_label` is a text key or a text shown as it stands; `_name` names the control's object (the
    // label when empty).
    engine::GameObject* AddButton(const std::string& _label, std::function<void()> _action, bool _enabled,
                                  const std::string& _name = "");
    engine::GameObject* AddToggle(const std::string& _label, bool _initialState,
                                  std::function<void(bool)> _action, const std::string& _name = "");
    zuDebugSlider* AddSlider(const std::string& _label, float _minValue, float _maxValue, float _initialValue,
                             std::function<void(float)> _action, const std::string& _name = "");
    zuDebugSlider* AddIntSlider(const std::string& _label, float _minValue, float _maxValue,
                                float _initialValue, std::function<void(float)> _action,
                                const std::string& _name = "");
    engine::GameObject* AddLabel(const std::string& _label, int fontSize, const std::string& _name = "");
    static void LinkControls(engine::Selectable* _previousControl, engine::Selectable* _nextControl);
    void FocusFirstButton();
    // The main level's controls.
    void AddMainDebugPanel();

    // Commands.
    void OnShowProfiler(bool _show);
    void OnShowGameTime(bool _show);
    // Turned on, both daily presents wait for the midnight after the game clock's time.
    void OnHighSpeedLoginBonus(bool _enable);
    // Languages outside the table are refused with a log.
    void OnChangeLanguage(zuSystem::LanguageCode _code);
    void OnAddAllModule();
    void OnAddModuleRandom(int _category);
    // One module of that name, in its category, at the level the stage gives; names outside the
    // table of named modules are refused with a log.
    void OnAddNamedModule(zuGame::CaptainModuleNameDef _name);
    void InventoryAdd(int _currency, double _amount);
    void InventorySub(int _currency, double _amount);
    void InventoryAddMax(int _currency);
    void InventoryReset(int _currency);
    void OnSaveData();
    void OnLoadData();
    void OnClearData();
    void OnIgnoreUnlockCaptainSkillLevel(bool _value) { m_ignoreUnlockCaptainSkillLevel = _value; }
    void OnIgnoreCaptainLevelMineral(bool _value) { m_ignoreCaptainLevelMineral = _value; }
    void OnIgnoreCrewLevelMineral(bool _value) { m_ignoreCrewLevelMineral = _value; }
    void OnIgnoreBuildHyperCoreCircuit(bool _value) { m_ignoreBuildHyperCoreCircuit = _value; }
    void OnIgnoreEnergy(bool _value) { m_ignoreEnergy = _value; }
    void OnIgnoreDamage(bool _value) { m_ignoreDamage = _value; }
    void OnIgnoreSpot(bool _value) { m_ignoreSpot = _value; }
    void OnIgnoreUFO(bool _value) { m_ignoreUFO = _value; }
    void OnDebugKill(bool _value) { m_debugKill = _value; }
    void OnForceCritical(bool _value) { m_forceCritical = _value; }
    void OnCrewComboFever(bool _value) { m_forceCrewComboFever = _value; }
    void OnForceMineorite(bool _value) { m_forceMineorite = _value; }
    void OnForceNetworkError(bool _value) { m_forceNetworkError = _value; }
    void OnHighSpeedUFO(bool _value) { m_highSpeedUFO = _value; }
    void OnCrewComboAttackMissile(bool _value) { m_crewComboAttackMissile = _value; }
    void OnCrewComboAttackFunnel(bool _value) { m_crewComboAttackFunnel = _value; }
    void OnCrewComboAttackBeam(bool _value) { m_crewComboAttackBeam = _value; }
    void OnModuleBulletTrail(bool _value) { m_enableModuleBulletTrail = _value; }
    void OnModuleBullet3Way(bool _value) { m_enableModuleBullet3Way = _value; }
    // The sliders' commands: an int value keeps the whole part of the slider's value.
    void EnemyNumChanged(float _value) { m_enemyNum = WholePart(_value); }
    void EnemyNoChanged(float _value) { m_enemyNo = WholePart(_value); }
    void CrewComboLevel(float _value) { m_crewComboLevel = WholePart(_value); }
    void ShopRankChanged(float _value) { m_shopRank = WholePart(_value); }
    void EnemyScaleChanged(float _value) { m_enemyScale = _value; }
    void UFORewardTypeChanged(float _value) {
        m_ufoRewardType = static_cast<zuGame::UFOManager::RewardType>(WholePart(_value));
    }
    // The whole part, toward zero; clamped to the int range, and 0 for not-a-number.
    static int WholePart(float _value);

    // The component T of the first active object of that name in the loaded scenes; none when
    // there is no such object.
    template <class T>
    static T* FindObject(const std::string& _name) {
        engine::GameObject* go = engine::Engine::Current().FindObject(
            false, [&](engine::GameObject* candidate) { return candidate->name() == _name; });
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Walks the content area's selectable controls and changes nothing; returns how many it met.
    int RebuildNavigation() const;

    // The named modules, in the order they are added and listed: Blaster_001 to Blaster_014,
    // Bullet_001 to Bullet_012, then Head, Body and Pouch _001 to _015.
    struct NamedModule {
        zuGame::CaptainModuleCategoryDef category;
        zuGame::CaptainModuleNameDef name;
    };
    static const std::vector<NamedModule>& NamedModules();

    // The dumps, into the configured folder; the result line shows where they went.
    void OnLevelDesignDump();
    void OnModuleDropTest();

    // Wallet currencies, in the order of the wallet level.
    enum Currency { Mineral, Battery, Circuit, SkillPoint, Memory, CurrencyCount };
    static constexpr int kModuleTestCount = 1000;

protected:
    void Awake() override;

private:
    // Opens a level of controls made by `build`, with the selection on its first control.
    void OpenLevel(const std::function<void()>& build);
    void BuildWallet();
    void BuildModules();
    void BuildLanguages();
    void BuildSaveData();
    void BuildPlay();
    void BuildNamedModules(zuGame::CaptainModuleCategoryDef _category);
    // The content's selectable controls in order, linked up and down.
    void LinkContent();
    void ShowResult(const std::string& text);

    bool m_autoPlay = false;
    bool m_ignoreUnlockCaptainSkillLevel = false;
    bool m_ignoreCaptainLevelMineral = false;
    bool m_ignoreCrewLevelMineral = false;
    bool m_ignoreBuildHyperCoreCircuit = false;
    bool m_ignoreEnergy = false;
    bool m_ignoreDamage = false;
    bool m_ignoreSpot = false;
    bool m_ignoreUFO = false;
    bool m_debugKill = false;
    bool m_forceCritical = false;
    bool m_forceCrewComboFever = false;
    bool m_forceMineorite = false;
    bool m_forceNetworkError = false;
    bool m_forceSkipVideo = false;
    bool m_showProfiler = false;
    bool m_showGameTime = false;
    bool m_highSpeedLoginBonus = false;
    bool m_highSpeedUFO = false;
    bool m_crewComboAttackMissile = false;
    bool m_crewComboAttackFunnel = false;
    bool m_crewComboAttackBeam = false;
    bool m_drawTeamAttackFunnelDebug = false;
    bool m_enableModuleBulletTrail = false;
    bool m_enableModuleBullet3Way = false;
    int m_enemyNum = 0;
    int m_enemyNo = 0;
    int m_crewComboLevel = 0;
    int m_shopRank = -1;
    float m_enemyScale = 0;
    zuGame::UFOManager::RewardType m_ufoRewardType = zuGame::UFOManager::RewardType::Unknown;
    engine::Ref<engine::GameObject> m_result;
};

// Builds the overlay in the persistent scene (once) and the profiler overlay's template; the
// program of a debug build calls it after the game is set up.
zuDebugMenu* InstallDebugMenu();
// The profiler overlay, at the scene root, active.
engine::GameObject* CreateProfilerOverlay();

}  // namespace zuDebug
