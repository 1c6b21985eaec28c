#pragma once
// The developer overlay of debug builds: a boot button that opens a menu of buttons, toggles and
// sliders in levels (the main level, then the wallet, modules, languages and save data), reached by
// taps and by the arrow and Return keys. Its commands change the wallet, add modules, switch the
// text language, save, load or restart the save data, show the profiler overlay and run the
// level-design dumps. Nothing outside the debug tools reads its values or calls its commands.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "framework/LanguageCode.h"
#include "framework/zuSingletonBehaviour.h"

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

    bool createdMainPanel = false;

    engine::Ref<engine::GameObject> m_top;
    engine::Ref<engine::GameObject> m_menuMain;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_bootButton;
    engine::Ref<engine::GameObject> m_profiler;
    engine::Vector2 m_orgTopPosition;
    int m_orgSortingLayer = 0;
    std::vector<DebugContents> m_contentsList;
    int m_menuLevel = 0;

    // Values of the sliders; nothing reads them yet.
    int shopRank() const { return m_shopRank; }
    float enemyScale() const { return m_enemyScale; }
    bool showProfiler() const { return m_showProfiler; }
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
    void OnChangeLanguage(zuSystem::LanguageCode _code);
    void OnAddAllModule();
    void OnAddModuleRandom(int _category);
    void InventoryAdd(int _currency, double _amount);
    void InventorySub(int _currency, double _amount);
    void InventoryAddMax(int _currency);
    void InventoryReset(int _currency);
    void OnSaveData();
    void OnLoadData();
    void OnClearData();
    void ShopRankChanged(float _value) { m_shopRank = static_cast<int>(_value); }
    void EnemyScaleChanged(float _value) { m_enemyScale = _value; }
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
    // The content's selectable controls in order, linked up and down.
    void LinkContent();
    void ShowResult(const std::string& text);

    bool m_showProfiler = false;
    int m_shopRank = -1;
    float m_enemyScale = 0;
    engine::Ref<engine::GameObject> m_result;
};

// Builds the overlay in the persistent scene (once) and the profiler overlay's template; the
// program of a debug build calls it after the game is set up.
zuDebugMenu* InstallDebugMenu();
// The profiler overlay, at the scene root, active.
engine::GameObject* CreateProfilerOverlay();

}  // namespace zuDebug
