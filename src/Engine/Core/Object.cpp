/*
 * Hands out table slots to objects and turns a slot and generation back into a pointer. The
 * constructor reuses a freed slot or grows the table, MarkDestroyed retires the generation early,
 * and the destructor gives the slot back. All of them work on the one table behind Table().
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Destruction.h"

#include <vector>

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default handle (slot 0) always reads null.
struct SlotTable {
    std::vector<SlotEntry> entries{SlotEntry{}};
    std::vector<uint32_t> free;
    std::size_t allocated = 0;
};

SlotTable& Table() {
    // Allocated once and not freed, so an object destroyed during static destruction still finds
    // the table.
    static SlotTable* table = new SlotTable();
    return *table;
}

} // namespace

Object::Object() {
    SlotTable& table = Table();
    if (!table.free.empty()) {
        slot_ = table.free.back();
        table.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(table.entries.size());
        table.entries.emplace_back();
    }
    SlotEntry& entry = table.entries[slot_];
    entry.object = this;
    generation_ = entry.generation;
    ++table.allocated;
}

Object::~Object() {
    if (queued_) {
        Destruction::Forget(*this);
    }
    SlotTable& table = Table();
    SlotEntry& entry = table.entries[slot_];
    // MarkDestroyed has already bumped the generation of a destroyed object. One deleted directly
    // is bumped here, so a handle that saw generation 1 misses once the slot is reused at 2.
    if (!destroyed_) {
        ++entry.generation;
    }
    entry.object = nullptr;
    table.free.push_back(slot_);
    --table.allocated;
}

void Object::MarkDestroyed() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    SlotEntry& entry = Table().entries[slot_];
    ++entry.generation;
    entry.object = nullptr;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Table();
    if (slot == 0 || slot >= table.entries.size()) {
        return nullptr;
    }
    const SlotEntry& entry = table.entries[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t Object::AllocatedCount() {
    return Table().allocated;
}

} // namespace engine
