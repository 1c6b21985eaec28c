/*
 * Runs the one dialog window that its callers share: made from a template on first use, kept in
 * m_instance and refitted for each show. A show call goes through Open, which resets the shared
 * state, applies one row of the layout table, shows the window and hands back its parts to be
 * filled. Text layouts get their buttons at once or after a delay timer; item layouts wait for
 * events of the reveal animation, whose fades Update steps. A close ends in FinishClose, at once
 * or after the reveal's closing animation. The callback runs last there, so it may open the next
 * dialog.
 */
#include "ui/menus/DialogMenuController.h"

#include <algorithm>
#include <utility>

#include "data/GDCaptainModule.h"
#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuTextDatabaseManager.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

// Which parts each layout turns on; everything not on is off.
struct LayoutRow {
    // Kept as m_dialogType after the layout is applied; the opening sound, the closing animation
    // and the clean-up at the end all branch on it.
    DialogMenuController::DialogType type;
    bool defaultCanvas;
    bool imageCanvas;
    bool itemMainCanvas;
    bool itemSubCanvas;
    bool closeMark;
    // Whether OK works from the first frame. The item layouts have it off here and get it when
    // their text has faded in.
    bool okInput;
    // The background takes taps once the input delay has passed.
    bool delayTimer;
};

using DialogType = DialogMenuController::DialogType;
// Indexed by the numeric value of Layout in ApplyLayout, so the rows must stay in the order of
// that enum. A layout added to the enum needs its row at the same position.
constexpr LayoutRow kLayouts[] = {
    //                  default image  main   sub    close  ok     delay
    {DialogType::Default, true, false, false, false, true, true, true},    // text
    {DialogType::Default, false, true, false, false, true, true, true},    // text with image
    {DialogType::Default, false, true, false, false, false, true, false},  // guide image
    {DialogType::Default, true, false, false, false, false, true, false},  // guide text
    {DialogType::Get, false, false, true, true, true, false, false},       // item-get
    {DialogType::Get, false, false, true, true, true, false, false},       // present
};

// The item layouts differ in the header and in where the main text and the footer sit.
constexpr float kGetMainY = 30;
constexpr float kGetFooterY = 120;
// Item-get uses 30 and 120, present -15 and 100, so the main text differs by 45 and the footer by
// 20. Both are written on each item show, because the shared window keeps the values of the last
// one.
constexpr float kPresentMainY = -15;
constexpr float kPresentFooterY = 100;

// A missing canvas is ignored, and one already in the wanted state is left alone.
void SetCanvas(const engine::Ref<engine::Canvas>& _canvas, bool _enable) {
    if (engine::Canvas* canvas = _canvas.get(); canvas && canvas->enabled() != _enable)
        canvas->SetEnabled(_enable);
}

// The reveal is world art drawn over the window, not an item of the canvas: it is shown with the
// item layout's canvas, so no text or image dialog shows its glow.
void SetItemMainCanvas(const DialogMenuController::GetData& _data, bool _enable) {
    SetCanvas(_data.canvasMain, _enable);
    if (engine::SkeletonAnimation* reveal = _data.skeAnimation.get())
        zuSystem::zuGameObjectHelper::SafeSetActive(reveal->gameObject(), _enable);
}

bool CanvasOn(const engine::Ref<engine::Canvas>& _canvas) {
    const engine::Canvas* canvas = _canvas.get();
    return canvas && canvas->enabled();
}

// Changes the alpha only: the colour is read back first, so the label keeps its red, green and
// blue.
void SetAlpha(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, float _alpha) {
    zuSystem::zuGlyphTextPanel* label = _label.get();
    if (!label) return;
    engine::Color color = label->color();
    color.a = _alpha;
    label->SetColor(color);
}

