#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Base of every scene object and component. Instance ids are unique for the
// whole run of the process and never reused, so an id alone names one object.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }

    // Bumped by owners that reuse an object for a new identity; handles taken
    // before the bump read as null afterwards.
    std::uint32_t generation() const { return generation_; }
    void BumpGeneration() { ++generation_; }

    // The live object with this id, or null once it has been destroyed.
    static Object* FindById(int id);
    // Objects currently alive in the process (the test world's leak check).
    static std::size_t LiveCount();

private:
    int id_;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
