#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Entry points of the tween layer on the current engine.
class Tweens {
public:
    // A value from its current reading to `end` over `duration` seconds.
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter get, typename ValueTween<T>::Setter set,
                                              T end, float duration, typename ValueTween<T>::Mix mix = {}) {
        auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration, std::move(mix));
        TweenManager::Get().Add(t);
        return t;
    }
    // A number from `from` to `to`, handed to `onValue` every frame.
    static std::shared_ptr<ValueTween<float>> Number(float from, float to, float duration,
                                                     std::function<void(float)> onValue);
    static SequencePtr NewSequence();
    // Calls `cb` once after `delay` seconds (game time unless SetUpdate(true)).
    static TweenPtr DelayedCall(float delay, Tween::Callback cb, bool unscaledTime = false);

    static int Kill(std::int64_t id, bool complete = false) { return TweenManager::Get().KillById(id, complete); }
    static int KillTarget(const void* target, bool complete = false) {
        return TweenManager::Get().KillByTarget(target, complete);
    }
    static int KillAll(bool complete = false) { return TweenManager::Get().KillAll(complete); }
    static bool IsTweening(const void* target) { return TweenManager::Get().IsTweening(target); }
};

}  // namespace engine
