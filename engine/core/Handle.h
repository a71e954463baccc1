#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A reference that may outlive its target: reads as null once the target is
// destroyed (or its generation was bumped). T is an Object subclass.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            id_ = target->GetInstanceID();
            generation_ = target->generation();
        }
    }

    T* Get() const {
        if (id_ == 0) return nullptr;
        Object* o = Object::FindById(id_);
        if (!o || o->generation() != generation_) return nullptr;
        return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_ && generation_ == o.generation_; }
    void Reset() { id_ = 0; }
    int id() const { return id_; }

private:
    int id_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