// A picture with its placeholder caption, when it has one.
void SetPictureAlpha(const engine::Ref<engine::Image>& _picture, float _alpha) {
    engine::Image* picture = _picture.get();
    if (!picture) return;
    picture->color.a = _alpha;
    // The true argument asks for inactive children too, so a hidden caption has the right alpha if
    // it is activated later.
    for (zuSystem::zuGlyphTextPanel* caption :
         picture->gameObject()->GetComponentsInChildren<zuSystem::zuGlyphTextPanel>(true))
        SetAlpha(engine::Ref<zuSystem::zuGlyphTextPanel>(caption), _alpha);
}

void SetInput(const engine::Ref<zuSystem::zuButton2>& _button, bool _live) {
    if (zuSystem::zuButton2* button = _button.get()) button->SetInteractable(_live);
}

}  // namespace

// ---- Showing ----

DialogMenuController* DialogMenuController::Prepare(EventCallBack& _cb, PasuType _pauseType,
                                                    bool _enableSubIcon) {
    // The window is made on the first show. Later calls reuse it, so whatever the last dialog
    // changed has to be reset below or in ApplyLayout.
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        DialogMenuController* made = menu ? menu->GetComponent<DialogMenuController>() : nullptr;
        if (!made) {
            // The caller waits for an answer; without a dialog it gets the answer of a close.
            engine::Log::Error("DialogMenuController: no \"", kTemplateName,
                               "\" menu in this scene; answered as closed");
            // A menu was made but carries no controller; it is destroyed so that failed shows
            // don't pile up objects.
            if (menu) engine::Destroy(menu);
            // Runs before the show call returns, so a caller must be ready for its answer that
            // early.
            if (_cb) _cb(false);
            return nullptr;
        }
        m_instance = made;
    }
    DialogMenuController* dialog = m_instance.get();
    // There is one callback slot for the shared window; from here on a close answers the new
    // caller.
    m_cb = std::move(_cb);
    m_pauseType = _pauseType;
    // False is the starting answer, so a close that sets no result of its own counts as a refusal.
    m_flagResult = false;
    // A negative timer means stopped. ApplyLayout starts it again at 0 for the layouts with an
    // input delay.
    dialog->m_elaspeadIgnoreTime = -1;
    // A close waiting for its reveal's end is overtaken by the new dialog.
    dialog->m_closing = false;
    // Keeping open is asked for each dialog after it is shown; one left over from a replaced
    // dialog must not keep this one up.
    dialog->m_dontClose = false;
    // DialogHelper moves this picture for item icons; putting it back here keeps that move from
    // leaking into the next dialog.
    if (engine::Image* picture = dialog->m_imageData.imgMain.get()) {
        if (auto* rect = picture->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(dialog->m_imageIconDefaultPos.xy());
    }
    if (zuSystem::zuButton2* ok = dialog->m_btnOk.get()) {
        if (_enableSubIcon)
            ok->EnableSubIcon();
        else
            ok->DisableSubIcon();
    }
    return dialog;
}

// The order is fixed: Prepare clears the old state, ApplyLayout sets m_dialogType, and _Show picks
// its sound by that type. On null the callback has already been answered, so callers have nothing
// left to do but return empty data.
DialogMenuController* DialogMenuController::Open(Layout _layout, EventCallBack _cb, PasuType _pauseType,
                                                 bool _enableSubIcon) {
    DialogMenuController* dialog = Prepare(_cb, _pauseType, _enableSubIcon);
    if (!dialog) return nullptr;
    dialog->ApplyLayout(_layout);
    dialog->_Show();
    return dialog;
}

