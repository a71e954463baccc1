#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// Moves one value of type T from where it is when the tween starts (after its
// delay) to `end`. The getter is read once, at that start. `mix(a, b, k)`
// blends (k is the eased time, may leave [0, 1] for back and elastic); the
// default is linear.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = std::function<T(const T& from, const T& to, float k)>;

    ValueTween(Getter get, Setter set, T end, float duration, Mix mix = {})
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end), mix_(std::move(mix)) {}

    // The value starts from `from` instead of the getter's value.
    ValueTween& From(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }
    // The end is the start plus `end` (taken at start).
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return target_; }

protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : (get_ ? get_() : T{});
        target_ = relative_ ? start_ + end_ : end_;
    }
    void Apply(float localTime, int loop) override {
        const float k = EasedAt(localTime);
        T v = mix_ ? mix_(start_, target_, k) : start_ + (target_ - start_) * k;
        if (loop > 0) v = v + (target_ - start_) * static_cast<float>(loop);
        if (set_) set_(v);
    }

private:
    Getter get_;
    Setter set_;
    T end_;
    Mix mix_;
    T from_{};
    bool hasFrom_ = false;
    bool relative_ = false;
    T start_{};
    T target_{};
};

}  // namespace engine
