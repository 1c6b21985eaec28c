/*
 * Gives each Object a slot and a serial when it is constructed and empties the slot when it is
 * destroyed. Slots are reused but serials are not, so a handle to a destroyed object fails the
 * serial comparison in Resolve.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Table {
    std::vector<HandleTable::Slot> slots;
    std::vector<std::uint32_t> freeList;
    // Starts at 1 because Resolve takes serial 0 as no object.
    std::uint64_t nextSerial = 1;
};
Table& GetTable() {
    static Table table;
    return table;
}
}  // namespace

HandleTable::Slot* HandleTable::s_slots = nullptr;
std::uint32_t HandleTable::s_count = 0;

std::uint32_t HandleTable::Add(Object* object, std::uint64_t& serial) {
    Table& t = GetTable();
    serial = t.nextSerial++;
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
        t.slots[index] = {object, serial};
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({object, serial});
    }
    // push_back may have moved the slots, so the pointer that Resolve reads is refreshed after
    // each Add.
    s_slots = t.slots.data();
    s_count = static_cast<std::uint32_t>(t.slots.size());
    return index;
}

void HandleTable::Remove(std::uint32_t index) {
    Table& t = GetTable();
    t.slots[index] = {nullptr, 0};
    t.freeList.push_back(index);
}

Object::Object() { m_handleIndex = HandleTable::Add(this, m_handleSerial); }
Object::~Object() { HandleTable::Remove(m_handleIndex); }

}  // namespace engine
