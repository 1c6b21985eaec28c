/*
 * Runs the options screen as a main page with sub-pages, each switched by enabling its canvas and
 * raycaster. A tap on a setting writes to GROption first, and a refresher then reads the value
 * back and redraws the controls if it differs from the copy kept here. The static Show creates the
 * menu if needed and enters _Show, which pauses the game and resets the sub-pages. _Hide undoes
 * one level per call, so the game resumes only when no sub-page was open.
 */
#include "ui/guide/OptionMenuController.h"

#include <string>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemLanguage.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuReviewManager.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GameUtility.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/guide/WebFormAddress.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using zuSystem::LanguageCode;

constexpr const char* kTitle = "TL_OPTION_MENU_HEADER_TITLE";
constexpr const char* kLawTitle = "TL_OPTION_MENU_JAPANESE_LAW_MAIN_TITLE";
constexpr const char* kManualTitle = "TL_OPTION_MENU_MANUAL";
// Takes two values, the current page and the page count, for example 3 and 12.
constexpr const char* kProgress = "TL_MENU_COMMON_PROGRESS";

// A missing canvas counts as off, so _Show and _Hide pass over a page that was not set in the
// editor.
bool IsOn(const engine::Ref<engine::Canvas>& _canvas) {
    const engine::Canvas* canvas = _canvas.get();
    return canvas && canvas->enabled();
}

// Tolerates null and calls SetEnabled only on a real change, so callers can ask for a state
// without checking the present one.
template <class T>
void Switch(T* _behaviour, bool _enable) {
    if (_behaviour && _behaviour->enabled() != _enable) _behaviour->SetEnabled(_enable);
}

// The two are switched together, so that a page which is not drawn does not go on catching taps.
void SetPage(engine::Canvas* _canvas, engine::CanvasRaycaster* _raycaster, bool _on) {
    Switch(_canvas, _on);
    Switch(_raycaster, _on);
}

void SetTitle(const engine::Ref<zuSystem::zuGlyphTextPanel>& _title, const char* _key) {
    if (zuSystem::zuGlyphTextPanel* title = _title.get()) title->SetLabel(_key);
}

// Guards the name lookup for the flag: codes from 0 up to, but not including, max_num count as
// languages.
bool IsLanguage(LanguageCode _code) {
    const auto index = static_cast<int>(_code);
    return index >= 0 && index < static_cast<int>(LanguageCode::max_num);
}

}  // namespace

void OptionMenuController::Show() {
    // The menu is created on the first call and reused as long as the reference still finds it. A
    // missing template or component leaves the reference empty, so the next call tries again.
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<OptionMenuController>() : nullptr;
    }
    OptionMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("OptionMenuController: no \"", kTemplateName,
                           "\" menu; the options are not shown");
        return;
    }
    // Reached only with a menu in hand, so a failed creation does not leave the game paused.
    menu->_Show();
}

// Goes through _Hide and so closes one level: with the manual open, this returns to the main page
// and the game stays paused.
void OptionMenuController::Hide() {
    if (OptionMenuController* menu = m_instance.get()) menu->_Hide();
}

bool OptionMenuController::IsShow() {
    const OptionMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

void OptionMenuController::Awake() {
    if (zuSystem::zuGlyphTextPanel* version = m_tlVersion.get())
        version->SetLabel("TL_COMMON_VERSION", {GameUtility::version()});
    // Counted once, as text for the page label; pages added to guideData after this would not show
    // in the total.
    m_guideInfo.strMaxPage = std::to_string(m_guideInfo.guideData.size());
}

// The refreshers run on each opening because the options may have changed while the screen was
// hidden. Sub-pages are switched off directly instead of through _Hide, which would play the close
// sound and stop after the first open page.
void OptionMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    GamePause::PauseGame(false);
    UpdateBGMButton();
    UpdateSEButton();
    UpdatePowerSaveButton();
    UpdateLanguageButton();
    if (ReviewMenuController::IsShow()) ReviewMenuController::Hide();
    if (IsOn(m_languageInfo.canvas))
        SetPage(m_languageInfo.canvas.get(), m_languageInfo.raycaster.get(), false);
    if (IsOn(m_rawInfo.canvas)) {
        SetPage(m_rawInfo.canvas.get(), m_rawInfo.raycaster.get(), false);
        Switch(m_rawInfo.scrollRect.get(), false);
    }
    if (IsOn(m_guideInfo.canvas)) SetPage(m_guideInfo.canvas.get(), m_guideInfo.raycaster.get(), false);
    zuMenuControllerBase::_Show();
}