void DialogMenuController::ApplyLayout(Layout _layout) {
    // The row decides the canvases, the close mark and the first state of the buttons; the code
    // after it handles what the item layouts need besides.
    const LayoutRow& row = kLayouts[static_cast<int>(_layout)];
    m_dialogType = row.type;
    SetCanvas(m_defaultData.canvas, row.defaultCanvas);
    SetCanvas(m_imageData.canvas, row.imageCanvas);
    SetItemMainCanvas(m_getData, row.itemMainCanvas);
    SetCanvas(m_getData.canvasSub, row.itemSubCanvas);
    if (engine::Image* close = m_imgClose.get())
        zuSystem::zuGameObjectHelper::SafeSetActive(close->gameObject(), row.closeMark);
    // All input goes off first, since the reused window may still have live buttons. OK then
    // follows the row, and the others wait for SetButtonsLive; on the guide layouts that call does
    // not come, so OK stays the only live button.
    SetInput(m_btnBg, false);
    SetInput(m_btnClose, false);
    SetInput(m_btnPanel, false);
    SetInput(m_btnOk, row.okInput);
    if (row.delayTimer) m_elaspeadIgnoreTime = 0;
    if (row.type != DialogType::Get) {
        // A text dialog over a reveal still playing: the reveal's events must not make its
        // backdrop live before its delay, and its close mark shows in full.
        if (engine::SkeletonAnimation* reveal = m_getData.skeAnimation.get()) reveal->state().ClearTracks();
        SetPictureAlpha(m_imgClose, 1);
        // Fades left over from an item dialog are stopped as well. A text fade running on would
        // end in SetButtonsLive(true) and wake the background of a guide layout.
        m_elaspeadIconFadeTime = -1;
        m_elaspeadTextFadeTime = -1;
        return;
    }
    const bool present = _layout == Layout::Present;
    // The header belongs to the present layout; the item-get layout hides it again.
    if (zuSystem::zuGlyphTextPanel* header = m_getData.tlHeader.get()) header->SetEnable(present);
    // Only y is set; x stays as the template has it.
    if (engine::RectTransform* main = m_getData.rtfMain.get())
        main->SetAnchoredPosition({main->anchoredPosition().x, present ? kPresentMainY : kGetMainY});
    if (engine::RectTransform* footer = m_getData.rtfFooter.get())
        footer->SetAnchoredPosition({footer->anchoredPosition().x, present ? kPresentFooterY : kGetFooterY});
    SetupReveal();
}

// Puts the item layout at its start: picture, texts and close mark invisible, OK dead, both fades
// stopped. Nothing here starts a fade; that is left to the icon and text events of the animation,
// so a reveal without the text event would not wake the buttons.
void DialogMenuController::SetupReveal() {
    if (engine::SkeletonAnimation* reveal = m_getData.skeAnimation.get()) {
        reveal->state().SetAnimation(0, kAnimIn, false);
        // Queued behind the opening animation on the same track, so it takes over and repeats
        // until the dialog closes.
        reveal->state().AddAnimation(0, kAnimLoop, true, 0);
    }
    SetPictureAlpha(m_getData.imgMain, 0);
    SetTextAlpha(0);
    SetInput(m_btnOk, false);
    m_elaspeadIconFadeTime = -1;
    m_elaspeadTextFadeTime = -1;
}

// The data is returned by value, but its references point at the live window, so the caller fills
// the dialog through them after it is shown. Without a dialog they are empty, and callers must
// test them.
DialogMenuController::DefaultData DialogMenuController::ShowDefaultDialog(EventCallBack _cb,
                                                                          PasuType _pauseType,
                                                                          bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::Text, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_defaultData : DefaultData{};
}

DialogMenuController::ImageData DialogMenuController::ShowImageDialog(EventCallBack _cb, PasuType _pauseType,
                                                                      bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::Image, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_imageData : ImageData{};
}

DialogMenuController::ImageData DialogMenuController::ShowGuideImageDialog(EventCallBack _cb,
                                                                           PasuType _pauseType,
                                                                           bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::GuideImage, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_imageData : ImageData{};
}

DialogMenuController::DefaultData DialogMenuController::ShowGuideDialog(EventCallBack _cb,
                                                                        PasuType _pauseType,
                                                                        bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::GuideText, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_defaultData : DefaultData{};
}

DialogMenuController::GetData DialogMenuController::ShowGetDialog(EventCallBack _cb, PasuType _pauseType,
                                                                  bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::ItemGet, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_getData : GetData{};
}

DialogMenuController::GetData DialogMenuController::ShowPresentDialog(EventCallBack _cb, PasuType _pauseType,
                                                                      bool _enableSubIcon) {
    DialogMenuController* dialog = Open(Layout::Present, std::move(_cb), _pauseType, _enableSubIcon);
    return dialog ? dialog->m_getData : GetData{};
}

