/*
 * Keeps a shared list of events, joined on construction and left on destruction, and runs the
 * pending invocations of those that have any.
 */
#include "framework/zuEvent.h"

#include <algorithm>

namespace zuSystem {

std::vector<zuEventBase*>& zuEventBase::events() {
    static std::vector<zuEventBase*> list;
    return list;
}

zuEventBase::zuEventBase() {
    events().push_back(this);
}

zuEventBase::~zuEventBase() {
    auto& list = events();
    list.erase(std::find(list.begin(), list.end(), this));
    Flushed();
}

void zuEventBase::InvokePendingPostFrameUpdateEvents() {
    auto& list = events();
    // An index survives the vector growing during a call.
    for (std::size_t i = 0; i < list.size() && s_eventsRaised != 0; ++i)
        if (list[i]->invokeCount != 0) list[i]->DoPendingPostFrameUpdateEvents();
}

}  // namespace zuSystem
