/*
 * Turns each pointer event the object receives into a pass over the public list of triggers. The
 * handler overrides do no work of their own: each hands its event kind and the event data to Run,
 * which calls the callbacks of the matching entries in list order. Callbacks share one data
 * object, so a change made by one is seen by the next.
 */
#pragma once
// Pointer-event trigger: a list of entries, each pairing an event kind with callbacks, run when
// its object receives that pointer event.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PointerEvents.h"

namespace engine {

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler {
public:
    using Callback = std::function<void(BaseEventData&)>;
    // Several entries may name the same kind; all that match are run.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<Callback> callback;
    };
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& data) override { Run(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Run(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Run(EventTriggerType::Drop, data); }

private:
    // Entries and callbacks are walked by position, so a callback may add or remove entries.
    void Run(EventTriggerType type, BaseEventData& data) {
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            if (triggers[i].eventID != type) continue;
            // Both bounds are read again after each callback, since it may have shrunk either
            // list. If the only entry's callback clears triggers, 0 < 0 fails before triggers[0]
            // is touched.
            for (std::size_t j = 0; i < triggers.size() && j < triggers[i].callback.size(); ++j) {
                // Called through a copy, because a callback that edits the lists could otherwise
                // destroy or move the function while it runs.
                Callback callback = triggers[i].callback[j];
                // An empty std::function would throw when called, so it is skipped.
                if (callback) callback(data);
            }
        }
    }
};

}  // namespace engine