// ---- Item kinds ----

void DialogMenuController::OpenItem(Layout _layout, EventCallBack _cb, PasuType _pauseType,
                                    const std::string& _icon, const std::string& _text,
                                    const std::vector<std::string>& _args) {
    // The sub icon is off for all item dialogs. Picture and text are filled after opening, while
    // their alpha is still 0, so the change isn't seen.
    DialogMenuController* dialog = Open(_layout, std::move(_cb), _pauseType, false);
    if (!dialog) return;
    if (engine::Image* picture = dialog->m_getData.imgMain.get()) SetPicture(*picture, _icon);
    if (zuSystem::zuGlyphTextPanel* text = dialog->m_getData.tlMain.get()) text->SetLabel(_text, _args);
}

namespace {

// Null when either the table or the row is missing; callers use empty strings then and still open
// the dialog, so the callback gets its answer.
const GDCaptainModule::Data* ModuleRow(CaptainModuleNameDef _typeName) {
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    return table ? table->GetData(_typeName) : nullptr;
}

const GDPerk::Data* PerkRow(PerkEffectNameDef _typeName) {
    const GDPerk* table = GamedataManager::GDPerk();
    return table ? table->GetData(_typeName) : nullptr;
}

}  // namespace

void DialogMenuController::ShowGetModuleDialog(CaptainModuleNameDef _typeName, int _level, EventCallBack _cb,
                                               PasuType _pauseType) {
    // The module's name is looked up first and becomes the first value of the level text, with the
    // level as the second.
    const GDCaptainModule::Data* row = ModuleRow(_typeName);
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, row ? row->iconLargeName : std::string(),
             "TL_LEVEL_VALUE_002",
             {row ? zuSystem::zuTextDatabaseManager::GetText(row->nameTextLabel) : std::string(),
              std::to_string(_level)});
}

void DialogMenuController::ShowPresentModuleDialog(CaptainModuleNameDef _typeName, int _level,
                                                   EventCallBack _cb, PasuType _pauseType) {
    const GDCaptainModule::Data* row = ModuleRow(_typeName);
    OpenItem(Layout::Present, std::move(_cb), _pauseType, row ? row->iconLargeName : std::string(),
             "TL_LEVEL_VALUE_002",
             {row ? zuSystem::zuTextDatabaseManager::GetText(row->nameTextLabel) : std::string(),
              std::to_string(_level)});
}