// Checks the sub-pages before the screen itself and returns after closing one. From the legal
// notice, the first call leads back to the main page and the second resumes the game and hides the
// menu.
void OptionMenuController::_Hide() {
    if (IsOn(m_languageInfo.canvas)) {
        SoundManager::Play(SoundDataID::CloseDialogMenuSE);
        // The main page stays on beneath the language page, so it needs neither BackToMain nor a
        // new title.
        SetPage(m_languageInfo.canvas.get(), m_languageInfo.raycaster.get(), false);
        OnLanguageMenuCloed();
        return;
    }
    if (IsOn(m_rawInfo.canvas)) {
        SoundManager::Play(SoundDataID::CloseDialogMenuSE);
        Switch(m_rawInfo.scrollRect.get(), false);
        BackToMain(m_rawInfo.canvas.get(), m_rawInfo.raycaster.get());
        return;
    }
    if (IsOn(m_guideInfo.canvas)) {
        SoundManager::Play(SoundDataID::CloseDialogMenuSE);
        BackToMain(m_guideInfo.canvas.get(), m_guideInfo.raycaster.get());
        return;
    }
    GamePause::ResumeGame();
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    zuMenuControllerBase::_Hide();
}

// Used for the legal notice and the manual, which replace both the header title and the main page
// when they open.
void OptionMenuController::BackToMain(engine::Canvas* _page, engine::CanvasRaycaster* _raycaster) {
    SetTitle(m_tlHeaderTitle, kTitle);
    SetPage(_page, _raycaster, false);
    SetPage(m_mainInfo.canvas.get(), m_mainInfo.raycaster.get(), true);
}

// ---- Switches ----

void OptionMenuController::OnBGMOnButton() {
    GROption::SetBGM(true);
    UpdateBGMButton();
}
void OptionMenuController::OnBGMOffButton() {
    GROption::SetBGM(false);
    UpdateBGMButton();
}
void OptionMenuController::OnSEOnButton() {
    GROption::SetSE(true);
    UpdateSEButton();
}
void OptionMenuController::OnSEOffButton() {
    GROption::SetSE(false);
    UpdateSEButton();
}
void OptionMenuController::OnPowerSaveOnButton() {
    GROption::SetPowerSave(true, false);
    UpdatePowerSaveButton();
}
void OptionMenuController::OnPowerSaveOffButton() {
    GROption::SetPowerSave(false, false);
    UpdatePowerSaveButton();
}

// Passes m_enableBGM by reference, so UpdateSwitch can both compare it and bring it up to date.
// The two refreshers below work in the same way.
void OptionMenuController::UpdateBGMButton() {
    UpdateSwitch(m_enableBGM, GROption::enableBGM(), m_onBGMButton.get(), m_offBGMButton.get(),
                 m_tlOnBGM.get(), m_tlOffBGM.get());
}
void OptionMenuController::UpdateSEButton() {
    UpdateSwitch(m_enableSE, GROption::enableSE(), m_onSEButton.get(), m_offSEButton.get(), m_tlOnSE.get(),
                 m_tlOffSE.get());
}
void OptionMenuController::UpdatePowerSaveButton() {
    UpdateSwitch(m_enablePowerSave, GROption::enablePowerSave(), m_onPowerSaveButton.get(),
                 m_offPowerSaveButton.get(), m_tlOnPowerSave.get(), m_tlOffPowerSave.get());
}

// Redraws an on/off pair after its option has changed. If music is shown as on and the option is
// now off, _off becomes the selected button and gets On(), _on gets Off(), and the white label
// moves to the off side. Every pointer may be null.
void OptionMenuController::UpdateSwitch(bool& _shown, bool _option, zuSystem::zuButton2* _on,
                                        zuSystem::zuButton2* _off, zuSystem::zuGlyphTextPanel* _tlOn,
                                        zuSystem::zuGlyphTextPanel* _tlOff) {
    // A tap on the side that is already selected ends here, without sound or redraw.
    if (_shown == _option) return;
    SoundManager::Play(SoundDataID::TapSE);
    _shown = _option;
    zuSystem::zuButton2* selected = _option ? _on : _off;
    zuSystem::zuButton2* other = _option ? _off : _on;
    zuSystem::zuGlyphTextPanel* tlSelected = _option ? _tlOn : _tlOff;
    zuSystem::zuGlyphTextPanel* tlOther = _option ? _tlOff : _tlOn;
    if (selected) selected->On();
    if (other) other->Off();
    if (tlSelected) tlSelected->SetColor(engine::Color::white());
    if (tlOther) tlOther->SetColor(s_blue_50598CFF);
}

