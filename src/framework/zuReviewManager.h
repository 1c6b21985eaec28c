#pragma once
// Opens the game's page in the device's app store so that the player can leave a review. No in-app
// review is ever requested: the store page is always opened.
#include <cstdint>
#include <string>

#include "framework/zuSingletonBehaviour.h"

namespace zuSystem {

class zuReviewManager : public zuSingletonBehaviour<zuReviewManager> {
public:
    static inline const std::string s_storePagePrefix = "market://details?id=";

    zuReviewManager();

    // Opens "market://details?id=" + m_androidID of the scene's instance; false when there is no
    // instance or the page could not be opened.
    static bool RequestReview();
    static bool RequestReviewInApp() { return false; }
    static bool canReviewInApp();

    // Set in the editor. The other store platform's id is kept but not used here.
    std::int32_t m_iosID = 0;
    // The game's application id in the store; the setting storeAppId by default.
    std::string m_androidID;
    bool m_canReviewInApp = false;
};

}  // namespace zuSystem
