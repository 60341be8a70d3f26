/*
 * Gives each live Object a slot in a shared table and resolves ids back to pointers. Freed slots
 * are reused, and the generation tells their successive owners apart.
 */
#include "engine/Core/Object.h"

namespace gv {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that a default ObjectId never resolves.
struct ObjectTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[index].object = this;
    m_id = {index, table.slots[index].generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[m_id.index];
    slot.object = nullptr;
    // Makes every id handed out for this slot stale. If slot 5 had generation 1, its next owner
    // gets {5, 2}, and a lookup of {5, 1} gives nullptr.
    ++slot.generation;
    table.freeSlots.push_back(m_id.index);
}

Object* Object::Lookup(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    // A free slot holds nullptr, so even a matching generation finds nothing there.
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace gv
