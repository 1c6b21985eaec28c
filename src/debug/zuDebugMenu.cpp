/*
 * Runs the overlay as a stack of menu levels that share one content grid. OpenMenu raises the
 * canvas and builds the main level once; each submenu goes through OpenLevel, which hides the
 * level below, runs a build function and records the new children. Back destroys the top level and
 * shows the one under it, or closes the overlay from the main level. m_menuLevel counts the open
 * levels, 0 meaning closed, and level n keeps its objects at index n - 1 of m_contentsList.
 * LinkContent must follow each change of the visible controls, as it rebuilds the keyboard chain.
 */
#include "debug/zuDebugMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "debug/DebugGameTest.h"
#include "debug/zuDebugSlider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/zuButton2.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGameTime.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRInventory.h"
#include "rules/save/SaveDataManager.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuDebug {
namespace {

using enum zuGame::kit::Anchor;
using zuGame::GRInventory;
using zuGame::kit::Layout;
using zuGame::kit::Theme;

// Higher than the orders the overlay's template gives its closed canvas, the clock panel and the
// profiler.
constexpr int kOpenSortingOrder = 1000;
// Sorting layers by number: "UILayer3" while open, "Default" while closed.
constexpr int kOpenSortingLayer = 3;
constexpr int kClosedSortingLayer = 0;
// About 0.59. The bar's image is fully transparent while closed, so its alpha has to be set on
// opening and cleared on closing.
constexpr float kTopAlphaOpen = 150.0f / 255.0f;
constexpr engine::Color kHighlight{1.0f, 0.87f, 0.18f, 0.35f};
constexpr engine::Color kTrack{0.45f, 0.48f, 0.62f, 1};
constexpr engine::Color kFill{1.0f, 0.87f, 0.18f, 1};
constexpr engine::Color kBox{0.1f, 0.1f, 0.14f, 1};

// The object name is also the stem of the control names: "Mineral" leads to "DebugMineralMax" and
// "DebugMineralAdd10".
struct CurrencyInfo {
    const char* name;  // object names
    const char* key;   // its name on the screen
};
// BuildWallet indexes this by the currency number that its buttons then pass to the Inventory
// methods, so the rows must follow the order of the enum. A new currency needs a row here: a
// missing one would still compile and leave null names.
constexpr std::array<CurrencyInfo, zuDebugMenu::CurrencyCount> kCurrencies = {{
    {"Mineral", "TL_COMMON_MINERAL"},
    {"Battery", "TL_COMMON_BATTERY"},
    {"Circuit", "TL_DEBUG_CIRCUIT"},
    {"SkillPoint", "TL_COMMON_SKILL_POINT"},
    {"Memory", "TL_COMMON_MEMORY"},
}};

struct LanguageInfo {
    zuSystem::LanguageCode code;
    const char* name;
    const char* key;
};
// Serves twice: BuildLanguages makes a button of each row, and OnChangeLanguage accepts only the
// codes listed here.
constexpr std::array<LanguageInfo, 9> kLanguages = {{
    {zuSystem::LanguageCode::ja, "DebugLanguageJa", "TL_OPTION_MENU_LANGUAGE_JA"},
    {zuSystem::LanguageCode::en, "DebugLanguageEn", "TL_OPTION_MENU_LANGUAGE_EN"},
    {zuSystem::LanguageCode::fr, "DebugLanguageFr", "TL_OPTION_MENU_LANGUAGE_FR"},
    {zuSystem::LanguageCode::it, "DebugLanguageIt", "TL_OPTION_MENU_LANGUAGE_IT"},
    {zuSystem::LanguageCode::es, "DebugLanguageEs", "TL_OPTION_MENU_LANGUAGE_ES"},
    {zuSystem::LanguageCode::de, "DebugLanguageDe", "TL_OPTION_MENU_LANGUAGE_DE"},
    {zuSystem::LanguageCode::ko, "DebugLanguageKo", "TL_OPTION_MENU_LANGUAGE_KO"},
    {zuSystem::LanguageCode::zh_cn, "DebugLanguageZhCn", "TL_OPTION_MENU_LANGUAGE_ZH_CN"},
    {zuSystem::LanguageCode::zh_tw, "DebugLanguageZhTw", "TL_OPTION_MENU_LANGUAGE_ZH_TW"},
}};

// A module category in the modules level: its random button, and the button of the level with
// its named modules, from the first name to the last.
struct ModuleCategory {
    // The names run from `first` to `last`, both included, and NamedModules steps through them as
    // integers. The enum values between them therefore have to be consecutive and belong to this
    // category.
    zuGame::CaptainModuleCategoryDef category;
    const char* name;
    const char* randomKey;
    const char* slotKey;
    zuGame::CaptainModuleNameDef first;
    zuGame::CaptainModuleNameDef last;
};
constexpr std::array<ModuleCategory, 5> kModuleCategories = {{
    {zuGame::CaptainModuleCategoryDef::Blaster, "Blaster", "TL_DEBUG_RANDOM_BLASTER",
     "TL_MODULE_SLOT_BLASTER", zuGame::CaptainModuleNameDef::Blaster_001,
     zuGame::CaptainModuleNameDef::Blaster_014},
    {zuGame::CaptainModuleCategoryDef::Bullet, "Bullet", "TL_DEBUG_RANDOM_BULLET", "TL_MODULE_SLOT_BULLET",
     zuGame::CaptainModuleNameDef::Bullet_001, zuGame::CaptainModuleNameDef::Bullet_012},
    {zuGame::CaptainModuleCategoryDef::Head, "Head", "TL_DEBUG_RANDOM_HEAD", "TL_MODULE_SLOT_HEAD",
     zuGame::CaptainModuleNameDef::Head_001, zuGame::CaptainModuleNameDef::Head_015},
    {zuGame::CaptainModuleCategoryDef::Body, "Body", "TL_DEBUG_RANDOM_BODY", "TL_MODULE_SLOT_BODY",
     zuGame::CaptainModuleNameDef::Body_001, zuGame::CaptainModuleNameDef::Body_015},
    {zuGame::CaptainModuleCategoryDef::Pouch, "Pouch", "TL_DEBUG_RANDOM_POUCH", "TL_MODULE_SLOT_POUCH",
     zuGame::CaptainModuleNameDef::Pouch_001, zuGame::CaptainModuleNameDef::Pouch_015},
}};

// The top of the UFO present slider: the last present a UFO tap can give.
constexpr float kLastUFOReward = static_cast<float>(zuGame::UFOManager::RewardType::RewardEnd);
constexpr float kMaxEnemyNum = 50;

// The name of a named module's object and the text its button shows (the module's own name).
std::string ModuleName(zuGame::CaptainModuleNameDef name) {
    // A linear search through the enum's name list; a value that is not in it gives an empty name.
    for (const auto& [text, value] : zuGame::EnumMembers<zuGame::CaptainModuleNameDef>::list)
        if (value == name) return std::string(text);
    return "";
}

// The largest single-precision value, the "max" of the real-valued amounts.
constexpr double kMaxAmount = 3.4028234663852886e38;

// The highlight shown over a control while the keyboard selection is on it.
engine::GameObject* AddHighlight(engine::GameObject& control) {
    // Starts inactive; the selectable it is assigned to holds it as its `highlight`.
    Layout(control).Image("Highlight", kHighlight).Fill().Active(false);
    return zuSystem::zuGameObjectHelper::FindGameObject(&control, "Highlight", true);
}

}  // namespace