// ---- Language ----

void OptionMenuController::OnLanguageButton() {
    SoundManager::Play(SoundDataID::TapSE);
    SetPage(m_languageInfo.canvas.get(), m_languageInfo.raycaster.get(), true);
    const LanguageCode current = GROption::language();
    // Buttons and images are paired by index, but the language comes from the button's id, so the
    // order of the buttons is free. A list of images shorter than the buttons is allowed; a
    // missing button also skips its image.
    for (std::size_t i = 0; i < m_languageInfo.buttons.size(); ++i) {
        zuSystem::zuIntButton* button = m_languageInfo.buttons[i].get();
        engine::Image* image = i < m_languageInfo.images.size() ? m_languageInfo.images[i].get() : nullptr;
        if (!button) continue;
        const bool selected = static_cast<LanguageCode>(button->id()) == current;
        if (selected)
            button->On();
        else
            button->Off();
        if (image) image->color = selected ? engine::Color::white() : s_blue_50598CFF;
    }
}

// Closes the language page whatever was tapped. A null object, one without a zuIntButton, or the
// current language leaves the setting as it is.
void OptionMenuController::OnChangedLanguage(engine::GameObject* _tapped) {
    SoundManager::Play(SoundDataID::TapSE);
    const auto* button = _tapped ? _tapped->GetComponent<zuSystem::zuIntButton>() : nullptr;
    if (button) {
        const auto code = static_cast<LanguageCode>(button->id());
        if (code != GROption::language()) {
            GROption::SetLanguage(code);
            UpdateLanguageButton();
        }
    }
    SetPage(m_languageInfo.canvas.get(), m_languageInfo.raycaster.get(), false);
}

void OptionMenuController::OnLanguageMenuCloed() {
    UpdateLanguageButton();
}

void OptionMenuController::UpdateLanguageButton() {
    const LanguageCode current = GROption::language();
    // Returns early when the language is already shown, so the several callers can repeat the call
    // at little cost.
    if (m_language == current) return;
    m_language = current;
    // A code out of range keeps the previous flag, but the legal notice button below is still
    // updated.
    if (IsLanguage(current)) {
        if (engine::Image* flag = m_languageSprite.get()) {
            const std::string icon = "language_" + std::string(zuSystem::LanguageCodeName(current));
            flag->sprite = zuSystem::zuIconDatabase::GetIcon(icon);
            flag->SetNativeSize();
            // A flag without art carries its name; it follows the picture.
            for (engine::Transform* child : flag->transform()->children())
                if (child->gameObject()->name() == kit::Layout::kIconCaption)
                    if (auto* caption = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>())
                        caption->SetLabel(kit::Icons::Caption(icon));
        }
    }
    zuSystem::zuButton2* law = m_rawButton.get();
    zuSystem::zuGlyphTextPanel* caption = m_tlJapaneseRaw.get();
    // The legal notice can be opened only in Japanese, so its button is disabled and its caption
    // dimmed for other languages.
    if (current == LanguageCode::ja) {
        if (law) law->On();
        if (caption) caption->SetColor(engine::Color::white());
    } else {
        if (law) law->Disable();
        if (caption) caption->SetColor(s_blue_50598CFF);
    }
}

// ---- Legal notice and manual ----

void OptionMenuController::OnLawButton() {
    SoundManager::Play(SoundDataID::TapSE);
    SetTitle(m_tlHeaderTitle, kLawTitle);
    SetPage(m_rawInfo.canvas.get(), m_rawInfo.raycaster.get(), true);
    // The scroll area is enabled only while this page is open; _Show and _Hide switch it off
    // again.
    Switch(m_rawInfo.scrollRect.get(), true);
    SetPage(m_mainInfo.canvas.get(), m_mainInfo.raycaster.get(), false);
}