void DialogMenuController::ShowGetMineralDialog(EventCallBack _cb, PasuType _pauseType,
                                                const std::string& _strNum) {
    // The amount arrives as display text and is used for both the choice of key and the value, so
    // the wording fits the number shown.
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_mineral_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_MINERAL_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowPresentMineralDialog(EventCallBack _cb, PasuType _pauseType,
                                                    const std::string& _strNum) {
    OpenItem(Layout::Present, std::move(_cb), _pauseType, "img_icon_mineral_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_MINERAL_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowGetBatteryDialog(EventCallBack _cb, PasuType _pauseType,
                                                const std::string& _strNum) {
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_battery_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_BATTERY_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowPresentBatteryDialog(EventCallBack _cb, PasuType _pauseType,
                                                    const std::string& _strNum) {
    OpenItem(Layout::Present, std::move(_cb), _pauseType, "img_icon_battery_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_BATTERY_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowGetMemoryDialog(EventCallBack _cb, PasuType _pauseType,
                                               const std::string& _strNum) {
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_bonds_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_MEMORY_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowPresentMemoryDialog(EventCallBack _cb, PasuType _pauseType,
                                                   const std::string& _strNum) {
    OpenItem(Layout::Present, std::move(_cb), _pauseType, "img_icon_bonds_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_MEMORY_GET_NUM", _strNum), {_strNum});
}

void DialogMenuController::ShowGetSkillPointDialog(EventCallBack _cb, PasuType _pauseType,
                                                   const std::string& _strNum) {
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_skillpoint_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_SKILL_POINT_GET_NUM", _strNum),
             {_strNum});
}

void DialogMenuController::ShowPresentSkillPointDialog(EventCallBack _cb, PasuType _pauseType,
                                                       const std::string& _strNum) {
    OpenItem(Layout::Present, std::move(_cb), _pauseType, "img_icon_skillpoint_l",
             zuSystem::zuTextDatabaseManager::CountLabel("TL_COMMON_SKILL_POINT_GET_NUM", _strNum),
             {_strNum});
}

void DialogMenuController::ShowGetCapsuleDialog(PerkEffectNameDef _typeName, EventCallBack _cb,
                                                PasuType _pauseType) {
    // The perk row gives both the icon and the text key. The text takes no values, so the argument
    // list keeps its default.
    const GDPerk::Data* row = PerkRow(_typeName);
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, row ? row->icon : std::string(),
             row ? row->textLabel : std::string());
}

void DialogMenuController::ShowPresentCapsuleDialog(PerkEffectNameDef _typeName, EventCallBack _cb,
                                                    PasuType _pauseType) {
    const GDPerk::Data* row = PerkRow(_typeName);
    OpenItem(Layout::Present, std::move(_cb), _pauseType, row ? row->icon : std::string(),
             row ? row->textLabel : std::string());
}

void DialogMenuController::ShowGetBatteryGeneratorDialog(EventCallBack _cb, PasuType _pauseType) {
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_bmaker_l",
             "TL_COMMON_GENERATE_BATTERY_ITEM");
}

void DialogMenuController::ShowGetSkipVedeoPassDialog(EventCallBack _cb, PasuType _pauseType) {
    OpenItem(Layout::ItemGet, std::move(_cb), _pauseType, "img_icon_skippass_l",
             "TL_SHOP_MENU_VIP_SKIP_REWARD_VIDEO");
}

// ---- Other operations ----

void DialogMenuController::SetPicture(engine::Image& _image, const std::string& _icon) {
    _image.sprite = kit::Icons::Get(_icon);
    // Has to follow the sprite change, as the size is taken from the new sprite.
    _image.SetNativeSize();
    // Placeholder pictures say what they stand for.
    for (engine::Transform* child : _image.transform()->children()) {
        engine::GameObject* caption = child->gameObject();
        // Only direct children with the caption's name are touched; the caption shows for
        // placeholder sprites and is hidden again when a finished picture takes the place.
        if (caption->name() != kit::Layout::kIconCaption) continue;
        zuSystem::zuGameObjectHelper::SafeSetActive(caption, _image.sprite->placeholder());
        if (auto* label = caption->GetComponent<zuSystem::zuGlyphTextPanel>())
            label->SetLabel(kit::Icons::Caption(_icon));
    }
}

// Call it after the show call, because Prepare clears the flag. It counts for one close of an item
// dialog; text dialogs close regardless.
void DialogMenuController::SetDontCloseFlag(bool _enable) {
    if (DialogMenuController* dialog = m_instance.get()) dialog->m_dontClose = _enable;
}

void DialogMenuController::Hide(bool _result) {
    if (!IsShow()) return;
    // Set before _Hide, which may run FinishClose and the callback at once. The buttons below keep
    // the same order.
    m_flagResult = _result;
    m_instance->_Hide();
}

bool DialogMenuController::IsShow() {
    const DialogMenuController* dialog = m_instance.get();
    return dialog && dialog->isShow();
}

void DialogMenuController::OnOkButton() {
    SoundManager::Play(SoundDataID::OkDialogMenuSE);
    m_flagResult = true;
    _Hide();
}

void DialogMenuController::OnCloseButon() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    m_flagResult = false;
    _Hide();
}

// ---- Opening and closing ----

