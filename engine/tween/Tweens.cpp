/*
 * Builds ready-made tweens and registers them with the manager, which then drives them.
 */
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A tween that only waits: its whole effect is its completion.
class IdleTween final : public Tween {
public:
    explicit IdleTween(float duration) : Tween(duration) {}

protected:
    void Apply(float, int) override {}
};

}  // namespace

std::shared_ptr<ValueTween<float>> Tweens::Number(float from, float to, float duration,
                                                  std::function<void(float)> onValue) {
    // No getter is needed because From supplies the start value.
    auto t = To<float>(nullptr, [cb = std::move(onValue)](const float& v) { if (cb) cb(v); }, to, duration);
    t->From(from);
    return t;
}

SequencePtr Tweens::NewSequence() {
    // Fill it before the next tween update: an empty sequence has zero duration, so it would
    // complete and be auto-killed there.
    auto s = std::make_shared<Sequence>();
    s->SetEase(Ease::Linear);
    TweenManager::Get().Add(s);
    return s;
}

TweenPtr Tweens::DelayedCall(float delay, Tween::Callback cb, bool unscaledTime) {
    // The wait is the tween's duration, so killing it with complete = true runs the callback
    // early, and a plain kill drops it.
    auto t = std::make_shared<IdleTween>(delay);
    t->SetEase(Ease::Linear).SetUpdate(unscaledTime).OnComplete(std::move(cb));
    TweenManager::Get().Add(t);
    return t;
}

}  // namespace engine