// Finds the template's parts by name and remembers how the closed overlay looks, which CloseMenu
// puts back. It has to run before the first OpenMenu, or the open position and order would be
// taken for the closed ones. The template must exist by then, too.
void zuDebugMenu::Awake() {
    m_top = zuSystem::zuGameObjectHelper::FindGameObject(gameObject(), "Top", true);
    m_menuMain = zuSystem::zuGameObjectHelper::FindGameObject(gameObject(), "MenuMain", true);
    m_content = zuSystem::zuGameObjectHelper::FindGameObject(gameObject(), "Content", true);
    m_bootButton = zuSystem::zuGameObjectHelper::FindGameObject(gameObject(), kBootButton, true);
    m_result = zuSystem::zuGameObjectHelper::FindGameObject(gameObject(), "DebugResult", true);
    if (auto* rt = m_top ? m_top->GetComponent<engine::RectTransform>() : nullptr)
        m_orgTopPosition = rt->anchoredPosition();
    // Holds the canvas's sorting order in spite of its name; the layer to return to is the
    // constant kClosedSortingLayer.
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) m_orgSortingLayer = canvas->sortingOrder;
}

// Can be called in any state. The look is set again each time, while the level only changes when
// the overlay was closed.
void zuDebugMenu::OpenMenu() {
    if (m_top) {
        if (auto* rt = m_top->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        if (auto* image = m_top->GetComponent<engine::Image>()) image->color.a = kTopAlphaOpen;
    }
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
        canvas->sortingOrder = kOpenSortingOrder;
        canvas->sortingLayer = kOpenSortingLayer;
    }
    zuSystem::zuGameObjectHelper::SafeSetActive(m_bootButton.get(), false);
    zuSystem::zuGameObjectHelper::SafeSetActive(m_menuMain.get(), true);
    // The first opening pushes before it builds, because AddMenuObject drops objects at level 0. A
    // later opening from level 0 only pushes: the main controls were kept and are still active
    // inside the hidden panel. If a level is already open, it stays.
    if (!createdMainPanel) {
        PushMenu();
        AddMainDebugPanel();
    } else if (m_menuLevel == 0) {
        PushMenu();
    }
    LinkContent();
}

