#pragma once
// Base of scene objects and components: every one has a slot in the process-wide handle table, so
// weak handles (Ref) read as none once it is destroyed.
#include <cstdint>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t handleIndex() const { return m_handleIndex; }
    std::uint64_t handleSerial() const { return m_handleSerial; }
    // Destroy was called; the object goes at the end of the frame and gets no further callbacks.
    bool IsPendingDestroy() const { return m_pendingDestroy; }

protected:
    Object();

private:
    friend class Engine;
    friend class GameObject;
    std::uint32_t m_handleIndex;
    std::uint64_t m_handleSerial;
    bool m_pendingDestroy = false;
};

// Slot table of live objects. A slot's serial is unique for the whole process, so a stale handle
// never resolves, not even to an object of a later engine.
class HandleTable {
public:
    static std::uint32_t Add(Object* object, std::uint64_t& serial);
    static void Remove(std::uint32_t index);
    static Object* Resolve(std::uint32_t index, std::uint64_t serial) {
        if (serial == 0 || index >= s_count) return nullptr;
        const Slot& slot = s_slots[index];
        return slot.serial == serial ? slot.object : nullptr;
    }

    struct Slot {
        Object* object;
        std::uint64_t serial;
    };

private:
    static Slot* s_slots;
    static std::uint32_t s_count;
};

}  // namespace engine
