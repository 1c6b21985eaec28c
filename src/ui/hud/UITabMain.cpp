/*
 * Keeps the shared parts of the panel in step with the page that zuTab has selected. The opening
 * and switching hooks switch the old page's footer button and canvas off before ShowTab() sets up
 * the new page, its counter and its multiplier; closing switches the button off at once and the
 * canvas in OnHide(). Awake() registers for the wallet and module events and OnDestroy() removes
 * the listeners. m_selectedID steers most of this: it picks the multiplier index, decides whether
 * a change touches the counter and names the page that receives the event.
 */
#include "ui/hud/UITabMain.h"

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/guide/RecordMenuController.h"
#include "ui/hud/BarSlots.h"
#include "ui/menus/MissionMenuController.h"

namespace zuGame {
namespace {

constexpr zuSystem::EventTime kImmediate = zuSystem::EventTime::Immediate;

void SetCanvas(const engine::Ref<engine::Canvas>& canvas, bool enabled) {
    if (engine::Canvas* c = canvas.get()) c->SetEnabled(enabled);
}

}  // namespace

// Level counts for the captain and crew pages, with their button texts. Built at the first call
// and shared afterwards, so the returned reference stays valid.
const std::vector<UITabMain::LevelNums>& UITabMain::s_defaultLevelNums() {
    static const std::vector<LevelNums> kList = {{1, "<size=30>x</size>1"},
                                                 {10, "<size=30>x</size>10"},
                                                 {100, "<size=30>x</size>100"},
                                                 {1000, "<size=30>x</size>1K"}};
    return kList;
}

const std::vector<UITabMain::LevelNums>& UITabMain::s_shortLevelNums() {
    static const std::vector<LevelNums> kList = {
        {1, "<size=30>x</size>1"}, {5, "<size=30>x</size>5"}, {10, "<size=30>x</size>10"}};
    return kList;
}

// The module page falls to the short list too, though ShowTab() hides the multiplier there.
const std::vector<UITabMain::LevelNums>& UITabMain::ListOf(int _id) {
    return _id == TAB_CAPTAIN || _id == TAB_CREW ? s_defaultLevelNums() : s_shortLevelNums();
}

// The stored number is an index into the page's list, not a level count: index 2 means 100 for the
// crew and 10 for the capsule page. An id outside the five pages gives 1.
int UITabMain::GetLevelNums(TabID _id) {
    if (_id < 0 || _id >= TAB_MAX) return 1;
    const std::vector<LevelNums>& list = ListOf(_id);
    const int index = m_levenNumIndexs[static_cast<std::size_t>(_id)];
    return list[static_cast<std::size_t>(index) % list.size()].level;
}

// Page canvases and the raycaster start off and are switched on when a page opens. The indexes are
// static, so zeroing them here resets what GetLevelNums() returns everywhere.
void UITabMain::Awake() {
    zuTab::Awake();
    for (const auto* canvas : {&m_canvasCaptain, &m_canvasRewardCrew, &m_canvasRewardModule,
                               &m_canvasRewardHyperCore, &m_canvasRewardCapsule, &m_canvasLevelupNum})
        SetCanvas(*canvas, false);
    m_levenNumIndexs.fill(0);
    Listen(true);
    m_raycastMain = GetComponent<engine::CanvasRaycaster>();
    if (engine::CanvasRaycaster* raycaster = m_raycastMain.get()) raycaster->SetEnabled(false);
    // Badge off matches m_isAttentionMission, which starts false; Update() touches the badge only
    // on a change and would not correct a mismatch.
    if (zuSystem::zuButton2* mission = m_btnMission.get()) mission->DisableNew();
}

void UITabMain::OnDestroy() {
    Listen(false);
}

// Adding and removing go through the same callbacks bound to this panel, so an event listed here
// is covered by both Awake() and OnDestroy().
void UITabMain::Listen(bool _on) {
    GameEvents::mineralChangedEvent.SetListener(
        GameEvents::MineralChangedEvent::Callback::Of<&UITabMain::OnMineralChanged>(this), kImmediate, _on);
    GameEvents::batteryChangedEvent.SetListener(
        GameEvents::BatteryChangedEvent::Callback::Of<&UITabMain::OnBatteryChanged>(this), kImmediate, _on);
    GameEvents::circuitChangedEvent.SetListener(
        GameEvents::CircuitChangedEvent::Callback::Of<&UITabMain::OnCircuitChanged>(this), kImmediate, _on);
    GameEvents::addModuleEvnet.SetListener(
        GameEvents::AddModuleEvnet::Callback::Of<&UITabMain::OnAddModule>(this), kImmediate, _on);
    GameEvents::sellModuleEvnet.SetListener(
        GameEvents::SellModuleEvnet::Callback::Of<&UITabMain::OnSellModule>(this), kImmediate, _on);
}

void UITabMain::Update() {
    zuTab::Update();
    const bool attention = GRAchievement::hasCompleteMission();
    if (attention == m_isAttentionMission) return;
    m_isAttentionMission = attention;
    if (zuSystem::zuButton2* mission = m_btnMission.get())
        attention ? mission->EnableNew() : mission->DisableNew();
}

// ---- Opening, switching and closing ----

void UITabMain::OnShowing(int _id, bool _immediate) {
    if (engine::CanvasRaycaster* raycaster = m_raycastMain.get()) raycaster->SetEnabled(true);
    SoundManager::Play(_immediate ? SoundDataID::ChangeTabMenuSE : SoundDataID::OpenTabMenuSE);
    zuTab::OnShowing(_id, _immediate);
    // Old before new: if both ids name the same page, the other order would leave it switched off.
    // With no previous page the id INVALID finds neither button nor canvas.
    OffFooterButton(m_prevSelectedID);
    HideTab(m_prevSelectedID);
    ShowTab(_id);
}

void UITabMain::OnShowOver(int _id) {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    zuTab::OnShowOver(_id);
    OffFooterButton(m_prevSelectedID);
    HideTab(m_prevSelectedID);
    ShowTab(m_selectedID);
}

// The page's canvas stays enabled here, so the page remains visible while it slides away; OnHide()
// switches it off.
void UITabMain::OnHiding(int _id) {
    SoundManager::Play(SoundDataID::CloseTabMenuSE);
    OffFooterButton(_id);
    zuTab::OnHiding(_id);
}

void UITabMain::OnImmediateHiding(int _id) {
    OffFooterButton(_id);
    zuTab::OnImmediateHiding(_id);
}

// The canvas is switched off before the base call, so it does not matter what that call does to
// m_selectedID.
void UITabMain::OnHide() {
    HideTab(m_selectedID);
    zuTab::OnHide();
    if (engine::CanvasRaycaster* raycaster = m_raycastMain.get()) raycaster->SetEnabled(false);
}

// ---- What each page shows on the panel ----

zuSystem::zuButton2* UITabMain::FooterButton(int _id) const {
    switch (_id) {
        case TAB_CAPTAIN:
            return m_btnFooterCaptain.get();
        case TAB_CREW:
            return m_btnFooterCrew.get();
        case TAB_MODULE:
            return m_btnFooterModule.get();
        case TAB_HYPER_CORE:
            return m_btnFooterHyperCore.get();
        case TAB_CAPSULE:
            return m_btnFooterCapsule.get();
        default:
            return nullptr;
    }
}

// Null for INVALID, for an unknown id and for a canvas not set in the editor; callers test for it.
engine::Canvas* UITabMain::PageCanvas(int _id) const {
    switch (_id) {
        case TAB_CAPTAIN:
            return m_canvasCaptain.get();
        case TAB_CREW:
            return m_canvasRewardCrew.get();
        case TAB_MODULE:
            return m_canvasRewardModule.get();
        case TAB_HYPER_CORE:
            return m_canvasRewardHyperCore.get();
        case TAB_CAPSULE:
            return m_canvasRewardCapsule.get();
        default:
            return nullptr;
    }
}

void UITabMain::OffFooterButton(int _id) {
    if (zuSystem::zuButton2* button = FooterButton(_id)) button->Off();
}

// Sets up everything around the page that has just opened. Captain and crew share the mineral
// counter; the module page shows owned modules against their maximum and has no multiplier.
void UITabMain::ShowTab(int _id) {
    if (_id < 0 || _id >= TAB_MAX) return;
    if (zuSystem::zuButton2* button = FooterButton(_id)) button->On();
    if (engine::Canvas* canvas = PageCanvas(_id)) canvas->SetEnabled(true);
    switch (_id) {
        case TAB_CAPTAIN:
        case TAB_CREW:
            ShowCounter(m_spriteMineral, GRInventory::strMineral());
            break;
        case TAB_MODULE:
            // The loupe starts off whenever the module page is shown, whatever it was when the
            // page was left.
            m_onLoupeFlag = false;
            BarSlots::SetIcon(m_iconLoupe.get(), m_offLoupe);
            ShowModuleProgress();
            break;
        case TAB_HYPER_CORE:
            ShowCounter(m_spriteCircuit, GRInventory::strCircuit());
            break;
        case TAB_CAPSULE:
            ShowCounter(m_spriteBattery, GRInventory::strBattery());
            break;
        default:
            break;
    }
    const bool multiplier = _id != TAB_MODULE;
    SetCanvas(m_canvasLevelupNum, multiplier);
    if (multiplier) UpdateLevelupNumText(ListOf(_id), false);
}

void UITabMain::HideTab(int _id) {
    if (engine::Canvas* canvas = PageCanvas(_id)) canvas->SetEnabled(false);
}

void UITabMain::ShowCounter(const std::shared_ptr<engine::Sprite>& _icon, const std::string& _text) {
    BarSlots::SetIcon(m_iconItem.get(), _icon);
    if (zuSystem::zuGlyphTextPanel* amount = m_tlItemNum.get()) amount->SetLabel(_text);
}

void UITabMain::ShowModuleProgress() {
    const GDCommon* common = GamedataManager::GDCommon();
    BarSlots::SetIcon(m_iconItem.get(), m_spriteModule);
    if (zuSystem::zuGlyphTextPanel* amount = m_tlItemNum.get())
        amount->SetLabel("TL_MENU_COMMON_PROGRESS", {std::to_string(GRCaptainModule::GetAllModuleNum()),
                                                     common ? common->strCaptainModuleMaxNum() : ""});
}

// The list comes from the caller but the index from m_selectedID, so both must mean the same page.
// Without _force an unchanged text is not set again.
void UITabMain::UpdateLevelupNumText(const std::vector<LevelNums>& _list, bool _force) {
    zuSystem::zuGlyphTextPanel* label = m_tlLevelsNum.get();
    if (!label || m_selectedID < 0 || m_selectedID >= TAB_MAX) return;
    const int index = m_levenNumIndexs[static_cast<std::size_t>(m_selectedID)];
    const std::string& text = _list[static_cast<std::size_t>(index) % _list.size()].text;
    if (!_force && label->label() == text) return;
    label->SetLabel(text);
}

// ---- Controls ----

void UITabMain::OnLevelNumButton() {
    SoundManager::Play(SoundDataID::TapSE);
    if (m_selectedID < 0 || m_selectedID >= TAB_MAX) return;
    const std::vector<LevelNums>& list = ListOf(m_selectedID);
    // A reference, so the step is stored for the page: on the crew page index 3 becomes (3 + 1) %
    // 4 = 0, from x1K back to x1.
    int& index = m_levenNumIndexs[static_cast<std::size_t>(m_selectedID)];
    index = (index + 1) % static_cast<int>(list.size());
    UpdateLevelupNumText(list, true);
    // Sent after the index is stored, because the captain page answers by reading GetLevelNums().
    SendToOpenPage(ON_CHANGED_LEVEL_NUMS);
}

void UITabMain::OnModuleLoupeButton() {
    SoundManager::Play(SoundDataID::TapSE);
    if (m_selectedID == INVALID) return;
    m_onLoupeFlag = !m_onLoupeFlag;
    BarSlots::SetIcon(m_iconLoupe.get(), m_onLoupeFlag ? m_onLoupe : m_offLoupe);
    SendToOpenPage(ON_MODULE_LOUPE_BUTTON);
}

void UITabMain::OnMissionButton() {
    MissionMenuController::Show();
}

void UITabMain::OnRecordButton() {
    RecordMenuController::Show();
}

void UITabMain::OnCloseTab() {
    // A close already under way is not started again (nor heard twice).
    if (m_selectedID == INVALID || m_state == STATE::HIDING) return;
    OnHiding(m_selectedID);
}

void UITabMain::OnImmediateHiding() {
    if (m_selectedID == INVALID) return;
    OnImmediateHiding(m_selectedID);
}

// ---- The game's events, passed to the open page ----

void UITabMain::SendToOpenPage(EventID _event) {
    if (zuSystem::zuTabParts* page = Page(m_selectedID)) page->OnEvent(_event);
}

// The counter is touched on the pages that show minerals, but the open page gets the event in
// either case. The argument is unused: the text comes from GRInventory.
void UITabMain::OnMineralChanged(double) {
    if (m_selectedID == INVALID) return;
    if (m_selectedID == TAB_CAPTAIN || m_selectedID == TAB_CREW)
        if (zuSystem::zuGlyphTextPanel* amount = m_tlItemNum.get())
            amount->SetLabel(GRInventory::strMineral());
    SendToOpenPage(ON_CHANGED_MINERAL);
}

void UITabMain::OnBatteryChanged(double) {
    if (m_selectedID == INVALID) return;
    if (m_selectedID == TAB_CAPSULE)
        if (zuSystem::zuGlyphTextPanel* amount = m_tlItemNum.get())
            amount->SetLabel(GRInventory::strBattery());
    SendToOpenPage(ON_CHANGED_BATTERY);
}

// Circuits appear on the hyper core page's counter alone, so other selections, INVALID included,
// change nothing.
void UITabMain::OnCircuitChanged(double) {
    if (m_selectedID == TAB_HYPER_CORE)
        if (zuSystem::zuGlyphTextPanel* amount = m_tlItemNum.get())
            amount->SetLabel(GRInventory::strCircuit());
}

// Recounts through ShowModuleProgress() rather than adding one to the shown number.
void UITabMain::OnAddModule(CaptainModuleAccessor) {
    if (m_selectedID == INVALID) return;
    if (m_selectedID == TAB_MODULE) ShowModuleProgress();
    SendToOpenPage(ON_ADD_MODULE);
}

void UITabMain::OnSellModule(CaptainModuleAccessor) {
    if (m_selectedID == INVALID) return;
    if (m_selectedID == TAB_MODULE) ShowModuleProgress();
    SendToOpenPage(ON_SELL_MODULE);
}

}  // namespace zuGame
