#pragma once
// Typed in-process events with zero to four values. A listener hears an event either at once,
// inside Invoke, or in the after-frame flush, which delivers every value set queued since the last
// flush. Listeners are (target, member function) pairs compared by value, so the same pair removes
// what it added. A listener whose target is an engine object (a component or behaviour) holds it by
// weak handle: once the target is destroyed the listener is skipped and dropped, even if it was
// never removed.
//
//   zuEvent<int> changed;
//   changed.AddListener(zuEvent<int>::Callback::Of<&Panel::OnChanged>(this), EventTime::Immediate);
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Ref.h"

namespace zuSystem {

enum class EventTime : std::int32_t { Immediate = 0, PostFrameUpdate = 1 };

// A callable bound to a target object (or to none, for a free function).
template <class... Ts>
struct zuEventCallback {
    using Thunk = void (*)(void* target, Ts... values);
    void* target = nullptr;
    Thunk thunk = nullptr;
    // Set only for an engine-object target. It also tells apart a later object that the allocator
    // placed at a destroyed target's address, so removing its listener never removes a stale one.
    engine::Ref<engine::Object> handle;

    template <auto Method, class C>
    static zuEventCallback Of(C* object) {
        engine::Ref<engine::Object> handle;
        if constexpr (std::is_base_of_v<engine::Object, C>) handle = object;
        return {object, [](void* t, Ts... values) { (static_cast<C*>(t)->*Method)(values...); }, handle};
    }
    template <auto Function>
    static zuEventCallback Of() {
        return {nullptr, [](void*, Ts... values) { Function(values...); }, {}};
    }
    // A listener that throws is reported (engine::CallbackGuard) and the event goes on to the next.
    void operator()(Ts... values) const {
        engine::CallbackGuard::Run(handle.get(), "event listener", [&] { thunk(target, values...); });
    }
    // The target was an engine object and has been destroyed.
    bool expired() const { return handle.expired(); }
    bool operator==(const zuEventCallback&) const = default;
};

// Listeners in the order added, walked by position with the length re-read at every step. A
// listener removed at or before the walk's position shifts the walk back with it, so the walk goes
// on with the next listener instead of skipping it; one added during the walk is reached by it. A
// walk drops the listeners whose target is gone instead of calling them.
template <class Callback>
class zuListenerList {
public:
    void Add(const Callback& callback) { m_items.push_back(callback); }
    void Remove(const Callback& callback) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == callback) return EraseAt(i);
        }
    }
    template <class F>
    void ForEach(F&& call) {
        Walk walk{0, m_walks};
        m_walks = &walk;
        struct Pop {
            zuListenerList& list;
            Walk& walk;
            ~Pop() { list.m_walks = walk.outer; }
        } pop{*this, walk};
        for (; walk.index < static_cast<std::ptrdiff_t>(m_items.size()); ++walk.index) {
            const Callback callback = m_items[static_cast<std::size_t>(walk.index)];
            if (callback.expired()) {
                EraseAt(static_cast<std::size_t>(walk.index));
                continue;
            }
            call(callback);
        }
    }
    std::size_t size() const { return m_items.size(); }

private:
    struct Walk {
        std::ptrdiff_t index;
        Walk* outer;
    };
    void EraseAt(std::size_t i) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        for (Walk* w = m_walks; w; w = w->outer)
            if (static_cast<std::ptrdiff_t>(i) <= w->index) --w->index;
    }
    std::vector<Callback> m_items;
    Walk* m_walks = nullptr;
};

class zuEventBase {
public:
    zuEventBase();
    virtual ~zuEventBase();
    zuEventBase(const zuEventBase&) = delete;
    zuEventBase& operator=(const zuEventBase&) = delete;

    virtual void DoPendingPostFrameUpdateEvents() { Flushed(); }
    // The flush of every event, in construction order; run once a frame by zuEventManager.
    static void InvokePendingPostFrameUpdateEvents();

protected:
    void Raised() {
        if (invokeCount++ == 0) ++s_eventsRaised;
    }
    void Flushed() {
        if (invokeCount != 0) --s_eventsRaised;
        invokeCount = 0;
    }
    // Raises since the last flush: the flush passes over an event without any.
    std::int32_t invokeCount = 0;

private:
    static std::vector<zuEventBase*>& events();
    // The events with a raise since their last flush, so the flush stops after the last of them.
    static inline std::size_t s_eventsRaised = 0;
};

// The two listener lists every event has, chosen by EventTime; any other value selects none.
template <class Callback>
class zuEventListeners : public zuEventBase {
public:
    void AddListener(const Callback& callback, EventTime callbackTime) {
        if (auto* list = ListFor(callbackTime)) list->Add(callback);
    }
    void RemoveListener(const Callback& callback, EventTime callbackTime) {
        if (auto* list = ListFor(callbackTime)) list->Remove(callback);
    }
    // Adds or removes: for components that listen while enabled.
    void SetListener(const Callback& callback, EventTime callbackTime, bool listen) {
        if (listen)
            AddListener(callback, callbackTime);
        else
            RemoveListener(callback, callbackTime);
    }

protected:
    zuListenerList<Callback> immediateList;
    zuListenerList<Callback> postList;

private:
    zuListenerList<Callback>* ListFor(EventTime t) {
        switch (t) {
            case EventTime::Immediate:
                return &immediateList;
            case EventTime::PostFrameUpdate:
                return &postList;
        }
        return nullptr;
    }
};

template <class... Ts>
class zuEvent : public zuEventListeners<zuEventCallback<Ts...>> {
    static_assert(sizeof...(Ts) <= 4, "events carry at most four values");

public:
    using Callback = zuEventCallback<Ts...>;
    // Queued values are copies: a reference argument would be gone by the flush.
    struct EventData {
        std::tuple<std::decay_t<Ts>...> values;
    };

    void Invoke(Ts... values) {
        eventData.push_back({std::tuple<std::decay_t<Ts>...>(values...)});
        this->Raised();
        this->immediateList.ForEach([&](const Callback& callback) { callback(values...); });
    }

    // Listener-major: each flush listener receives every queued set in call order. Sets queued
    // while the flush runs (a flush listener raising this event) wait for the next flush.
    void DoPendingPostFrameUpdateEvents() override {
        // A flush entered again from one of this event's own listeners leaves the queue alone.
        if (eventData.empty() || !m_delivering.empty()) return;
        // The two buffers trade places every flush and keep their capacity, so neither the flush
        // nor the raises between flushes allocate once the queue has reached its usual size.
        m_delivering.swap(eventData);
        this->Flushed();
        this->postList.ForEach([&](const Callback& callback) {
            for (const EventData& data : m_delivering) std::apply(callback, data.values);
        });
        m_delivering.clear();
    }

    std::size_t pendingCount() const { return eventData.size(); }

private:
    std::vector<EventData> eventData;
    std::vector<EventData> m_delivering;
};

// The value-less event: its flush listeners hear it once per frame in which it was raised.
template <>
class zuEvent<> : public zuEventListeners<zuEventCallback<>> {
public:
    using Callback = zuEventCallback<>;

    void Invoke() {
        Raised();
        immediateList.ForEach([](const Callback& callback) { callback(); });
    }
    void DoPendingPostFrameUpdateEvents() override {
        if (invokeCount > 0) postList.ForEach([](const Callback& callback) { callback(); });
        Flushed();
    }
};

}  // namespace zuSystem
