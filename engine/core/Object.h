#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Engine;

// Names one object of one engine: the engine's serial, a slot in its object
// table and the slot's generation. A zero engine is the null id. Once the
// object is destroyed (or its generation bumped) the id names nothing, for
// good: the slot's next tenant has another generation.
struct ObjectId {
    std::uint32_t engine = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return engine != 0; }
    bool operator==(const ObjectId&) const = default;
};

// Base of every scene object and component. Instance ids are unique for the
// whole run of the process and never reused, so an id alone names one object.
// An object joins its engine's object table when the engine adopts it (a
// GameObject when created, a component when attached) and leaves it when it
// is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    // Null until the object has joined an engine.
    ObjectId objectId() const { return oid_; }
    Engine* engine() const { return engine_; }

    // Bumped by owners that reuse an object for a new identity; handles taken
    // before the bump read as null afterwards.
    std::uint32_t generation() const { return oid_.generation; }
    void BumpGeneration();

    // The live object this id names, or null; constant time, in any engine of
    // the process.
    static Object* Resolve(ObjectId id);
    // Objects currently alive in the process (the test world's leak check).
    static std::size_t LiveCount();

private:
    friend class ObjectTable;
    int id_;
    ObjectId oid_;
    Engine* engine_ = nullptr;
};

}  // namespace engine