void OptionMenuController::OnGuideButton() {
    SoundManager::Play(SoundDataID::TapSE);
    SetTitle(m_tlHeaderTitle, kManualTitle);
    SetPage(m_guideInfo.canvas.get(), m_guideInfo.raycaster.get(), true);
    // Page numbers start at 1, and each opening begins at the first page, wherever the reader left
    // off.
    m_guideInfo.page = 1;
    ShowGuidePage();
    // Both buttons are turned on even at the first page, because paging wraps round at either end.
    if (zuSystem::zuButton2* prev = m_guideInfo.btnPrev.get()) prev->On();
    if (zuSystem::zuButton2* next = m_guideInfo.btnNext.get()) next->On();
    SetPage(m_mainInfo.canvas.get(), m_mainInfo.raycaster.get(), false);
}

void OptionMenuController::OnNextGuide() {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    const int count = static_cast<int>(m_guideInfo.guideData.size());
    // With 5 pages, 4 leads to 5 and 5 leads back to 1.
    m_guideInfo.page = m_guideInfo.page >= count ? 1 : m_guideInfo.page + 1;
    ShowGuidePage();
}

void OptionMenuController::OnPrevGuide() {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    const int count = static_cast<int>(m_guideInfo.guideData.size());
    // From page 1 this goes to the last page. With an empty manual it gives 0, which ShowGuidePage
    // logs and refuses.
    m_guideInfo.page = m_guideInfo.page <= 1 ? count : m_guideInfo.page - 1;
    ShowGuidePage();
}

void OptionMenuController::ShowGuidePage() {
    const std::vector<GuideData>& pages = m_guideInfo.guideData;
    const int page = m_guideInfo.page;
    // Protects the index below, where page 1 is element 0. On a bad number the picture and text
    // already shown stay.
    if (page < 1 || page > static_cast<int>(pages.size())) {
        engine::Log::Error("OptionMenuController: no manual page ", page, " of ", pages.size());
        return;
    }
    const GuideData& data = pages[static_cast<std::size_t>(page - 1)];
    if (engine::Image* image = m_guideInfo.imgGuide.get()) image->sprite = data.sprite;
    if (zuSystem::zuGlyphTextPanel* text = m_guideInfo.tlGuide.get()) text->SetLabel(data.label);
    if (zuSystem::zuGlyphTextPanel* text = m_guideInfo.tlPage.get())
        text->SetLabel(kProgress, {std::to_string(page), m_guideInfo.strMaxPage});
}

// ---- Problem report and review ----

void OptionMenuController::OnErrorButton() {
    SoundManager::Play(SoundDataID::TapSE);
    // The form follows the device's language, not the one chosen in the options, and that
    // language's name is also the last value sent.
    const engine::SystemLanguage::Language system = engine::SystemLanguage::Current();
    // The order is fixed by the placeholders {0} to {3} in both queries: operating system, device
    // model, app version, language name.
    const std::vector<std::string> values = {engine::DeviceInfo::operatingSystem(),
                                             engine::DeviceInfo::deviceModel(), GameUtility::version(),
                                             std::string(engine::SystemLanguage::Name(system))};
    const bool japanese = system == engine::SystemLanguage::Language::Japanese;
    const std::string address =
        engine::Settings::GetString(japanese ? "problemReportFormJa" : "problemReportForm", "");
    WebFormAddress::Open(address, japanese ? kErrorQueryJa : kErrorQuery, values);
}

// Tries the in-app request first; if it succeeds, the main page stays up and the review screen is
// not opened. Otherwise the callback brings the page back, and it holds a Ref instead of a bare
// pointer because this menu may be gone by the time the review screen closes.
void OptionMenuController::OnReviewButton() {
    SoundManager::Play(SoundDataID::TapSE);
    if (zuSystem::zuReviewManager::RequestReviewInApp()) {
        GRPlaylog::doneReviewCount(-1);
        return;
    }
    // Off first: a review screen that cannot be shown closes at once and brings the page back.
    SetPage(m_mainInfo.canvas.get(), m_mainInfo.raycaster.get(), false);
    // The options screen has paused the game already.
    ReviewMenuController::Show(false, [self = engine::Ref<OptionMenuController>(this)] {
        if (OptionMenuController* menu = self.get()) menu->OnCloseReviewButton();
    });
}

// Undoes the switch-off in OnReviewButton; the header title was not changed there, so it is not
// set again.
void OptionMenuController::OnCloseReviewButton() {
    SetPage(m_mainInfo.canvas.get(), m_mainInfo.raycaster.get(), true);
}

void OptionMenuController::OnCloseButton() {
    _Hide();
}

}  // namespace zuGame
