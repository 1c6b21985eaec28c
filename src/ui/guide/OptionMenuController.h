#pragma once
// The options screen: music, sound effects and power save switched on or off, one of nine
// languages (switched at once: every label is redrawn), the game manual, the legal notice (only for
// Japanese), the review screen, the problem-report web form and the version text. The settings
// belong to GROption, which applies and saves them; the screen calls it and shows the state. It
// pauses the game (without blur) while open. Made from the template "OptionMenu" on first show and
// kept. The language page opens over the main page; the legal notice, the manual and the review
// screen take its place. A close (its button or the back key) closes the innermost page first.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/LanguageCode.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntButton.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

class OptionMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "OptionMenu";
    // The two problem-report forms' queries: operating system, device model, app version and the
    // system language's name. The other form's first key carries no value.
    static constexpr const char* kErrorQueryJa =
        "?usp=pp_url&entry.834214815={0}&entry.835279911={1}&entry.2065172285={2}&entry.863380704={3}";
    static constexpr const char* kErrorQuery =
        "?usp=pp_url&entry.1765243498&entry.366490038={0}"
        "&entry.1282897575={1}&entry.729629203={2}&entry.13295091={3}";

    struct MainInfo {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::CanvasRaycaster> raycaster;
    };
    struct LanguageInfo {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::CanvasRaycaster> raycaster;
        // id = LanguageCode.
        std::vector<engine::Ref<zuSystem::zuIntButton>> buttons;
        std::vector<engine::Ref<engine::Image>> images;
    };
    struct RawInfo {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::CanvasRaycaster> raycaster;
        engine::Ref<engine::ScrollRect> scrollRect;
    };
    struct GuideData {
        std::shared_ptr<engine::Sprite> sprite;
        std::string label;
    };
    struct GuideInfo {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::CanvasRaycaster> raycaster;
        std::vector<GuideData> guideData;
        engine::Ref<engine::Image> imgGuide;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlGuide;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlPage;
        engine::Ref<zuSystem::zuButton2> btnPrev;
        engine::Ref<zuSystem::zuButton2> btnNext;
        int page = 1;
        std::string strMaxPage;
    };

    // Editor-set.
    engine::Ref<zuSystem::zuButton2> m_onBGMButton, m_offBGMButton;
    engine::Ref<zuSystem::zuButton2> m_onSEButton, m_offSEButton;
    engine::Ref<zuSystem::zuButton2> m_onPowerSaveButton, m_offPowerSaveButton;
    engine::Ref<zuSystem::zuButton2> m_languageButton, m_reviewButton, m_manualButton, m_closeButton;
    engine::Ref<zuSystem::zuButton2> m_rawButton;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlOnBGM, m_tlOffBGM, m_tlOnSE, m_tlOffSE;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlOnPowerSave, m_tlOffPowerSave;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlJapaneseRaw;
    MainInfo m_mainInfo;
    LanguageInfo m_languageInfo;
    RawInfo m_rawInfo;
    GuideInfo m_guideInfo;
    engine::Ref<engine::Image> m_languageSprite;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlHeaderTitle;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlVersion;

    static OptionMenuController* instance() { return m_instance.get(); }
    static void Show();
    // Nothing when there is no screen.
    static void Hide();
    static bool IsShow();

    // The shown state.
    bool enableBGM() const { return m_enableBGM; }
    bool enableSE() const { return m_enableSE; }
    bool enablePowerSave() const { return m_enablePowerSave; }
    zuSystem::LanguageCode language() const { return m_language; }

    // Button handlers.
    void OnBGMOnButton();
    void OnBGMOffButton();
    void OnSEOnButton();
    void OnSEOffButton();
    void OnPowerSaveOnButton();
    void OnPowerSaveOffButton();
    void OnLanguageButton();
    void OnChangedLanguage(engine::GameObject* _tapped);
    void OnLawButton();
    void OnGuideButton();
    void OnNextGuide();
    void OnPrevGuide();
    void OnErrorButton();
    void OnReviewButton();
    void OnCloseReviewButton();
    void OnCloseButton();

    // Refreshers: each draws only when the option differs from what is shown.
    void UpdateBGMButton();
    void UpdateSEButton();
    void UpdatePowerSaveButton();
    void UpdateLanguageButton();

    void Awake() override;
    void _Show() override;
    void _Hide() override;

private:
    // The language page has closed.
    void OnLanguageMenuCloed();
    void UpdateSwitch(bool& _shown, bool _option, zuSystem::zuButton2* _on, zuSystem::zuButton2* _off,
                      zuSystem::zuGlyphTextPanel* _tlOn, zuSystem::zuGlyphTextPanel* _tlOff);
    void ShowGuidePage();
    // The sub-page back off and the main page on, the screen's own title again.
    void BackToMain(engine::Canvas* _page, engine::CanvasRaycaster* _raycaster);

    bool m_enableBGM = true;
    bool m_enableSE = true;
    bool m_enablePowerSave = false;
    zuSystem::LanguageCode m_language = zuSystem::LanguageCode::ja;

    static inline engine::Ref<OptionMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<OptionMenuController>(); });
};

}  // namespace zuGame
