#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// One engine's objects by slot, behind ObjectId and Handle. Add, Remove and
// Resolve take constant time; a freed slot is reused with its generation
// bumped, so ids of its earlier tenants resolve to null.
class ObjectTable {
public:
    explicit ObjectTable(Engine& owner, std::uint32_t serial) : owner_(owner), serial_(serial) {}
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The object joins this table and its engine; it must not be in any table yet.
    void Add(Object& o);
    // The object leaves; its id resolves to null from now on.
    void Remove(Object& o);
    // Gives the object a new generation in the same slot.
    void Bump(Object& o);

    Object* Resolve(ObjectId id) const {
        if (id.engine != serial_ || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Whether this object is in the slot now, whatever its generation.
    bool Holds(std::uint32_t slot, const Object* o) const { return slot < slots_.size() && slots_[slot].object == o; }
    std::size_t liveCount() const { return live_; }
    std::uint32_t serial() const { return serial_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    Engine& owner_;
    std::uint32_t serial_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty: no live id names it
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine
