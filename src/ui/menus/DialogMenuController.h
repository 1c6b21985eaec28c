#pragma once
// The game's one modal dialog, made on first use from the menu template "DialogMenu" and kept until
// the scene ends. Six layouts in two families: the text family (text, text with image, guide image,
// guide text) and the item family (item-get and present, an item reveal driven by a skeletal
// animation). One dialog at a time and no queue: showing a dialog while one is shown replaces its
// content, callback and pause mode, and the replaced callback is never called. The callback runs
// exactly once, as the last step of the close, with true for OK and false for any other close, so
// it may show the dialog again.
//
// Every timing here is unscaled (fades, the input delay, the reveal's animation and particles), so
// a dialog that pauses the game still plays.
#include <string>

#include "data/CaptainModuleNameDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/services/MenuServices.h"

namespace zuGame {

class DialogMenuController final : public zuSystem::zuMenuControllerBase {
public:
    using EventCallBack = MenuServices::DialogCallBack;
    using PasuType = MenuServices::PasuType;
    enum class DialogType { Default = 0, Get = 1 };

    struct DefaultData {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlMain;
    };
    struct ImageData {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlMain;
        engine::Ref<engine::Image> imgMain;
    };
    struct GetData {
        engine::Ref<engine::Canvas> canvasMain;
        engine::Ref<engine::Canvas> canvasSub;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlHeader;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlMain;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlFotter;
        engine::Ref<engine::Image> imgMain;
        engine::Ref<engine::RectTransform> rtfMain;
        engine::Ref<engine::RectTransform> rtfFooter;
        engine::Ref<engine::SkeletonAnimation> skeAnimation;
        engine::Ref<engine::ParticleSystem> particle;
    };

    static constexpr const char* kTemplateName = "DialogMenu";
    // Seconds before the background of a text or image dialog takes a tap, and of each fade-in of
    // the item reveal.
    static constexpr float kIgnoreTime = 0.6f;
    static constexpr float kFadeTime = 0.6f;
    // The reveal's animations and events.
    static constexpr const char* kAnimIn = "in";
    static constexpr const char* kAnimLoop = "loop";
    static constexpr const char* kAnimReset = "reset";
    static constexpr const char* kEventIconAppear = "ev_getobject_appear";
    static constexpr const char* kEventTextAppear = "ev_text_appear";

    // Editor-set.
    DefaultData m_defaultData;
    ImageData m_imageData;
    GetData m_getData;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlTitle;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlButtonText;
    engine::Ref<engine::Image> m_imgClose;
    engine::Ref<zuSystem::zuButton2> m_btnBg;
    engine::Ref<zuSystem::zuButton2> m_btnOk;
    // The close mark and the window close as the backdrop does, live with it; the window only in
    // the item family.
    engine::Ref<zuSystem::zuButton2> m_btnClose;
    engine::Ref<zuSystem::zuButton2> m_btnPanel;

    // The layouts. Each returns its record (empty when no dialog can be made in this scene, in
    // which case the callback has answered false at once).
    static DefaultData ShowDefaultDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    static ImageData ShowImageDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    static ImageData ShowGuideImageDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    static DefaultData ShowGuideDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    static GetData ShowGetDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    static GetData ShowPresentDialog(EventCallBack _cb, PasuType _pauseType, bool _enableSubIcon);

    // The item kinds, in the item-get and the present layout.
    static void ShowGetModuleDialog(CaptainModuleNameDef _typeName, int _level, EventCallBack _cb,
                                    PasuType _pauseType);
    static void ShowPresentModuleDialog(CaptainModuleNameDef _typeName, int _level, EventCallBack _cb,
                                        PasuType _pauseType);
    static void ShowGetMineralDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowPresentMineralDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowGetBatteryDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowPresentBatteryDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowGetMemoryDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowPresentMemoryDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowGetSkillPointDialog(EventCallBack _cb, PasuType _pauseType, const std::string& _strNum);
    static void ShowPresentSkillPointDialog(EventCallBack _cb, PasuType _pauseType,
                                            const std::string& _strNum);
    static void ShowGetCapsuleDialog(PerkEffectNameDef _typeName, EventCallBack _cb, PasuType _pauseType);
    static void ShowPresentCapsuleDialog(PerkEffectNameDef _typeName, EventCallBack _cb, PasuType _pauseType);
    static void ShowGetBatteryGeneratorDialog(EventCallBack _cb, PasuType _pauseType);
    static void ShowGetSkipVedeoPassDialog(EventCallBack _cb, PasuType _pauseType);

    // Keeps the dialog open across the close of the next item dialog (chained item dialogs); set
    // after the show, since every show clears it, as does the close that honours it.
    static void SetDontCloseFlag(bool _enable);
    // Closes the shown dialog with that result, without a sound; nothing while none is shown.
    static void Hide(bool _result);
    static bool IsShow();
    // The picture of that name at its native size; a name the icon database lacks draws a
    // placeholder (logged once).
    static void SetPicture(engine::Image& _image, const std::string& _icon);
    static DialogMenuController* instance() { return m_instance.get(); }

    DialogType dialogType() const { return m_dialogType; }
    static PasuType pauseType() { return m_pauseType; }
    // An item dialog waits for its "reset" animation before its close finishes.
    bool closing() const { return m_closing; }

    // Bound in the template.
    void OnOkButton();
    void OnCloseButon();
    // The reveal's notifications.
    void OnCompleteAnimation(const engine::TrackEntry& _entry);
    void OnAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);

    void _Show() override;
    // Also the back key's close, with false.
    void _Hide() override;
    void Awake() override;
    void Update() override;

private:
    enum class Layout { Text, Image, GuideImage, GuideText, ItemGet, Present };

    // The common set-up of every layout: the instance made when needed, the callback and pause
    // mode stored. Null (after answering false) when the dialog cannot be made.
    static DialogMenuController* Prepare(EventCallBack& _cb, PasuType _pauseType, bool _enableSubIcon);
    static DialogMenuController* Open(Layout _layout, EventCallBack _cb, PasuType _pauseType,
                                      bool _enableSubIcon);
    static void OpenItem(Layout _layout, EventCallBack _cb, PasuType _pauseType, const std::string& _icon,
                         const std::string& _text, const std::vector<std::string>& _args = {});
    void ApplyLayout(Layout _layout);
    void SetupReveal();
    void FinishClose();
    void SetButtonsLive(bool _live);
    void SetTextAlpha(float _alpha);
    // One unscaled step of a fade or delay timer; the progress reached (1 when idle).
    static float StepTimer(float& _timer);

    static inline engine::Ref<DialogMenuController> m_instance;
    static inline EventCallBack m_cb;
    static inline PasuType m_pauseType = PasuType::None;
    static inline bool m_flagResult = false;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        m_instance = {};
        m_cb = nullptr;
        m_pauseType = PasuType::None;
        m_flagResult = false;
    });

    DialogType m_dialogType = DialogType::Default;
    engine::Vector3 m_imageIconDefaultPos;
    float m_elaspeadIconFadeTime = -1;
    float m_elaspeadTextFadeTime = -1;
    float m_elaspeadIgnoreTime = -1;
    bool m_dontClose = false;
    bool m_showParticle = false;
    bool m_closing = false;
    // This dialog paused the game, so its close resumes it, also when a dialog that does not pause
    // replaced the one that did.
    bool m_holdsPause = false;
};

}  // namespace zuGame