// Does nothing while a level is open, so callers pop first, as Back does. It then undoes what
// OpenMenu changed: bar position and alpha, canvas order and layer, boot button and main panel.
void zuDebugMenu::CloseMenu(bool) {
    if (m_menuLevel > 0) return;
    if (m_top) {
        if (auto* rt = m_top->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition(m_orgTopPosition);
        if (auto* image = m_top->GetComponent<engine::Image>()) image->color.a = 0;
    }
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
        canvas->sortingOrder = m_orgSortingLayer;
        canvas->sortingLayer = kClosedSortingLayer;
    }
    zuSystem::zuGameObjectHelper::SafeSetActive(m_bootButton.get(), true);
    zuSystem::zuGameObjectHelper::SafeSetActive(m_menuMain.get(), false);
}

// Hides the objects of the current level and counts up. It makes no list entry for the new level;
// AddMenuObject does that with the first object. The size check covers a level for which nothing
// was recorded.
void zuDebugMenu::PushMenu() {
    if (m_menuLevel > 0 && static_cast<int>(m_contentsList.size()) >= m_menuLevel)
        for (const auto& object : m_contentsList[static_cast<std::size_t>(m_menuLevel - 1)].objects)
            zuSystem::zuGameObjectHelper::SafeSetActive(object.get(), false);
    ++m_menuLevel;
}

// From level 3, the objects at index 2 are destroyed, the level becomes 2 and those at index 1 are
// shown. The main level is never destroyed here, only left: it is built once and would otherwise
// be missing at the next opening.
void zuDebugMenu::PopMenu() {
    if (m_menuLevel > 1 && static_cast<int>(m_contentsList.size()) >= m_menuLevel) {
        DebugContents& level = m_contentsList[static_cast<std::size_t>(m_menuLevel - 1)];
        // Destroyed at once rather than later, so that the LinkContent call in Back no longer
        // finds them among the content's children. References whose object is already gone are
        // skipped.
        for (const auto& object : level.objects)
            if (object) engine::DestroyImmediate(object.get());
        level.objects.clear();
    }
    // Held at 0, so a pop on a closed overlay does not make the level negative and the index
    // invalid.
    m_menuLevel = std::max(0, m_menuLevel - 1);
    if (m_menuLevel > 0 && static_cast<int>(m_contentsList.size()) >= m_menuLevel)
        for (const auto& object : m_contentsList[static_cast<std::size_t>(m_menuLevel - 1)].objects)
            zuSystem::zuGameObjectHelper::SafeSetActive(object.get(), true);
}

void zuDebugMenu::Back() {
    // Read before PopMenu lowers the level. It is true for every level above the main one, so a
    // step from level 3 to level 2 also relinks and stays open.
    const bool toMain = m_menuLevel > 1;
    PopMenu();
    if (toMain) {
        LinkContent();
        return;
    }
    CloseMenu(false);
}

// Files the object under the current level, which decides when it is hidden, shown and destroyed.
// With no level open it is ignored. The list grows until the level has an entry, so a level that
// recorded nothing gets an empty one.
void zuDebugMenu::AddMenuObject(engine::GameObject* _go) {
    if (m_menuLevel <= 0) return;
    while (static_cast<int>(m_contentsList.size()) < m_menuLevel) m_contentsList.emplace_back();
    m_contentsList[static_cast<std::size_t>(m_menuLevel - 1)].objects.emplace_back(_go);
}

// The label doubles as the object name when no name is given. Returns null without a content grid.
// The new object is not filed under a level here: OpenLevel and AddMainDebugPanel do that for all
// new children together.
engine::GameObject* zuDebugMenu::AddButton(const std::string& _label, std::function<void()> _action,
                                           bool _enabled, const std::string& _name) {
    if (!m_content) return nullptr;
    zuSystem::zuButton2* button = nullptr;
    Layout layout(*m_content);
    layout.Button(_name.empty() ? _label : _name, _label);
    engine::GameObject* go = layout.current();
    button = go->GetComponent<zuSystem::zuButton2>();
    auto* selectable = go->AddComponent<engine::Selectable>();
    selectable->highlight = AddHighlight(*go);
    if (_action) {
        // The action is wired twice, to the tap and to the keyboard's submit, each with its own
        // copy.
        button->AddClickButtonEvent([_action](engine::GameObject*) { _action(); });
        engine::Ref<zuSystem::zuButton2> ref(button);
        selectable->onSubmit.AddListener([ref, _action] {
            // Submit reaches the action without passing through the button, so the disabled state
            // is checked here. The reference guards against a button that no longer exists.
            if (ref && ref->state() != zuSystem::zuButton2::State::DISABLE) _action();
        });
    }
    // Both parts have to be switched off: the button for taps and the selectable for the keyboard.
    if (!_enabled) {
        button->Disable();
        selectable->SetInteractable(false);
    }
    // The only button of the overlay takes the keyboard.
    if (gameObject()->GetComponentsInChildren<zuSystem::zuButton2>(true).size() == 1)
        if (auto* events = engine::EventSystem::current()) events->SetSelected(selectable);
    return go;
}

