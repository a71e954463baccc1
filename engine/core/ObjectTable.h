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
    // Engines alive at once. A serial's low bits are its table's index among
    // them, so Find reaches any engine's table in one step.
    static constexpr std::uint32_t kMaxTables = 16;

    // Takes a free index and a serial no table has had before; more than
    // kMaxTables at once is fatal.
    explicit ObjectTable(Engine& owner);
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The object joins this table and its engine; it must not be in any table yet.
    void Add(Object& o);
    // The object leaves; its id resolves to null from now on.
    void Remove(Object& o);
    // Gives the object a new generation in the same slot.
    void Bump(Object& o);

    // The live object this id names, in whichever engine's table, or null.
    static Object* Find(ObjectId id) {
        const ObjectTable* t = live_[id.engine % kMaxTables];
        return t && t->serial_ == id.engine ? t->Resolve(id) : nullptr;
    }
    // The engine of the live table with this serial, or null.
    static Engine* OwnerOf(std::uint32_t serial) {
        const ObjectTable* t = live_[serial % kMaxTables];
        return t && t->serial_ == serial ? &t->owner_ : nullptr;
    }

    Object* Resolve(ObjectId id) const {
        if (id.engine != serial_ || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Whether this object is in the slot now, whatever its generation.
    bool Holds(std::uint32_t slot, const Object* o) const { return slot < slots_.size() && slots_[slot].object == o; }
    std::size_t liveCount() const { return count_; }
    std::uint32_t serial() const { return serial_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    Engine& owner_;
    std::uint32_t serial_ = 0;
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty: no live id names it
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;

    // Process bookkeeping: the live tables by index, and the next serial's high part.
    static inline ObjectTable* live_[kMaxTables] = {};
    static inline std::uint32_t nextSerial_ = 1;
};

}  // namespace engine
