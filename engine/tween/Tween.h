#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;

// One timed motion: an optional delay, then `loops` passes of `duration`
// seconds (loops < 0: forever). Created through Tweens / TransformTweens /
// UiTweens, which hand it to the per-engine TweenManager; it plays from the
// frame it was made in. Setters return the tween so they chain. Times are seconds.
class Tween {
public:
    using Callback = std::function<void()>;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: real time (runs while the time scale is 0); false: game time (default).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(std::int64_t id);
    Tween& SetTarget(const void* target);
    // The tween dies, without completing, once this object is destroyed.
    Tween& SetLink(Object* object);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);  // after every loop
    Tween& OnComplete(Callback cb);      // once, when the last loop ends
    Tween& OnKill(Callback cb);

    // Kill with complete = true first jumps to the end (firing OnComplete);
    // an infinite tween is simply killed. Killing twice does nothing.
    void Kill(bool complete = false);
    // Jumps to the end of a finite tween.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Back to the start values and the start of the delay, playing.
    void Restart();
    // Moves to a time measured from the start of the delay.
    void Goto(float elapsed);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return nested_; }
    bool unscaled() const { return unscaled_; }
    std::int64_t id() const { return id_; }
    bool hasId() const { return hasId_; }
    const void* target() const { return target_; }
    Ease ease() const { return ease_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // Delay plus every loop; infinite for endless loops.
    float FullDuration() const;
    float Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return completedLoops_; }
    // False once the linked object is gone.
    bool LinkAlive() const;

    // For the manager: advance by dt seconds of this tween's clock.
    void Advance(float dt);

protected:
    explicit Tween(float duration);
    // First time the tween is reached after its delay: take start values.
    virtual void Startup() {}
    // Show the state at local time in [0, duration] of loop `loop`
    // (direction already resolved for yoyo).
    virtual void Apply(float localTime, int loop) = 0;
    // Called before a restart loop replays from its start values.
    virtual void Rewind() {}
    // Forgets start values, so the next start takes them again.
    virtual void ResetStartup() {}

    float duration_;

private:
    friend class Sequence;
    void SetElapsed(float elapsed);
    void ApplyLoop(float t, int loop);

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool hasId_ = false;
    std::int64_t id_ = 0;
    const void* target_ = nullptr;
    bool linked_ = false;
    Handle<Object> link_;

    float elapsed_ = 0;
    int currentLoop_ = 0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

protected:
    float EasedAt(float localTime) const;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