// The row is found again by name after it is built, so names should be unique over all open
// levels: the hidden ones keep their objects in the same grid.
engine::GameObject* zuDebugMenu::AddToggle(const std::string& _label, bool _initialState,
                                           std::function<void(bool)> _action, const std::string& _name) {
    if (!m_content) return nullptr;
    const Theme& theme = Theme::Default();
    Layout layout(*m_content);
    // clang-format off
    layout.Panel(_name.empty() ? _label : _name).Style(theme.row)
        .Group("Box").Anchor(Left).At(20, 0).Size(60, 60)
            .Image("BoxBack", kBox).Fill()
            .Image("Checkmark", kFill).Fill({12, 12, 12, 12})
        .End()
        .Label("Label", _label).Anchor(Left).At(96, 0).Size(220, 80).Align(engine::HorizontalAlign::Left)
    .End();
    // clang-format on
    engine::GameObject* go =
        zuSystem::zuGameObjectHelper::FindGameObject(m_content.get(), _name.empty() ? _label : _name, true);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->checkmark = zuSystem::zuGameObjectHelper::FindGameObject(go, "Checkmark", true);
    toggle->highlight = AddHighlight(*go);
    // Set without notice and before the listener is added, so building a menu shows the stored
    // state but does not run the action.
    toggle->SetIsOnWithoutNotify(_initialState);
    if (_action) toggle->onValueChanged.AddListener(std::move(_action));
    return go;
}

namespace {

// Builds the row without its texts; the label is written later by InitSlider. The slider component
// sits on the track, so only the track reacts to the finger, while zuDebugSlider sits on the row
// and is what the callers get.
zuDebugSlider* MakeSlider(engine::GameObject& content, const std::string& label, const std::string& name) {
    const Theme& theme = Theme::Default();
    // clang-format off
    Layout(content).Panel(name).Style(theme.row)
        .Label("LabelText").Anchor(TopLeft).At(16, -4).Size(230, 50).Style(theme.detail)
            .Align(engine::HorizontalAlign::Left)
        .Label("ValueText").Anchor(TopRight).At(-16, -4).Size(70, 50).Style(theme.detail)
            .Align(engine::HorizontalAlign::Right)
        .Group("Track").Anchor(Bottom).At(0, 12).Size(300, 36)
            .Image("TrackBack", kTrack).Fill()
            .Image("Fill", kFill)
        .End()
    .End();
    // clang-format on
    engine::GameObject* go = zuSystem::zuGameObjectHelper::FindGameObject(&content, name, true);
    engine::GameObject* track = zuSystem::zuGameObjectHelper::FindGameObject(go, "Track", true);
    // The track takes the finger.
    zuSystem::zuGameObjectHelper::FindComponent<engine::Image>(track, "TrackBack", true)->raycastTarget =
        true;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect =
        zuSystem::zuGameObjectHelper::FindComponent<engine::RectTransform>(track, "Fill", true);
    // Covers the whole row although the slider itself is the smaller track inside it.
    slider->highlight = AddHighlight(*go);
    (void)label;
    return go->AddComponent<zuDebugSlider>();
}

}  // namespace

zuDebugSlider* zuDebugMenu::AddSlider(const std::string& _label, float _minValue, float _maxValue,
                                      float _initialValue, std::function<void(float)> _action,
                                      const std::string& _name) {
    if (!m_content) return nullptr;
    zuDebugSlider* slider = MakeSlider(*m_content, _label, _name.empty() ? _label : _name);
    // Initialised before the listener is added, so the starting value does not run the action.
    slider->InitSlider(_label, _minValue, _maxValue, _initialValue, false);
    if (_action) slider->onValueChanged.AddListener(std::move(_action));
    return slider;
}

// Differs from AddSlider only in the last argument of InitSlider, which asks for whole numbers.
// The action still receives a float.
zuDebugSlider* zuDebugMenu::AddIntSlider(const std::string& _label, float _minValue, float _maxValue,
                                         float _initialValue, std::function<void(float)> _action,
                                         const std::string& _name) {
    if (!m_content) return nullptr;
    zuDebugSlider* slider = MakeSlider(*m_content, _label, _name.empty() ? _label : _name);
    slider->InitSlider(_label, _minValue, _maxValue, _initialValue, true);
    if (_action) slider->onValueChanged.AddListener(std::move(_action));
    return slider;
}

// An empty label is used as a spacer that fills one grid cell. A font size of 0 or less keeps the
// size of the style.
engine::GameObject* zuDebugMenu::AddLabel(const std::string& _label, int fontSize, const std::string& _name) {
    if (!m_content) return nullptr;
    Layout layout(*m_content);
    layout.Label(_name.empty() ? "DebugLabel" : _name, _label);
    engine::GameObject* go = layout.current();
    if (fontSize > 0)
        if (auto* text = go->GetComponent<engine::RichTextLabel>())
            text->SetFontSize(static_cast<float>(fontSize));
    return go;
}

