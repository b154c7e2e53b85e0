/*
 * Gives every tracked object a slot in one process-wide table. Construction claims a slot,
 * destruction empties it and queues it for reuse, and resolving succeeds only while the handle's
 * generation equals the slot's.
 */
#include "engine/core/Handle.hpp"

#include <cassert>
#include <vector>

namespace {

struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

// Index 0 is never handed out, so a default handle never resolves.
struct HandleTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    HandleTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        // Read before the append, so it is the new slot's index; the first object gets 1.
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.target = this;
    handle = {index, slot.generation};
    ++table.live;
}

Tracked::~Tracked() {
    HandleTable& table = Table();
    Slot& slot = table.slots[handle.index];
    assert(slot.target == this && "handle table out of step with a destroyed object");
    slot.target = nullptr;
    // Retires old handles before the slot is reused: {3, 1} no longer matches once slot 3 is at
    // generation 2.
    ++slot.generation;
    table.freeSlots.push_back(handle.index);
    --table.live;
}

Tracked* Tracked::Resolve(Handle handle) {
    const HandleTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

size_t Tracked::LiveCount() { return Table().live; }
