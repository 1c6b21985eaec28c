/*
 * Turns each kind of notice, reward offer and tutorial card into one call on DialogMenuController.
 * The public functions hold only the choices: text key, values, picture and pause mode. The local
 * helpers Text, Image and Guide do the work in a fixed order: open the dialog first, then fill the
 * label and picture that the show call hands back. Opening puts the picture back in its default
 * place, so filling must come second. When no dialog could be made, the handed-back references are
 * empty, the filling steps do nothing, and a callback has already been answered with false.
 */
#include "ui/menus/DialogHelper.h"

#include <utility>
#include <vector>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/gValue.h"
#include "framework/zuTextDatabaseManager.h"

namespace zuGame {
namespace {

using PasuType = DialogMenuController::PasuType;
using zuSystem::zuTextDatabaseManager;

// Template leaves the picture where Prepare put it; ItemIcon moves it to m_imageItemIconPos.
enum class Picture { Template, ItemIcon };

void SetText(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _key,
             const std::vector<std::string>& _args = {}) {
    // The reference is empty when the show call made no dialog, and the text is then dropped.
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_key, _args);
}

void Text(DialogHelper::EventCallBack _cb, PasuType _pauseType, const std::string& _key,
          const std::vector<std::string>& _args = {}) {
    // The last argument of the show call keeps the OK button's sub icon off. The label can be
    // filled after the show call because the returned data refers to the live window.
    SetText(DialogMenuController::ShowDefaultDialog(std::move(_cb), _pauseType, false).tlMain, _key, _args);
}

// Must run after the show call: Prepare resets the picture's position on each show, which would
// undo the move made here. The same reset clears the move again for the next dialog.
void SetPicture(const DialogMenuController::ImageData& _data, const std::string& _icon, Picture _place) {
    engine::Image* image = _data.imgMain.get();
    if (!image) return;
    if (_place == Picture::ItemIcon) {
        if (auto* rect = image->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(DialogHelper::m_imageItemIconPos.xy());
    }
    DialogMenuController::SetPicture(*image, _icon);
}

// _subIcon concerns the OK button only; the main picture depends on _icon and _place alone.
void Image(DialogHelper::EventCallBack _cb, PasuType _pauseType, bool _subIcon, const std::string& _icon,
           Picture _place, const std::string& _key, const std::vector<std::string>& _args = {}) {
    const DialogMenuController::ImageData data =
        DialogMenuController::ShowImageDialog(std::move(_cb), _pauseType, _subIcon);
    SetPicture(data, _icon, _place);
    SetText(data.tlMain, _key, _args);
}

// In this layout only the OK button takes input: there is no close mark, and no delay timer runs
// that would wake the background.
void Guide(DialogHelper::EventCallBack _cb, const std::string& _icon, const std::string& _key,
           const std::vector<std::string>& _args = {}) {
    const DialogMenuController::ImageData data =
        DialogMenuController::ShowGuideImageDialog(std::move(_cb), PasuType::Pause, false);
    SetPicture(data, _icon, Picture::Template);
    SetText(data.tlMain, _key, _args);
}

// Takes a pointer to a getter of GDCommon, so the null test on the table is written once. Without
// the table the amount is an empty string and the dialog still opens. The result is a copy, not a
// reference into the table.
std::string Common(const std::string& (GDCommon::*_field)() const) {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? (common->*_field)() : std::string();
}

}  // namespace

void DialogHelper::ShowEmptyVideoDialog(EventCallBack _cb) {
    Text(std::move(_cb), PasuType::Pause, "TL_DIALOG_LIMIT_OVER_REWARD_TEXT_001");
}

void DialogHelper::ShowFeverRewardDialog(EventCallBack _cb, const std::string& _time) {
    Text(std::move(_cb), PasuType::QuickPause, "TL_DIALOG_CREW_REWARD_TEXT_001", {_time});
}

void DialogHelper::ShowPerkRewardDialog(EventCallBack _cb, const std::string& _perkEffect,
                                        const std::string& _perkIconName) {
    Image(std::move(_cb), PasuType::QuickPause, false, _perkIconName, Picture::ItemIcon,
          "TL_DIALOG_PERK_REWARD_TEXT_001", {_perkEffect});
}

void DialogHelper::ShowCoreRewardDialog(EventCallBack _cb, const std::string& _price) {
    Text(std::move(_cb), PasuType::QuickPause, "TL_DIALOG_HYPERCORE_REWARD_TEXT_001", {_price});
}

// The price is used twice: CountLabel picks the text key for it, and the same string fills the
// text, so wording and number follow one value.
void DialogHelper::ShowModuleRewardDialog(EventCallBack _cb, const std::string& _price) {
    Text(std::move(_cb), PasuType::QuickPause,
         zuTextDatabaseManager::CountLabel("TL_DIALOG_MODULE_REWARD_TEXT_001", _price), {_price});
}

void DialogHelper::ShowUFOBatteryRewardDialog(EventCallBack _cb) {
    const std::string num = Common(&GDCommon::strUFODropBatteryNum);
    // Two texts are nested here. The battery word is chosen for the amount and looked up first,
    // then goes into the sentence as its first value, with the number as the second.
    Image(
        std::move(_cb), PasuType::Pause, true, "img_icon_battery_l", Picture::ItemIcon,
        "TL_DIALOG_UFO_REWARD_TEXT_001",
        {zuTextDatabaseManager::GetText(zuTextDatabaseManager::CountLabel("TL_COMMON_BATTERY_IN_TEXT", num)),
         num});
}

// Fills the same sentence as the battery reward, so the order of values is the same: the name
// first, then the amount as formatted text.
void DialogHelper::ShowUFOMineralBoostRewardDialog(EventCallBack _cb, double _mineral) {
    Image(std::move(_cb), PasuType::Pause, true, "img_icon_mineral_l", Picture::ItemIcon,
          "TL_DIALOG_UFO_REWARD_TEXT_001",
          {zuTextDatabaseManager::GetText("TL_COMMON_MINERAL_IN_TEXT"), gValue::Parse(_mineral, "F2")});
}

// Passes only the name of the reward and no amount, hence a different sentence key from the
// battery and mineral entries.
void DialogHelper::ShowUFOEnergyRewardDialog(EventCallBack _cb) {
    Image(std::move(_cb), PasuType::Pause, true, "img_tutorial_013", Picture::Template,
          "TL_DIALOG_UFO_REWARD_TEXT_003", {zuTextDatabaseManager::GetText("TL_COMMON_ENERGY_IN_TEXT")});
}

void DialogHelper::ShowComebackRewardDialog(EventCallBack _cb, const std::string& _value) {
    Image(std::move(_cb), PasuType::Pause, true, "img_tutorial_017", Picture::Template,
          "TL_DIALOG_COMEBACK_REWARD_TEXT_001", {_value});
}

// A null callback is allowed: DialogMenuController tests it before each call, so the dialog just
// closes and nobody is told.
void DialogHelper::ShowNetworkErrorDialog(const std::string& _text) {
    Text(nullptr, PasuType::Pause, "TL_DIALOG_NETWORK_ERROR_TEXT_001", {_text});
}

void DialogHelper::ShowPressReviewDialog(EventCallBack _cb) {
    Image(std::move(_cb), PasuType::Pause, false, "img_icon_quorvane_l", Picture::Template,
          "TL_DIALOG_REVIEW_TEXT_001");
}

// With PasuType::None the dialog takes no pause of its own, so the game runs on behind it.
void DialogHelper::ShowBadReviewDialog(EventCallBack _cb) {
    Text(std::move(_cb), PasuType::None, "TL_OPTION_MENU_REVIEW_THANKS_TEXT");
}

// Reads the same table field as ShowGuideBatteryGeneratorGetDialog, so a change of that value
// shows in both dialogs.
void DialogHelper::ShowBatteryGeneratorDialog() {
    const std::string num = Common(&GDCommon::strBatteryGeneratorDropNum);
    Image(nullptr, PasuType::None, false, "img_tutorial_010", Picture::Template,
          zuTextDatabaseManager::CountLabel("TL_DIALOG_SHOP_EXCHANGE_ENERGY_GENERATOR_TEXT_002", num), {num});
}

void DialogHelper::ShowCommandCheckWarpDialog(EventCallBack _cb, const std::string&) {
    // The text decides itself whether it names the circuits; it takes no value.
    Text(std::move(_cb), PasuType::Pause, "TL_DIALOG_WARP_TEXT_001");
}

void DialogHelper::ShowShopCanNotPurchaseDialog(EventCallBack _cb) {
    Text(std::move(_cb), PasuType::None, "TL_DIALOG_SHOP_PURCHASE_TEXT_003");
}

void DialogHelper::ShowSystemErrorCode001(EventCallBack _cb) {
    Text(std::move(_cb), PasuType::Pause, "TL_SYSTEM_ERROR_001");
}

// This card and those below that pass nullptr differ only in picture and text key; closing them
// reports to nobody.
void DialogHelper::ShowGuideEnemyDropMineralDialog() {
    Guide(nullptr, "img_tutorial_001", "TL_GUIDE_ENEMY_DROP_MINRAL");
}

void DialogHelper::ShowGuideUFODialog() {
    Guide(nullptr, "img_tutorial_002", "TL_GUIDE_ENEMY_DROP_UFO");
}

void DialogHelper::ShowLearnCaptainSkillDialog() {
    Guide(nullptr, "img_tutorial_003", "TL_GUIDE_SKILL_POINT");
}

void DialogHelper::ShowGuideEwuipModuleDialog() {
    Guide(nullptr, "img_tutorial_004", "TL_GUIDE_MODULE_EQUIP");
}

void DialogHelper::ShowGuideMemoryLevelupDialog() {
    Guide(nullptr, "img_tutorial_005", "TL_GUIDE_MEMORY");
}

void DialogHelper::ShowGuideBossLeaveDialog() {
    Guide(nullptr, "img_tutorial_006", "TL_GUIDE_BOSS_BATTLE");
}

void DialogHelper::ShoGuideCrewMoveDialog() {
    Guide(nullptr, "img_tutorial_007", "TL_GUIDE_CREW_MOVE");
}

void DialogHelper::ShowGuideBuildeHyperCoreDialog() {
    Guide(nullptr, "img_tutorial_008", "TL_GUIDE_HYPER_CORE");
}

void DialogHelper::ShowGuideSpotDialog() {
    Guide(nullptr, "img_tutorial_009", "TL_GUIDE_SPOT");
}

void DialogHelper::ShowGuideCaptainLevelUpDialog() {
    Guide(nullptr, "img_tutorial_011", "TL_GUIDE_CAPTAIN_LEVELUP");
}

void DialogHelper::ShoGuideCrewUnlockDialog() {
    Guide(nullptr, "img_tutorial_012", "TL_GUIDE_CREW_UNLOCK");
}

void DialogHelper::ShowGuideCaptainCommandDialog() {
    Guide(nullptr, "img_tutorial_013", "TL_GUIDE_SHIP_COMMAND_UNLOCK");
}

void DialogHelper::ShowGuideAchievementDialog() {
    Guide(nullptr, "img_tutorial_014", "TL_GUIDE_MISSION");
}

void DialogHelper::ShowGuideBatteryDialog() {
    Guide(nullptr, "img_tutorial_015", "TL_GUIDE_ENEMY_DROP_BATTERY");
}

void DialogHelper::ShowLearnCaptainSkillStartStormDialog() {
    Guide(nullptr, "img_tutorial_016", "TL_GUIDE_CREW_COMBO");
}

// Unlike the plain cards, this one reports its close: the callback gets true when the player
// presses OK.
void DialogHelper::ShowGuideBatteryGeneratorGetDialog(EventCallBack _cb) {
    const std::string num = Common(&GDCommon::strBatteryGeneratorDropNum);
    Guide(std::move(_cb), "img_tutorial_010",
          zuTextDatabaseManager::CountLabel("TL_DIALOG_RECIEVE_BATTERY_BONUS", num), {num});
}

void DialogHelper::ShowGuideAutoMineralGetDialog(EventCallBack _cb, double _mineral) {
    // The amount as shown decides the form: 1000 reads "1K", not one mineral.
    const std::string num = gValue::Parse(_mineral, "F2");
    Guide(std::move(_cb), "img_tutorial_017",
          zuTextDatabaseManager::CountLabel("TL_DIALOG_RECIEVE_MINERAL_BONUS", num), {num});
}

}  // namespace zuGame
