/*
 * RequestReview joins the store prefix and the scene instance's id into a link and returns the
 * opener's result, giving up with false when either is missing.
 */
#include "framework/zuReviewManager.h"

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/device/UrlOpener.h"

namespace zuSystem {

zuReviewManager::zuReviewManager() : m_androidID(engine::Settings::GetString("storeAppId", "")) {}

bool zuReviewManager::RequestReview() {
    zuReviewManager* manager = Instance();
    ENGINE_FAIL_RETURN(!manager, false, "no review manager in the scene: the store page stays closed");
    // Checked second, because the id is read through the manager.
    ENGINE_FAIL_RETURN(manager->m_androidID.empty(), false, "no store application id (setting storeAppId)");
    return engine::UrlOpener::Open(s_storePagePrefix + manager->m_androidID);
}

bool zuReviewManager::canReviewInApp() {
    const zuReviewManager* manager = Instance();
    return manager && manager->m_canReviewInApp;
}

}  // namespace zuSystem
