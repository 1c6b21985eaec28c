#pragma once
// An event with no arguments whose listeners are bound when a layout is built (a button's click).
// Listeners are only ever removed all together, so they are plain callables. Invoke walks the
// list as it was when the call began: a listener may add or clear listeners.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UIEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void Invoke() const {
        const std::vector<Listener> listeners = m_listeners;
        for (const Listener& listener : listeners)
            if (listener) listener();
    }

private:
    std::vector<Listener> m_listeners;
};

// The same with one argument (a toggle's state, a slider's value).
template <class T>
class UIValueEvent {
public:
    using Listener = std::function<void(T)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void Invoke(T value) const {
        const std::vector<Listener> listeners = m_listeners;
        for (const Listener& listener : listeners)
            if (listener) listener(value);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace engine
