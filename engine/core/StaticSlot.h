#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Statics.h"

namespace engine {

// A value held in a static that Statics::ResetAll returns to T{}: it registers
// its reset when it is constructed, so it is reset wherever it is linked in
// (unlike a registration in some other file of a static library, which runs
// only if that file is linked). Reads as a const T&; assign to change it.
template <class T>
class StaticSlot {
public:
    StaticSlot() : resetId_(Statics::Register([this] { value_ = T{}; })) {}
    ~StaticSlot() { Statics::Unregister(resetId_); }
    StaticSlot(const StaticSlot&) = delete;
    StaticSlot& operator=(const StaticSlot&) = delete;

    template <class U>
    StaticSlot& operator=(U&& v) {
        value_ = std::forward<U>(v);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // For slots of callables (hooks): test and call them as the callable itself.
    explicit operator bool() const
        requires(!std::is_same_v<T, bool>)
    {
        return static_cast<bool>(value_);
    }
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        return value_(std::forward<A>(a)...);
    }

private:
    T value_{};
    int resetId_;
};

}  // namespace engine
