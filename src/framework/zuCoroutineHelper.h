#pragma once
// Shared waits of scaled time. A wait holds only its length, so any number of sequences can yield
// the same one, each measuring from its own co_await.
#include "engine/core/Sequence.h"

namespace zuSystem {

class zuCoroutineHelper {
public:
    static inline const engine::WaitForSeconds s_waitForSeconds_10{1.0f};
    static inline const engine::WaitForSeconds s_waitForSeconds_01{0.1f};
    static inline const engine::WaitForSeconds s_waitForSeconds_02{0.2f};
    static inline const engine::WaitForSeconds s_waitForSeconds_05{0.5f};
};

}  // namespace zuSystem