// Sets one link in both directions and leaves the other directions alone, so calls for
// neighbouring pairs build a chain. Explicit mode is needed for these links to be the ones
// followed.
void zuDebugMenu::LinkControls(engine::Selectable* _previousControl, engine::Selectable* _nextControl) {
    if (!_previousControl || !_nextControl) return;
    _previousControl->navigation.mode = engine::Selectable::NavigationMode::Explicit;
    _nextControl->navigation.mode = engine::Selectable::NavigationMode::Explicit;
    _previousControl->navigation.selectOnDown = _nextControl;
    _nextControl->navigation.selectOnUp = _previousControl;
}

// Unlike LinkContent, this takes only buttons: labels, toggles, sliders and the hidden objects of
// lower levels are passed over. If no button is visible, the selection stays as it was.
void zuDebugMenu::FocusFirstButton() {
    if (!m_content) return;
    auto* events = engine::EventSystem::current();
    if (!events) return;
    for (engine::Transform* child : m_content->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        if (!go->activeSelf() || !go->GetComponent<zuSystem::zuButton2>()) continue;
        events->SetSelected(go->GetComponent<engine::Selectable>());
        return;
    }
}

// Chains the visible controls in child order and selects the first. The grid has two columns and
// fills row by row, so "down" moves to the next cell, not to the cell underneath. The chain is
// open: the first control has no "up" and the last no "down".
void zuDebugMenu::LinkContent() {
    if (!m_content) return;
    engine::Selectable* previous = nullptr;
    engine::Selectable* first = nullptr;
    for (engine::Transform* child : m_content->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        // Lower levels stay in the same grid, only inactive; without this check the keyboard would
        // wander into hidden controls.
        if (!go->activeSelf()) continue;
        // Searched in the children as well, because a slider's selectable is on its track, not on
        // the row. Labels have none and are left out.
        auto* selectable = go->GetComponentInChildren<engine::Selectable>(true);
        if (!selectable) continue;
        // Clears the links of an earlier pass, which may point to controls that have since been
        // destroyed.
        selectable->navigation = {};
        if (previous) LinkControls(previous, selectable);
        if (!first) first = selectable;
        previous = selectable;
    }
    if (auto* events = engine::EventSystem::current()) events->SetSelected(first);
}

// Pushes before `build` runs, so the new objects are filed under the new level. The level below is
// hidden, not destroyed, which matters because this runs inside the action of one of its buttons.
void zuDebugMenu::OpenLevel(const std::function<void()>& build) {
    PushMenu();
    // New children are told apart by position: with 11 children present, whatever `build` appends
    // starts at index 11. This only holds while controls are added at the end and none is removed
    // during `build`.
    const std::size_t before = m_content ? m_content->transform()->children().size() : 0;
    build();
    if (m_content) {
        const auto& children = m_content->transform()->children();
        for (std::size_t i = before; i < children.size(); ++i) AddMenuObject(children[i]->gameObject());
    }
    LinkContent();
}

// Fills the main level that OpenMenu has already pushed, so it does not go through OpenLevel, but
// it records its children in the same way. Its toggle and sliders read the stored values only
// here, once; submenus are rebuilt and read theirs at every opening.
void zuDebugMenu::AddMainDebugPanel() {
    const std::size_t before = m_content ? m_content->transform()->children().size() : 0;
    AddButton(
        "TL_DEBUG_WALLET", [this] { OpenLevel([this] { BuildWallet(); }); }, true, "DebugWallet");
    AddButton(
        "TL_DEBUG_MODULES", [this] { OpenLevel([this] { BuildModules(); }); }, true, "DebugModules");
    AddButton(
        "TL_OPTION_MENU_LANGUAGE", [this] { OpenLevel([this] { BuildLanguages(); }); }, true,
        "DebugLanguage");
    AddButton(
        "TL_DEBUG_SAVE_DATA", [this] { OpenLevel([this] { BuildSaveData(); }); }, true, "DebugSaveData");
    AddButton(
        "TL_DEBUG_PLAY", [this] { OpenLevel([this] { BuildPlay(); }); }, true, "DebugPlay");
    AddButton(
        "TL_DEBUG_DUMPS", [this] { OnLevelDesignDump(); }, true, "DebugDumps");
    AddButton(
        "TL_DEBUG_MODULE_TEST", [this] { OnModuleDropTest(); }, true, "DebugModuleTest");
    AddToggle(
        "TL_DEBUG_PROFILER", m_showProfiler, [this](bool on) { OnShowProfiler(on); }, "DebugProfilerToggle");
    // Eight controls come before it, so in two columns the spacer takes the left cell of row five
    // and the shop rank slider the right one.
    AddLabel("", 0, "DebugSpacer");
    AddIntSlider(
        "TL_DEBUG_SHOP_RANK", -1, 8, static_cast<float>(m_shopRank), [this](float v) { ShopRankChanged(v); },
        "DebugShopRank");
    AddSlider(
        "TL_DEBUG_ENEMY_SCALE", 0, 2, m_enemyScale, [this](float v) { EnemyScaleChanged(v); },
        "DebugEnemyScale");
    if (m_content) {
        const auto& children = m_content->transform()->children();
        for (std::size_t i = before; i < children.size(); ++i) AddMenuObject(children[i]->gameObject());
    }
    createdMainPanel = true;
}