void DialogMenuController::_Show() {
    // Depends on m_dialogType, so the layout must have been applied before.
    SoundManager::Play(m_dialogType == DialogType::Get ? SoundDataID::GetItemJingle
                                                       : SoundDataID::OpenDialogMenuSE);
    if (m_pauseType == PasuType::QuickPause)
        GamePause::QuickPauseGame(true);
    else if (m_pauseType == PasuType::Pause)
        GamePause::PauseGame(true);
    // Remembers that a pause must be given back at close. With PasuType::None the flag is left as
    // it is, so a pause taken by a dialog that this one replaces is still released.
    if (m_pauseType != PasuType::None) m_holdsPause = true;
    zuMenuControllerBase::_Show();
}

void DialogMenuController::_Hide() {
    // The flag is set when the icon event starts the particles, so they are stopped only if this
    // reveal got that far.
    if (m_showParticle) {
        if (engine::ParticleSystem* particle = m_getData.particle.get()) particle->Stop();
        m_showParticle = false;
    }
    // Closing every menu (the ending) does not wait for the reveal.
    const bool animate = m_dialogType == DialogType::Get && CanvasOn(m_getData.canvasSub) && !isAllClosing();
    engine::SkeletonAnimation* reveal = m_getData.skeAnimation.get();
    if (animate && reveal) {
        // A second close while "reset" plays (a tap, the back key) has nothing to add.
        if (m_closing) return;
        // The window stays visible while the closing animation plays; its buttons must not take
        // taps in that time.
        SetButtonsLive(false);
        // If the animation can't be started, no completion would come, so the code falls through
        // and closes at once.
        if (reveal->state().SetAnimation(0, kAnimReset, false)) {
            m_closing = true;
            return;
        }
    }
    // Reached directly by text dialogs, by item dialogs without a reveal, and when all menus are
    // closing.
    FinishClose();
}

void DialogMenuController::OnCompleteAnimation(const engine::TrackEntry& _entry) {
    // The opening and looping animations report their completion here too, so the name is checked.
    // m_closing is false when a new dialog has overtaken the close, and that dialog must not be
    // finished by the old animation.
    if (_entry.name() != kAnimReset || !m_closing) return;
    FinishClose();
}

void DialogMenuController::FinishClose() {
    m_closing = false;
    // Emptied before the call, so the answer is given once and a dialog opened by the callback can
    // store its own callback in the slot.
    EventCallBack cb = std::exchange(m_cb, nullptr);
    const bool result = m_flagResult;
    if (m_dialogType == DialogType::Get && m_dontClose) {
        // Chained item dialogs: the dialog stays up (and the game paused) for the next one.
        m_dontClose = false;
        // The base class's _Hide is skipped on this path, so the dialog takes itself off the list
        // of drawn menus here.
        auto it = std::find(m_drawMenuList.begin(), m_drawMenuList.end(),
                            engine::Ref<zuSystem::zuMenuControllerBase>(this));
        if (it != m_drawMenuList.end()) m_drawMenuList.erase(it);
    } else {
        // Resumes only if a dialog took a pause, and clears the flag in the same step. A chain of
        // item dialogs keeps the flag set until the last one really closes.
        if (std::exchange(m_holdsPause, false)) GamePause::ResumeGame();
        if (m_dialogType == DialogType::Default) {
            SetCanvas(m_defaultData.canvas, false);
            SetCanvas(m_imageData.canvas, false);
            SetItemMainCanvas(m_getData, false);
        } else {
            // Turning this canvas off also makes the test in _Hide fail until the next item
            // dialog.
            SetCanvas(m_getData.canvasSub, false);
        }
        zuMenuControllerBase::_Hide();
    }
    // Comes last because the callback may show another dialog in the same window; any clean-up
    // after it would hit the new dialog.
    if (cb) cb(result);
}

// ---- Life cycle and frames ----

