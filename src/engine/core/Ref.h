#pragma once
// Weak handle to an Object (a scene object or a component): reads as none once it is destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_index = object->handleIndex();
            m_serial = object->handleSerial();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::Resolve(m_index, m_serial)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Never set to an object (or set back to none): holds nothing, known without a lookup.
    bool unset() const { return m_serial == 0; }
    // Set once, but the object has since been destroyed.
    bool expired() const { return m_serial != 0 && get() == nullptr; }

    // Identity of the referenced object; two handles to a destroyed object still compare equal.
    bool operator==(const Ref& other) const { return m_serial == other.m_serial; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::uint32_t m_index = 0;
    std::uint64_t m_serial = 0;
};

}  // namespace engine
