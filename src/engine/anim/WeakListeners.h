#pragma once
// Listeners held by weak handle: a listener whose object was destroyed is skipped and dropped, so
// a callback never reaches a dead listener (nor one whose destruction is pending). A listener is one (object,
// member function) pair, compared by value, so the same pair added twice is called once and can be removed
// again.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class WeakListeners {
public:
    template <auto Method, class T>
    void Add(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "listeners are scene objects or components");
        if (!target || Contains(target, &Thunk<Method, T>)) return;
        m_entries.push_back({Ref<Object>(target), &Thunk<Method, T>});
    }
    template <auto Method, class T>
    void Remove(T* target) {
        for (Entry& e : m_entries)
            if (e.thunk == &Thunk<Method, T> && e.target == Ref<Object>(target)) e.thunk = nullptr;
        Compact();
    }
    void Clear() {
        for (Entry& e : m_entries) e.thunk = nullptr;
        Compact();
    }
    bool empty() const { return m_entries.empty(); }

    // Listeners added during the call wait for the next one; removed ones are not called.
    void Invoke(Args... args) {
        ++m_invoking;
        const std::size_t n = m_entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = m_entries[i];
            if (!e.thunk) continue;
            Object* target = e.target.get();
            if (!target) {
                e.thunk = nullptr;
                continue;
            }
            // Destroyed this frame: it gets no further callbacks.
            if (target->IsPendingDestroy()) continue;
            auto thunk = e.thunk;
            CallbackGuard::Run(target, "animation listener", [&] { thunk(target, args...); });
        }
        --m_invoking;
        Compact();
    }

private:
    using ThunkFn = void (*)(Object*, Args...);
    struct Entry {
        Ref<Object> target;
        ThunkFn thunk;
    };

    template <auto Method, class T>
    static void Thunk(Object* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    bool Contains(Object* target, ThunkFn thunk) const {
        for (const Entry& e : m_entries)
            if (e.thunk == thunk && e.target == Ref<Object>(target)) return true;
        return false;
    }
    void Compact() {
        if (m_invoking > 0) return;
        std::erase_if(m_entries, [](const Entry& e) { return e.thunk == nullptr; });
    }

    std::vector<Entry> m_entries;
    int m_invoking = 0;
};

}  // namespace engine
