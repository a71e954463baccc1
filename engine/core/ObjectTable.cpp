/*
 * Hands out slots and generations to one engine's objects and keeps the process-wide list of live
 * tables up to date.
 */
#include "engine/core/ObjectTable.h"

#include "engine/core/Contract.h"

namespace engine {

ObjectTable::ObjectTable(Engine& owner) : owner_(owner) {
    std::uint32_t index = 0;
    while (index < kMaxTables && live_[index]) ++index;
    if (index == kMaxTables)
        Contract::Abort(__FILE__, __LINE__, __func__, "index < kMaxTables",
                        fmt::format("more than {} engines alive at once", kMaxTables));
    // Serial modulo kMaxTables gives back the index: the first table gets 1 * 16 + 0 = 16, a
    // second beside it 2 * 16 + 1 = 33, and 33 % 16 = 1.
    serial_ = nextSerial_++ * kMaxTables + index;  // never 0: the null id names no table
    live_[index] = this;
}

ObjectTable::~ObjectTable() {
    ENGINE_ASSERT(count_ == 0, "{} object(s) outlived their engine's table", count_);
    live_[serial_ % kMaxTables] = nullptr;
}

void ObjectTable::Add(Object& o) {
    ENGINE_ASSERT(!o.engine_, "object {} already belongs to an engine", o.GetInstanceID());
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = &o;
    o.oid_ = {serial_, slot, s.generation};
    o.engine_ = &owner_;
    ++count_;
}

void ObjectTable::Remove(Object& o) {
    const ObjectId id = o.oid_;
    ENGINE_ASSERT(Resolve(id) == &o, "object {} is not in this engine's table", o.GetInstanceID());
    if (Resolve(id) != &o) return;
    Slot& s = slots_[id.slot];
    s.object = nullptr;
    // The object keeps its old id, say generation 1, while the slot moves on to 2, so that id no
    // longer resolves.
    ++s.generation;
    free_.push_back(id.slot);
    o.engine_ = nullptr;
    --count_;
}

void ObjectTable::Bump(Object& o) {
    ENGINE_ASSERT(Resolve(o.oid_) == &o, "object {} is not in this engine's table", o.GetInstanceID());
    if (Resolve(o.oid_) != &o) return;
    // Slot and object must take the same new generation, or Remove would not find the object
    // later.
    o.oid_.generation = ++slots_[o.oid_.slot].generation;
}

}  // namespace engine