// Ten cells per currency: label, maximum, three pairs of plus and minus, reset and spacer. That is
// five full rows of two, so each currency starts in the left column and each minus stands beside
// its plus. Adding or removing one cell would shift all that follows.
void zuDebugMenu::BuildWallet() {
    for (int c = 0; c < CurrencyCount; ++c) {
        const std::string name = std::string("Debug") + kCurrencies[static_cast<std::size_t>(c)].name;
        AddLabel(kCurrencies[static_cast<std::size_t>(c)].key, 0, name + "Label");
        AddButton(
            "TL_DEBUG_MAX", [this, c] { InventoryAddMax(c); }, true, name + "Max");
        // The three amounts are whole, so the figure on the button loses nothing in the conversion
        // to int. Each lambda copies its amount and currency, as the loop variables are gone when
        // it runs.
        for (const double amount : {10.0, 100.0, 1000.0}) {
            const std::string figure = std::to_string(static_cast<int>(amount));
            AddButton(
                "+" + figure, [this, c, amount] { InventoryAdd(c, amount); }, true, name + "Add" + figure);
            AddButton(
                "-" + figure, [this, c, amount] { InventorySub(c, amount); }, true, name + "Sub" + figure);
        }
        AddButton(
            "TL_DEBUG_RESET", [this, c] { InventoryReset(c); }, true, name + "Reset");
        AddLabel("", 0, name + "Spacer");
    }
}

// Two passes over the categories, so that all random buttons come before the buttons that open a
// category's named modules. Those open one more level on top of this one.
void zuDebugMenu::BuildModules() {
    AddButton(
        "TL_DEBUG_ALL_MODULES", [this] { OnAddAllModule(); }, true, "DebugAllModules");
    for (const ModuleCategory& entry : kModuleCategories) {
        const int category = static_cast<int>(entry.category);
        AddButton(
            entry.randomKey, [this, category] { OnAddModuleRandom(category); }, true,
            std::string("DebugRandom") + entry.name);
    }
    for (const ModuleCategory& entry : kModuleCategories) {
        const zuGame::CaptainModuleCategoryDef category = entry.category;
        AddButton(
            entry.slotKey, [this, category] { OpenLevel([this, category] { BuildNamedModules(category); }); },
            true, std::string("DebugNamed") + entry.name);
    }
}

// Shows the module's own text label, or its enum name when the table or its row is missing. The
// object name always uses the enum name, so it does not depend on the data.
void zuDebugMenu::BuildNamedModules(zuGame::CaptainModuleCategoryDef _category) {
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    for (const NamedModule& module : NamedModules()) {
        if (module.category != _category) continue;
        const std::string name = ModuleName(module.name);
        const zuGame::GDCaptainModule::Data* row = table ? table->GetData(module.name) : nullptr;
        const zuGame::CaptainModuleNameDef typeName = module.name;
        AddButton(
            row ? row->nameTextLabel : name, [this, typeName] { OnAddNamedModule(typeName); }, true,
            "DebugAdd" + name);
    }
}

// The level is destroyed when left, so each control starts from the member its handler writes;
// otherwise a second visit would show defaults beside settings that are still in force.
void zuDebugMenu::BuildPlay() {
    AddToggle(
        "TL_DEBUG_FAST_UFO", m_highSpeedUFO, [this](bool on) { OnHighSpeedUFO(on); }, "DebugFastUFO");
    // The slider starts at -1, the same value DebugMenuServices answers when there is no menu.
    AddIntSlider(
        "TL_DEBUG_UFO_REWARD", -1, kLastUFOReward, static_cast<float>(m_ufoRewardType),
        [this](float v) { UFORewardTypeChanged(v); }, "DebugUFOReward");
    AddIntSlider(
        "TL_DEBUG_ENEMY_NUM", 0, kMaxEnemyNum, static_cast<float>(m_enemyNum),
        [this](float v) { EnemyNumChanged(v); }, "DebugEnemyNum");
    AddToggle(
        "TL_DEBUG_LOGIN_BONUS", m_highSpeedLoginBonus, [this](bool on) { OnHighSpeedLoginBonus(on); },
        "DebugLoginBonus");
    AddToggle(
        "TL_DEBUG_GAME_TIME", m_showGameTime, [this](bool on) { OnShowGameTime(on); }, "DebugGameTimeToggle");
}

// The code is copied for the lambda, which outlives the loop.
void zuDebugMenu::BuildLanguages() {
    for (const LanguageInfo& language : kLanguages) {
        const zuSystem::LanguageCode code = language.code;
        AddButton(
            language.key, [this, code] { OnChangeLanguage(code); }, true, language.name);
    }
}

