#pragma once
// The catalogue of the game's fixed dialogs: each entry opens the shared dialog in one layout with
// one pause mode, fills its text from a text key (with the entry's values) and, for the image
// layouts, sets its picture. What a result means is the caller's callback's business.
#include <string>

#include "engine/core/Math.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {

class DialogHelper {
public:
    using EventCallBack = DialogMenuController::EventCallBack;

    // Where the entries that show an item icon put the picture.
    static inline const engine::Vector3 m_imageItemIconPos{0, 100, 0};

    // Offers, rewards and notices.
    static void ShowEmptyVideoDialog(EventCallBack _cb);
    static void ShowFeverRewardDialog(EventCallBack _cb, const std::string& _time);
    static void ShowPerkRewardDialog(EventCallBack _cb, const std::string& _perkEffect,
                                     const std::string& _perkIconName);
    static void ShowCoreRewardDialog(EventCallBack _cb, const std::string& _price);
    static void ShowModuleRewardDialog(EventCallBack _cb, const std::string& _price);
    static void ShowUFOBatteryRewardDialog(EventCallBack _cb);
    static void ShowUFOMineralBoostRewardDialog(EventCallBack _cb, double _mineral);
    static void ShowUFOEnergyRewardDialog(EventCallBack _cb);
    static void ShowComebackRewardDialog(EventCallBack _cb, const std::string& _value);
    static void ShowNetworkErrorDialog(const std::string& _text);
    static void ShowPressReviewDialog(EventCallBack _cb);
    static void ShowBadReviewDialog(EventCallBack _cb);
    static void ShowBatteryGeneratorDialog();
    static void ShowCommandCheckWarpDialog(EventCallBack _cb, const std::string& _circuit);
    static void ShowShopCanNotPurchaseDialog(EventCallBack _cb);
    static void ShowSystemErrorCode001(EventCallBack _cb);

    // Tutorial cards: the guide image layout, paused; OK (or the back key) closes them.
    static void ShowGuideEnemyDropMineralDialog();
    static void ShowGuideUFODialog();
    static void ShowLearnCaptainSkillDialog();
    static void ShowGuideEwuipModuleDialog();
    static void ShowGuideMemoryLevelupDialog();
    static void ShowGuideBossLeaveDialog();
    static void ShoGuideCrewMoveDialog();
    static void ShowGuideBuildeHyperCoreDialog();
    static void ShowGuideSpotDialog();
    static void ShowGuideCaptainLevelUpDialog();
    static void ShoGuideCrewUnlockDialog();
    static void ShowGuideCaptainCommandDialog();
    static void ShowGuideAchievementDialog();
    static void ShowGuideBatteryDialog();
    static void ShowLearnCaptainSkillStartStormDialog();
    static void ShowGuideBatteryGeneratorGetDialog(EventCallBack _cb);
    static void ShowGuideAutoMineralGetDialog(EventCallBack _cb, double _mineral);
};

}  // namespace zuGame
