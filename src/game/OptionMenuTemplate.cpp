/*
 * Builds the options screen in code and registers the builder as a template. The layout chain
 * creates the objects and fills the controller's references; then each page gets its own canvas,
 * captions are looked up by name, the starting look is set and the click handlers are attached.
 * The later steps dereference what the chain bound, so they can't move ahead of it. Clicks reach
 * the controller through engine references that are tested at the time of the click.
 */
#include "game/OptionMenuTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuMenuControllerBase.h"
#include "game/SceneParts.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using zuSystem::LanguageCode;
using Options = OptionMenuController;

// The three orders hang off the menu controller's own order, so their stacking stays the same if
// that base changes.
constexpr int kMenuOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder;
// The pages over the screen's own window; the language page over the main page.
constexpr int kPageOrder = kMenuOrder + 1;
constexpr int kLanguagePageOrder = kMenuOrder + 2;
// The rows are sized to fit this width: a switch row takes 250 + 16 + 170 + 16 + 170 = 622 and a
// row of two buttons 300 + 24 + 300 = 624, which leaves over 30 on either side.
constexpr float kPanelWidth = 690;
constexpr float kPanelHeight = 1060;
// The header (title and close button) above the pages.
constexpr float kHeader = 120;
constexpr const char* kCloseMark = "\u00D7";

// One button of the language page. The table's order decides the button's place in the grid, while
// the numeric value of `code` decides its slot in the controller's arrays, so the two orders need
// not match.
struct Language {
    LanguageCode code;
    const char* name;  // the button's object name
    const char* key;   // the language's name, in the language being shown
};
// The count is written out and has to follow the entries. An entry too many doesn't compile, but
// one too few is filled with nulls, and the build loop would then pass a null name and key to the
// layout.
constexpr std::array<Language, 9> kLanguages = {{
    {LanguageCode::ja, "LanguageJa", "TL_OPTION_MENU_LANGUAGE_JA"},
    {LanguageCode::en, "LanguageEn", "TL_OPTION_MENU_LANGUAGE_EN"},
    {LanguageCode::fr, "LanguageFr", "TL_OPTION_MENU_LANGUAGE_FR"},
    {LanguageCode::it, "LanguageIt", "TL_OPTION_MENU_LANGUAGE_IT"},
    {LanguageCode::es, "LanguageEs", "TL_OPTION_MENU_LANGUAGE_ES"},
    {LanguageCode::de, "LanguageDe", "TL_OPTION_MENU_LANGUAGE_DE"},
    {LanguageCode::ko, "LanguageKo", "TL_OPTION_MENU_LANGUAGE_KO"},
    {LanguageCode::zh_cn, "LanguageZhCn", "TL_OPTION_MENU_LANGUAGE_ZH_CN"},
    {LanguageCode::zh_tw, "LanguageZhTw", "TL_OPTION_MENU_LANGUAGE_ZH_TW"},
}};

// The manual: a text per page beside the picture of the guide's card on the same topic (taps and
// minerals, levelling up, the boss).
constexpr std::array<std::pair<const char*, const char*>, 3> kManualPages = {{
    {"img_tutorial_001", "TL_OPTION_MENU_MANUAL_001"},
    {"img_tutorial_011", "TL_OPTION_MENU_MANUAL_002"},
    {"img_tutorial_006", "TL_OPTION_MENU_MANUAL_003"},
}};

// Searches the button's direct children only and stops at the first one named "Caption". An empty
// reference or a button without such a child gives null, so callers that use the result at once
// have to test it.
zuSystem::zuGlyphTextPanel* CaptionOf(const engine::Ref<zuSystem::zuButton2>& _button) {
    if (!_button) return nullptr;
    for (engine::Transform* child : _button->transform()->children())
        if (child->gameObject()->name() == "Caption")
            return child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
    return nullptr;
}

