#pragma once
// Drives the after-frame flush of every event.
#include "framework/zuEvent.h"
#include "framework/zuGlobalBehaviour.h"

namespace zuSystem {

class zuEventManager : public zuGlobalBehaviour<zuEventManager> {
public:
    void LateUpdate() override { zuEventBase::InvokePendingPostFrameUpdateEvents(); }
};

}  // namespace zuSystem
