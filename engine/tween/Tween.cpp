/*
 * Keeps the clock and life cycle of a tween, while subclasses supply what is shown through
 * Startup, Apply and Rewind. Advance, Goto, Complete and a parent sequence all end in SetElapsed,
 * which turns elapsed time into a loop index and a local time, applies them and fires the
 * callbacks. Callbacks are copied before they are called, so one may replace itself while running.
 * A killed tween cannot be restarted.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/Easing.h"

namespace engine {

Tween::Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops becomes one; a negative count means endless.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetId(std::int64_t id) {
    id_ = id;
    hasId_ = true;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetLink(Object* object) {
    linked_ = object != nullptr;
    link_ = Handle<Object>(object);
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

float Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
    return delay_ + duration_ * static_cast<float>(loops_);
}

// linked_ tells a tween that never had a link from one whose object has been destroyed.
bool Tween::LinkAlive() const { return !linked_ || link_.Get() != nullptr; }

float Tween::EasedAt(float localTime) const {
    if (duration_ <= 0) return 1;
    return Easing::Evaluate(ease_, localTime / duration_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && loops_ >= 0 && !completed_) {
        SetElapsed(FullDuration());
        if (killed_) return;  // completing auto-killed it
    }
    // Set before the callback, so a Kill from inside OnKill returns at once.
    killed_ = true;
    if (onKill_) {
        auto cb = onKill_;
        cb();
    }
}

void Tween::Complete() {
    if (killed_ || loops_ < 0) return;
    SetElapsed(FullDuration());
}

void Tween::Restart() {
    if (killed_) return;
    // started_ stays true, so the start values are kept and OnStart does not fire again.
    if (started_) {
        ApplyLoop(0, 0);
        Rewind();
    }
    elapsed_ = 0;
    currentLoop_ = 0;
    completedLoops_ = 0;
    completed_ = false;
    paused_ = false;
}

void Tween::Goto(float elapsed) {
    if (!killed_) SetElapsed(elapsed);
}

void Tween::Advance(float dt) {
    // Only this path honours paused_; Goto and a parent sequence can still move a paused tween.
    if (killed_ || paused_ || completed_) return;
    SetElapsed(elapsed_ + dt);
}

void Tween::ApplyLoop(float t, int loop) {
    // Odd yoyo loops run backward: with duration 2, t = 0.5 in loop 1 shows 1.5.
    const bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    Apply(backward ? duration_ - t : t, loopType_ == LoopType::Incremental ? loop : 0);
}

void Tween::SetElapsed(float elapsed) {
    if (elapsed < 0) elapsed = 0;
    // Going back before the end reopens a completed tween (sequences rewind their children).
    if (completed_ && elapsed < FullDuration()) completed_ = false;
    elapsed_ = elapsed;
    // Once started, a time inside the delay is not skipped but shows the start state, which lets
    // rewinding restore it.
    if (elapsed < delay_ && !started_) return;
    if (!started_) {
        started_ = true;
        Startup();
        if (onStart_) {
            auto cb = onStart_;
            cb();
        }
    }
    float t = elapsed - delay_;
    if (t < 0) t = 0;
    int loop;
    float local;
    bool finished = false;
    if (duration_ <= 0) {
        // A zero-length tween goes straight to its last loop, avoiding a division by zero.
        loop = loops_ < 0 ? 0 : loops_ - 1;
        local = 0;
        finished = loops_ >= 0;
    } else if (loops_ >= 0 && t >= duration_ * static_cast<float>(loops_)) {
        // Holds the end of the last loop; the division below would give the start of a loop that
        // does not exist.
        loop = loops_ - 1;
        local = duration_;
        finished = true;
    } else {
        // With delay 1 and duration 2, elapsed 6 gives t = 5, loop 2 and local 1.
        loop = static_cast<int>(std::floor(t / duration_));
        local = t - static_cast<float>(loop) * duration_;
    }
    // Moving back in time lowers the counters without firing callbacks.
    if (loop < currentLoop_) {
        currentLoop_ = loop;
        completedLoops_ = loop;
    }
    // A large step can cross several loops, and each one still gets its final state and step
    // callback.
    while (currentLoop_ < loop) {
        // Finish the loop being left, then start the next one from its start.
        ApplyLoop(duration_, currentLoop_);
        ++currentLoop_;
        completedLoops_ = currentLoop_;
        if (onStepComplete_) {
            auto cb = onStepComplete_;
            cb();
        }
        if (loopType_ == LoopType::Restart) Rewind();
        if (killed_) return;
    }
    if (duration_ <= 0) {
        ApplyLoop(0, loop);
    } else {
        ApplyLoop(local, loop);
    }
    if (onUpdate_) {
        auto cb = onUpdate_;
        cb();
    }
    if (finished && !completed_) {
        // Set before the callbacks, so calling Complete from one does not finish the tween twice.
        completed_ = true;
        completedLoops_ = loops_;
        if (onStepComplete_) {
            auto cb = onStepComplete_;
            cb();
        }
        if (onComplete_) {
            auto cb = onComplete_;
            cb();
        }
        if (autoKill_ && !nested_ && !killed_) Kill(false);
    }
}

}  // namespace engine