void zuDebugMenu::BuildSaveData() {
    AddButton(
        "TL_DEBUG_SAVE", [this] { OnSaveData(); }, true, "DebugSave");
    AddButton(
        "TL_DEBUG_LOAD", [this] { OnLoadData(); }, true, "DebugLoad");
    AddButton(
        "TL_DEBUG_NEW_DATA", [this] { OnClearData(); }, true, "DebugNewData");
}

// The profiler overlay is made when it is first needed and afterwards only shown or hidden. A call
// to hide it also creates it if there is none.
void zuDebugMenu::OnShowProfiler(bool _show) {
    m_showProfiler = _show;
    if (!m_profiler) m_profiler = CreateProfilerOverlay();
    zuSystem::zuGameObjectHelper::SafeSetActive(m_profiler.get(), m_showProfiler);
}

// The flag is stored even when there is no panel; BuildPlay reads it for the toggle's starting
// state.
void zuDebugMenu::OnShowGameTime(bool _show) {
    m_showGameTime = _show;
    zuSystem::zuGameObjectHelper::SafeSetActive(debugGameTimeMenu.get(), m_showGameTime);
}

// Switching on passes the same current game time to both bonuses at once, so they do not drift
// apart. Switching off changes only the flag and leaves both times where they are.
void zuDebugMenu::OnHighSpeedLoginBonus(bool _enable) {
    m_highSpeedLoginBonus = _enable;
    if (!_enable) return;
    const engine::DateTime now = zuSystem::zuGameTime::GameTime();
    zuGame::GRDailyBonus::UpdateRecieveLoginBonusTime(now);
    zuGame::GRDailyBonus::UpdateRecieveBatteryBonusTime(now);
}

// The code is checked against the button table first, so a value cast from some other number is
// logged and leaves the language alone. Nothing happens when there is no text manager.
void zuDebugMenu::OnChangeLanguage(zuSystem::LanguageCode _code) {
    bool known = false;
    for (const LanguageInfo& language : kLanguages) known = known || language.code == _code;
    if (!known) {
        engine::Log::Error("debug menu: no language ", static_cast<int>(_code), "; the language stays");
        return;
    }
    if (auto* texts = zuSystem::zuTextDatabaseManager::Instance()) texts->ChangeLaunguage(_code, false);
}

// Built at the first call and kept until the program ends, so the returned reference and its
// elements stay valid. The order is that of kModuleCategories, then by rising name value.
const std::vector<zuDebugMenu::NamedModule>& zuDebugMenu::NamedModules() {
    static const std::vector<NamedModule> kList = [] {
        std::vector<NamedModule> list;
        for (const ModuleCategory& entry : kModuleCategories)
            for (int name = static_cast<int>(entry.first); name <= static_cast<int>(entry.last); ++name)
                list.push_back({entry.category, static_cast<zuGame::CaptainModuleNameDef>(name)});
        return list;
    }();
    return kList;
}

// One AddModule call per entry of the list; the results are not looked at.
void zuDebugMenu::OnAddAllModule() {
    for (const NamedModule& module : NamedModules())
        zuGame::GRCaptainModule::AddModule(module.category, module.name, -1);
}

// The name is looked up to find its category, since AddModule is given both. The first match ends
// the search; a name outside the list is logged and adds nothing.
void zuDebugMenu::OnAddNamedModule(zuGame::CaptainModuleNameDef _name) {
    for (const NamedModule& module : NamedModules()) {
        if (module.name != _name) continue;
        zuGame::GRCaptainModule::AddModule(module.category, module.name, -1);
        return;
    }
    engine::Log::Error("debug menu: ", static_cast<int>(_name), " is not a named module; nothing added");
}

// Cuts toward zero and limits to the int range: 2.9 gives 2, -2.9 gives -2 and 3e9 gives
// 2147483520. The limits come before the cast because converting a float outside the int range is
// undefined in C++.
int zuDebugMenu::WholePart(float _value) {
    // Tested first, since NaN compares false with both limits and would pass through the clamp
    // into the cast.
    if (std::isnan(_value)) return 0;
    constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
    // The largest float below 2^31: the int limit itself does not convert back.
    constexpr float kHigh = 2147483520.0f;
    return static_cast<int>(std::clamp(std::trunc(_value), kLow, kHigh));
}

// Only counts the selectables under the content and changes no link; the chain itself is made by
// LinkContent.
int zuDebugMenu::RebuildNavigation() const {
    if (!m_content) return 0;
    return static_cast<int>(m_content->GetComponentsInChildren<engine::Selectable>().size());
}

// The category is fixed by the button, while the rarity is passed as Unknown, as the module test
// does for both.
void zuDebugMenu::OnAddModuleRandom(int _category) {
    zuGame::GRCaptainModule::AddModule(static_cast<zuGame::CaptainModuleCategoryDef>(_category),
                                       zuGame::CaptainModuleRareDef::Unknown);
}

