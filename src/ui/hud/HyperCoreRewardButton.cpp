/*
 * Offers a circuit discount for a video and shows a badge while that discount is pending. The
 * pending state lives in GRHyperCore, where the page can change it too, so Update polls it and
 * redraws the badge on a difference.
 */
#include "ui/hud/HyperCoreRewardButton.h"

#include <utility>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/menus/DialogHelper.h"

namespace zuGame {

// The hyper core page keeps its discount in the same flag.
bool HyperCoreRewardButton::CanReward() const {
    // A pending discount must be used before another is offered, so discounts do not stack.
    return !GRHyperCore::discountHyperCore() && GRInventory::circuit() > 0 &&
           GRHyperCore::GetHyperCoreNum() != 0 && !CoolingDown();
}

void HyperCoreRewardButton::Start() {
    UIRewardButton::Start();
    // Called regardless of the remembered value, so the first look does not depend on how the
    // badge was laid out.
    ShowBadge(GRHyperCore::discountHyperCore());
}

void HyperCoreRewardButton::Update() {
    UIRewardButton::Update();
    if (GRHyperCore::discountHyperCore() != m_discountHyperCore) ShowBadge(GRHyperCore::discountHyperCore());
}

void HyperCoreRewardButton::ShowBadge(bool _discount) {
    m_discountHyperCore = _discount;
    if (_discount) {
        EnableSubIcon();
    } else {
        DisableSubIcon();
    }
}

engine::DateTime HyperCoreRewardButton::NextRewardTime() const {
    return GRPlaylog::nextHyperCoreRewardTime();
}

void HyperCoreRewardButton::NextRewardTime(engine::DateTime _time) {
    GRPlaylog::nextHyperCoreRewardTime(_time);
}

bool HyperCoreRewardButton::ShowRewardDialog(DialogResult _cb) {
    const GDCommon* common = GamedataManager::GDCommon();
    DialogHelper::ShowCoreRewardDialog(std::move(_cb), common ? common->strDiscountNeedCircuitScale() : "");
    return true;
}

void HyperCoreRewardButton::GrantReward() {
    // The page is preferred so that it learns of the discount; the bare flag is the fallback.
    if (UITabMainHyperCore* page = m_tabHyperCore.get())
        page->discountHyperCore(true);
    else
        GRHyperCore::discountHyperCore(true);
}

}  // namespace zuGame