// A page of the screen: its own canvas and raycaster, so it can be switched off whole.
template <class Info>
void MakePage(engine::GameObject& _page, int _order, Info& _info) {
    // Info can be any page record with `canvas` and `raycaster` members. Both are kept there
    // because hiding a page takes both: the canvas for what is drawn, the raycaster for the taps.
    auto* canvas = _page.AddComponent<engine::Canvas>();
    canvas->sortingOrder = _order;
    _info.canvas = canvas;
    _info.raycaster = _page.AddComponent<engine::CanvasRaycaster>();
}

// Handler is a compile-time member pointer, so each instantiation calls one fixed controller
// method and the listener has to capture only the reference to the menu. An empty button is
// skipped and simply gets no listener.
template <auto Handler>
void Wire(const engine::Ref<zuSystem::zuButton2>& _button, Options* _menu) {
    if (zuSystem::zuButton2* button = _button.get())
        button->m_OnClick.AddListener([self = engine::Ref<Options>(_menu)] {
            // The reference is read again at each click, so a click that comes when it no longer
            // yields a menu does nothing.
            if (Options* m = self.get()) (m->*Handler)();
        });
}

void BuildOptionMenu(engine::GameObject& root) {
    FullRect(root);
    root.AddComponent<engine::Canvas>()->sortingOrder = kMenuOrder;
    root.AddComponent<engine::CanvasRaycaster>();
    // Added before the layout starts, because the chain binds widgets straight into this
    // component's fields.
    auto* menu = root.AddComponent<Options>();
    const kit::Theme& theme = kit::Theme::Default();
    // The styles are copies of the theme's, so the changes below stay within this screen.
    kit::TextStyle name = theme.caption;
    name.minSize = 20;
    kit::TextStyle version = theme.detail;
    version.align = engine::HorizontalAlign::Center;
    // Captions shrink rather than leave their buttons in the longer languages.
    kit::ButtonStyle button = theme.secondary;
    button.caption.minSize = 20;
    // Used for the on and off buttons and for the language grid, which therefore change together.
    kit::ButtonStyle choice = theme.primary;
    choice.caption.minSize = 20;
    kit::TextStyle title = theme.title;
    title.minSize = 24;
    kit::TextStyle lawText = theme.body;
    lawText.align = engine::HorizontalAlign::Left;
    lawText.verticalAlign = engine::VerticalAlign::Top;
    lawText.size = 26;

    // The page objects are needed only until MakePage has given them their canvases. The error
    // button is bound to a local too, for setting its look and its handler further down.
    engine::Ref<engine::GameObject> panel, mainPage, languagePage, lawPage, manualPage;
    engine::Ref<zuSystem::zuButton2> errorButton;
    // One row of a switch: its name and the on and off buttons.
    auto switchRow = [&](kit::Layout& layout, const char* id, const char* key,
                         engine::Ref<zuSystem::zuButton2>& on,
                         engine::Ref<zuSystem::zuButton2>& off) -> kit::Layout& {
        // The id starts the name of each object in the row: "BGM" gives BGMRow, BGMName,
        // BGMOnButton and BGMOffButton. The closing End leaves the caller's column open, so the
        // next row lands below this one.
        const std::string s(id);
        return layout.Row(s + "Row")
            .Spacing(16)
            .Label(s + "Name", key)
            .Style(name)
            .Size(250, 96)
            .Button(s + "OnButton", "TL_OPTION_MENU_ON")
            .Style(choice)
            .Size(170, 96)
            .Bind(on)
            .Button(s + "OffButton", "TL_OPTION_MENU_OFF")
            .Style(choice)
            .Size(170, 96)
            .Bind(off)
            .End();
    };
    // clang-format off
    kit::Layout layout(root, theme);
    // This chain stops with the column still open, so that the switch rows are added to it. The
    // page's inset of kHeader keeps the title and close button clear and leaves 1060 - 120 = 940
    // for the page's height.
    layout.Image("Backdrop", theme.backdrop).Fill()
        .Panel("OptionPanel").Anchor(Center).Size(kPanelWidth, kPanelHeight).Bind(panel)
            .Label("Title", "TL_OPTION_MENU_HEADER_TITLE").Style(title).Anchor(Top).At(0, -24)
            .Size(460, 72).Bind(menu->m_tlHeaderTitle)
            .Button("OptionCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-12, -12)
            .Bind(menu->m_closeButton)
            .Group("MainPage").Fill({0, 0, kHeader, 0}).Bind(mainPage)
                .Column().Padding(theme.padding).Spacing(22);
    // The order of these calls is the order of the rows on the screen.
    switchRow(layout, "BGM", "TL_OPTION_MENU_BGM", menu->m_onBGMButton, menu->m_offBGMButton);
    switchRow(layout, "SE", "TL_OPTION_MENU_SE", menu->m_onSEButton, menu->m_offSEButton);
    switchRow(layout, "PowerSave", "TL_OPTION_MENU_POWER_SAVE", menu->m_onPowerSaveButton,
              menu->m_offPowerSaveButton);
    // Carries on in the same column. Label, flag and button with their two gaps take 250 + 16 + 64
    // + 16 + 276 = 622, the same as a switch row, so the edges line up. The flag begins as the
    // Japanese one, in keeping with the starting look, and the version label gets no text here.
    layout
                    .Row("LanguageRow").Spacing(16)
                        .Label("LanguageName", "TL_OPTION_MENU_LANGUAGE").Style(name).Size(250, 96)
                        .Icon("LanguageFlag", "language_ja").Size(64, 44).Bind(menu->m_languageSprite)
                        .Button("LanguageButton", "TL_OPTION_MENU_LANGUAGE_CHANGE").Style(button).Size(276, 96)
                        .Bind(menu->m_languageButton)
                    .End()
                    .Row("PageRow").Spacing(24)
                        .Button("ManualButton", "TL_OPTION_MENU_MANUAL").Style(button).Size(300, 96)
                        .Bind(menu->m_manualButton)
                        .Button("LawButton", "TL_OPTION_MENU_JAPANESE_LAW").Style(button).Size(300, 96)
                        .Bind(menu->m_rawButton)
                    .End()
                    .Row("SupportRow").Spacing(24)
                        .Button("ReviewButton", "TL_OPTION_MENU_REVIEW").Style(button).Size(300, 96)
                        .Bind(menu->m_reviewButton)
                        .Button("ErrorButton", "TL_OPTION_MENU_ERROR_REPORT").Style(button).Size(300, 96)
                        .Bind(errorButton)
                    .End()
                    .Label("Version").Style(version).Size(600, 48).Bind(menu->m_tlVersion)
                .End()
            .End()

            .Group("LanguagePage").Fill({0, 0, kHeader, 0}).Bind(languagePage)
                .Panel("LanguagePanel").Fill({24, 24, 0, 24})
                    .Grid("LanguageGrid", 3, 190, 150).Padding(28).Spacing(14).ChildAlignment(0.5f, 0.4f);
    // Nine languages in three columns make three rows. The grid is left open by the chain above,
    // and each pass adds one button to it.
    for (const Language& language : kLanguages) {
        // The enum value serves as the index for both the button and the flag, and as the button's
        // id. It must therefore lie within the bounds of the controller's arrays.
        const std::size_t slot = static_cast<std::size_t>(language.code);
        layout
                        .Button<zuSystem::zuIntButton>(language.name).Style(choice).Size(190, 150)
                        .Slot(menu->m_languageInfo.buttons, slot);
        // Slot has just stored the new button, so it can be read back here for the calls that need
        // the button itself.
        zuSystem::zuIntButton* languageButton = menu->m_languageInfo.buttons[slot].get();
        languageButton->SetId(static_cast<std::int32_t>(language.code));
        // A second layout rooted at the button puts the flag and name inside it, while the outer
        // layout stays at the grid. The flag's picture is looked up as "language_" plus the code's
        // name, so a new language needs a picture named that way.
        kit::Layout(*languageButton->gameObject(), theme)
            .Icon("Flag", "language_" + std::string(zuSystem::LanguageCodeName(language.code))).Anchor(Top)
            .At(0, -20).Size(64, 44).Slot(menu->m_languageInfo.images, slot)
            .Label("Name", language.key).Style(name).Align(engine::HorizontalAlign::Center).Anchor(Bottom)
            .At(0, 14).Size(176, 56);
        // A tap anywhere on the button is the button's.
        for (engine::Transform* part : languageButton->transform()->children()) {
            // Direct children are enough, since the flag and name were added right under the
            // button. The button's own object is not visited and keeps its setting.
            if (auto* label = part->gameObject()->GetComponent<engine::RichTextLabel>()) label->raycastTarget = false;
            if (auto* image = part->gameObject()->GetComponent<engine::Image>()) image->raycastTarget = false;
        }
    }
    // Closes the grid, its panel and the language page, then adds the law and manual pages beside
    // them. The law text's width is the window's less both insets, 690 - 2 * 32 = 626. Its 1500 of
    // height exceeds the view's 1060 - 120 - 32 = 908, hence the scroll list. The manual starts
    // with the first entry of kManualPages.
    layout
                    .End()
                .End()
            .End()

            .Group("LawPage").Fill({0, 0, kHeader, 0}).Bind(lawPage)
                .ScrollList("LawScroll").Fill({32, 32, 0, 32}).Bind(menu->m_rawInfo.scrollRect)
                    .Label("LawText", "TL_OPTION_MENU_JAPANESE_LAW_TEXT").Style(lawText).Wrap().Size(626, 1500)
                .End()
            .End()

            .Group("ManualPage").Fill({0, 0, kHeader, 0}).Bind(manualPage)
                .Icon("ManualImage", kManualPages[0].first).Anchor(Top).At(0, -16).Size(480, 320)
                .Bind(menu->m_guideInfo.imgGuide)
                .Label("ManualText", kManualPages[0].second).Anchor(Top).At(0, -360).Size(620, 420)
                .Bind(menu->m_guideInfo.tlGuide)
                .Button("ManualPrevButton", "<").Style(button).Anchor(BottomLeft).At(40, 40).Size(140, 96)
                .Bind(menu->m_guideInfo.btnPrev)
                .Label("ManualPage").Style(theme.price).Align(engine::HorizontalAlign::Center).Anchor(Bottom)
                .At(0, 56).Size(220, 64).Bind(menu->m_guideInfo.tlPage)
                .Button("ManualNextButton", ">").Style(button).Anchor(BottomRight).At(-40, 40).Size(140, 96)
                .Bind(menu->m_guideInfo.btnNext)
            .End()
        .End();
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // The pages exist only once the chain above has run, as each one is dereferenced here. The law
    // and manual pages share the main page's order; only the language page is raised above it.
    MakePage(*mainPage, kPageOrder, menu->m_mainInfo);
    MakePage(*languagePage, kLanguagePageOrder, menu->m_languageInfo);
    MakePage(*lawPage, kPageOrder, menu->m_rawInfo);
    MakePage(*manualPage, kPageOrder, menu->m_guideInfo);
    // The language page takes the taps that land on it, not the main page below.
    for (const auto& part : languagePage->transform()->children())
        if (auto* image = part->gameObject()->GetComponent<engine::Image>()) image->raycastTarget = true;
    // The table's order becomes the page order. Its first entry is also what the manual's picture
    // and text were built with, so the starting view and the first page agree.
    for (const auto& [sprite, label] : kManualPages)
        menu->m_guideInfo.guideData.push_back({kit::Icons::Get(sprite), label});

    // The chain bound the buttons but not their captions, so those are looked up afterwards. A
    // field is null if its button has no caption child.
    menu->m_tlOnBGM = CaptionOf(menu->m_onBGMButton);
    menu->m_tlOffBGM = CaptionOf(menu->m_offBGMButton);
    menu->m_tlOnSE = CaptionOf(menu->m_onSEButton);
    menu->m_tlOffSE = CaptionOf(menu->m_offSEButton);
    menu->m_tlOnPowerSave = CaptionOf(menu->m_onPowerSaveButton);
    menu->m_tlOffPowerSave = CaptionOf(menu->m_offPowerSaveButton);
    menu->m_tlJapaneseRaw = CaptionOf(menu->m_rawButton);

    // The look the editor gave: music and sound effects on, power save off, Japanese; the pages
    // other than the main page off.
    auto look = [](const engine::Ref<zuSystem::zuButton2>& on, const engine::Ref<zuSystem::zuButton2>& off) {
        // Takes the button to be lit first and the dimmed one second. The caption's colour is set
        // after Off, so it stands whatever Off does to the text.
        on->On();
        off->Off();
        if (zuSystem::zuGlyphTextPanel* caption = CaptionOf(off)) caption->SetColor(Options::s_blue_50598CFF);
    };
    look(menu->m_onBGMButton, menu->m_offBGMButton);
    look(menu->m_onSEButton, menu->m_offSEButton);
    // The arguments are swapped: the off button gets the lit look, which shows power save as off.
    look(menu->m_offPowerSaveButton, menu->m_onPowerSaveButton);
    // These buttons have no counterpart to switch with. Inside the loop `button` is the widget and
    // hides the style of the same name.
    for (engine::Ref<zuSystem::zuButton2> button :
         {menu->m_languageButton, menu->m_manualButton, menu->m_rawButton, menu->m_reviewButton, errorButton,
          menu->m_closeButton, menu->m_guideInfo.btnPrev, menu->m_guideInfo.btnNext})
        button->On();
    // The main page is left out and stays visible. The raycasters go off below along with the
    // canvases, so that a hidden page takes no taps from the visible one.
    for (engine::Canvas* page :
         {menu->m_languageInfo.canvas.get(), menu->m_rawInfo.canvas.get(), menu->m_guideInfo.canvas.get()})
        page->SetEnabled(false);
    menu->m_languageInfo.raycaster->SetEnabled(false);
    menu->m_rawInfo.raycaster->SetEnabled(false);
    menu->m_guideInfo.raycaster->SetEnabled(false);
    // The law page has this third component to switch, so showing the page means enabling the
    // canvas, the raycaster and the scroll rect.
    menu->m_rawInfo.scrollRect->SetEnabled(false);

    // Each button is paired with its handler at compile time, so a misspelt handler fails the
    // build.
    Wire<&Options::OnBGMOnButton>(menu->m_onBGMButton, menu);
    Wire<&Options::OnBGMOffButton>(menu->m_offBGMButton, menu);
    Wire<&Options::OnSEOnButton>(menu->m_onSEButton, menu);
    Wire<&Options::OnSEOffButton>(menu->m_offSEButton, menu);
    Wire<&Options::OnPowerSaveOnButton>(menu->m_onPowerSaveButton, menu);
    Wire<&Options::OnPowerSaveOffButton>(menu->m_offPowerSaveButton, menu);
    Wire<&Options::OnLanguageButton>(menu->m_languageButton, menu);
    Wire<&Options::OnGuideButton>(menu->m_manualButton, menu);
    Wire<&Options::OnLawButton>(menu->m_rawButton, menu);
    Wire<&Options::OnReviewButton>(menu->m_reviewButton, menu);
    Wire<&Options::OnErrorButton>(errorButton, menu);
    Wire<&Options::OnCloseButton>(menu->m_closeButton, menu);
    Wire<&Options::OnPrevGuide>(menu->m_guideInfo.btnPrev, menu);
    Wire<&Options::OnNextGuide>(menu->m_guideInfo.btnNext, menu);
    // The handler needs to know which button was tapped, which Wire's handlers without arguments
    // can't tell it, so each listener carries its button's object. The entries are dereferenced
    // untested: the grid loop must have filled every slot of this array.
    for (const engine::Ref<zuSystem::zuIntButton>& language : menu->m_languageInfo.buttons)
        language->m_OnClick.AddListener([self = engine::Ref<Options>(menu),
                                         tapped = engine::Ref<engine::GameObject>(language->gameObject())] {
            if (Options* m = self.get()) m->OnChangedLanguage(tapped.get());
        });
}

}  // namespace

// The name comes from the controller, so the code that loads the screen and this registration
// share one constant.
void RegisterOptionMenuTemplate() {
    engine::Resources::RegisterTemplate(OptionMenuController::kTemplateName, BuildOptionMenu);
}

}  // namespace zuGame
