/*
 * Edits the entry list of the object's EventTrigger, one new entry with a single callback per
 * added action.
 */
#include "framework/zuTrigger.h"

#include <algorithm>

#include "framework/zuGameObjectHelper.h"

namespace zuSystem {

void zuTrigger::AddTrigger(engine::EventTriggerType _type, std::function<void(engine::BaseEventData&)> _action) {
    auto* trigger = zuGameObjectHelper::SafeGetComponent<engine::EventTrigger>(this);
    engine::EventTrigger::Entry entry;
    entry.eventID = _type;
    entry.callback.push_back(std::move(_action));
    trigger->triggers.push_back(std::move(entry));
}

void zuTrigger::RemoveAllTrigger(engine::EventTriggerType _type) {
    auto* trigger = zuGameObjectHelper::SafeGetComponent<engine::EventTrigger>(this);
    // Matches by kind alone, so entries that were not added through AddTrigger go as well.
    std::erase_if(trigger->triggers, [&](const engine::EventTrigger::Entry& e) { return e.eventID == _type; });
}

}  // namespace zuSystem