// Skill points and memories are counted in whole numbers, so their amount is cut to int; the
// others stay real-valued. A currency outside the enum is ignored, here and in the three methods
// below.
void zuDebugMenu::InventoryAdd(int _currency, double _amount) {
    switch (_currency) {
        case Mineral:
            GRInventory::AddMineral(_amount);
            break;
        case Battery:
            GRInventory::AddBattery(_amount);
            break;
        case Circuit:
            GRInventory::AddCircuit(_amount);
            break;
        case SkillPoint:
            GRInventory::AddSkillPoint(static_cast<int>(_amount));
            break;
        case Memory:
            GRInventory::AddMemory(static_cast<int>(_amount));
            break;
        default:
            break;
    }
}

// The mirror of InventoryAdd, with the same cut to int. The amount is passed on without a look at
// the balance, so what happens when it is too small is decided by GRInventory.
void zuDebugMenu::InventorySub(int _currency, double _amount) {
    switch (_currency) {
        case Mineral:
            GRInventory::SubMineral(_amount);
            break;
        case Battery:
            GRInventory::SubBattery(_amount);
            break;
        case Circuit:
            GRInventory::SubCircuit(_amount);
            break;
        case SkillPoint:
            GRInventory::SubSkillPoint(static_cast<int>(_amount));
            break;
        case Memory:
            GRInventory::SubMemory(static_cast<int>(_amount));
            break;
        default:
            break;
    }
}

// Sets a fixed figure, so pressing again changes nothing, except for memories: each press adds
// 9999 to what is there, so 3 become 10002. The whole-number currencies use 9999 because
// kMaxAmount does not fit an int.
void zuDebugMenu::InventoryAddMax(int _currency) {
    switch (_currency) {
        case Mineral:
            GRInventory::SetMineral(kMaxAmount);
            break;
        case Battery:
            GRInventory::SetBattery(kMaxAmount);
            break;
        case Circuit:
            GRInventory::SetCircuit(kMaxAmount);
            break;
        case SkillPoint:
            GRInventory::SetSkillPoint(9999);
            break;
        // Memories are added, not set.
        case Memory:
            GRInventory::AddMemory(9999);
            break;
        default:
            break;
    }
}

// Sets all five to zero directly, memories included, unlike the maximum above.
void zuDebugMenu::InventoryReset(int _currency) {
    switch (_currency) {
        case Mineral:
            GRInventory::SetMineral(0);
            break;
        case Battery:
            GRInventory::SetBattery(0);
            break;
        case Circuit:
            GRInventory::SetCircuit(0);
            break;
        case SkillPoint:
            GRInventory::SetSkillPoint(0);
            break;
        case Memory:
            GRInventory::SetMemory(0);
            break;
        default:
            break;
    }
}

// Without a save manager the press does nothing, and no result is shown; the same goes for loading
// and new data.
void zuDebugMenu::OnSaveData() {
    if (auto* saves = zuGame::SaveDataManager::Instance()) saves->Save();
}

// Only the save data is loaded here; the overlay's own settings, such as the UFO and enemy values,
// are not touched.
void zuDebugMenu::OnLoadData() {
    if (auto* saves = zuGame::SaveDataManager::Instance()) saves->Load();
}

void zuDebugMenu::OnClearData() {
    if (auto* saves = zuGame::SaveDataManager::Instance()) saves->CreateSaveData();
}

// The folder is asked for at each press, so a changed setting counts at once. The files are
// written before the call returns. Success shows the folder; failure shows the reason, which names
// the file or folder concerned.
void zuDebugMenu::OnLevelDesignDump() {
    const std::filesystem::path folder = zuGame::DebugGameTest::DumpFolder();
    std::string error;
    if (zuGame::DebugGameTest::DoLevelDesignParameter(folder, error))
        ShowResult(zuSystem::zuTextDatabaseManager::GetText("TL_DEBUG_WRITTEN", {folder.string()}));
    else
        ShowResult(zuSystem::zuTextDatabaseManager::GetText("TL_DEBUG_FAILED", {error}));
}

// The test restores the modules itself, so nothing has to be reloaded here, whichever text is
// shown.
void zuDebugMenu::OnModuleDropTest() {
    const std::filesystem::path folder = zuGame::DebugGameTest::DumpFolder();
    std::string error;
    if (zuGame::DebugGameTest::DoAddModuleTest(kModuleTestCount, folder, error))
        ShowResult(zuSystem::zuTextDatabaseManager::GetText("TL_DEBUG_WRITTEN", {folder.string()}));
    else
        ShowResult(zuSystem::zuTextDatabaseManager::GetText("TL_DEBUG_FAILED", {error}));
}

// Logged before the label is looked for, so the message is kept even when the overlay has no
// result line. A new result replaces the previous one.
void zuDebugMenu::ShowResult(const std::string& text) {
    engine::Log::Info("debug: ", text);
    if (!m_result) return;
    if (auto* label = m_result->GetComponent<zuSystem::zuGlyphTextPanel>()) label->SetLabel(text);
}

}  // namespace zuDebug
