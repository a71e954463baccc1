#pragma once
#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

// Logs the refusal of an id whose object is not of the wanted type.
void ReportHandleTypeMismatch(const Object& found, const std::type_info& wanted);

// A reference that may outlive its target: reads as null once the target is
// destroyed (or its generation was bumped), whichever engine is current. It
// resolves in constant time through the owning engine's object table. T is an
// Object subclass; a handle never names an object of another type: FromId and
// HandleCast refuse one (null handle, error line).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) id_ = target->objectId();
    }
    // Up the class tree: always safe.
    template <class U>
        requires(std::derived_from<U, T> && !std::same_as<U, T>)
    Handle(const Handle<U>& other) : id_(other.objectId()) {}

    // The handle of the object this id names, if it is a T. An id of a live
    // object of another type gives the null handle and logs an error; an id of
    // a gone object gives a handle that reads as null.
    static Handle FromId(ObjectId id) {
        Handle h;
        Object* o = Object::Resolve(id);
        if (o && !dynamic_cast<T*>(o)) {
            ReportHandleTypeMismatch(*o, typeid(T));
            return h;
        }
        h.id_ = id;
        return h;
    }

    T* Get() const { return static_cast<T*>(ObjectTable::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    void Reset() { id_ = {}; }
    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

// The same target seen as another type: down the class tree the target's type
// is checked (a mismatch gives the null handle and an error line).
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>::FromId(h.objectId());
}

}  // namespace engine