void DialogMenuController::Awake() {
    // The template may have canvases switched on; all start off, and ApplyLayout turns on those of
    // the first layout.
    SetCanvas(m_defaultData.canvas, false);
    SetCanvas(m_imageData.canvas, false);
    SetItemMainCanvas(m_getData, false);
    SetCanvas(m_getData.canvasSub, false);
    // The template's own position is stored here, before any dialog moves the picture, and Prepare
    // returns to it on each show.
    if (engine::Image* picture = m_imageData.imgMain.get()) {
        if (auto* rect = picture->gameObject()->GetComponent<engine::RectTransform>())
            m_imageIconDefaultPos = {rect->anchoredPosition().x, rect->anchoredPosition().y, 0};
    }
    // Subscribed here rather than before the first frame: a dialog made and shown inside a frame's
    // steps must not miss its reveal's first events.
    if (engine::SkeletonAnimation* reveal = m_getData.skeAnimation.get()) {
        // The dialog can pause the game, so the reveal and its particles run on unscaled time and
        // don't depend on the game's time scale.
        reveal->SetUnscaledTime(true);
        reveal->state().completions().Add<&DialogMenuController::OnCompleteAnimation>(this);
        reveal->state().events().Add<&DialogMenuController::OnAnimationEvent>(this);
    }
    if (engine::ParticleSystem* particle = m_getData.particle.get()) particle->SetUnscaledTime(true);
}

void DialogMenuController::OnAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    // The animation sets the timing: its events start the two fades by setting their timers from
    // -1 to 0, and Update does the rest.
    if (_event.name == kEventIconAppear) {
        m_elaspeadIconFadeTime = 0;
        if (engine::ParticleSystem* particle = m_getData.particle.get()) particle->Play();
        m_showParticle = true;
    } else if (_event.name == kEventTextAppear) {
        m_elaspeadTextFadeTime = 0;
    }
}

// Advances one timer and returns its progress from 0 to 1. At half of kFadeTime it returns 0.5; in
// the frame that reaches kFadeTime it returns exactly 1 and sets the timer back to -1. Unscaled
// time keeps it independent of the game's time scale.
float DialogMenuController::StepTimer(float& _timer) {
    if (_timer < 0) return 1;
    _timer += engine::Time::unscaledDeltaTime();
    const float progress = std::min(1.0f, _timer / kFadeTime);
    if (progress >= 1) _timer = -1;
    return progress;
}

void DialogMenuController::Update() {
    zuMenuControllerBase::Update();
    // The particles of the reveal step themselves on unscaled time (set on creation).
    if (m_elaspeadIconFadeTime >= 0) {
        const float p = StepTimer(m_elaspeadIconFadeTime);
        // The curve starts slowly: with a fourth-power ease, half the time gives an alpha of about
        // 0.06, and the picture reaches 1 in the last step.
        SetPictureAlpha(m_getData.imgMain,
                        zuSystem::zuEaseUtility::Ease(0, 1, p, zuSystem::EaseType::easeInQuart));
    }
    if (m_elaspeadTextFadeTime >= 0) {
        const float p = StepTimer(m_elaspeadTextFadeTime);
        SetTextAlpha(zuSystem::zuEaseUtility::Ease(0, 1, p, zuSystem::EaseType::easeInQuart));
        // An item dialog can be answered only once its text is fully visible.
        if (p >= 1) SetButtonsLive(true);
    }
    // The test for a running timer must come first. A stopped timer makes StepTimer return 1,
    // which would wake the buttons in every frame, on guide layouts and during a reveal as well.
    if (m_elaspeadIgnoreTime >= 0 && StepTimer(m_elaspeadIgnoreTime) >= 1) SetButtonsLive(true);
}

void DialogMenuController::SetButtonsLive(bool _live) {
    SetInput(m_btnBg, _live);
    SetInput(m_btnClose, _live);
    // The panel button goes live for item layouts only; on text layouts it stays off whatever
    // _live says.
    SetInput(m_btnPanel, _live && m_dialogType == DialogType::Get);
    SetInput(m_btnOk, _live);
}

void DialogMenuController::SetTextAlpha(float _alpha) {
    SetAlpha(m_getData.tlMain, _alpha);
    SetAlpha(m_getData.tlFotter, _alpha);
    // The close mark fades with the texts, so it appears as the buttons are about to go live.
    SetPictureAlpha(m_imgClose, _alpha);
}

}  // namespace zuGame
