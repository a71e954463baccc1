/*
 * Lays tweens and callbacks on one timeline and plays it by giving each child the sequence's local
 * time minus the child's start. The building calls extend duration_, which doubles as the append
 * position. Apply compares the new time with lastLocal_ to tell forward from backward play and to
 * find the callbacks just crossed. Rewind resets the children and lastLocal_ for another pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : Tween(0) {}

void Sequence::Adopt(const TweenPtr& tween) {
    // The manager drops nested tweens from its list, and they are not auto-killed at their end, so
    // the sequence can replay them.
    tween->nested_ = true;
    tween->paused_ = false;
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
    if (!tween || tween.get() == this) return *this;
    Adopt(tween);
    if (time < 0) time = 0;
    children_.push_back({tween, time});
    lastStart_ = time;
    // An endless child counts as a single pass, because its infinite FullDuration would leave the
    // sequence without an end.
    float full = tween->loops() < 0 ? tween->delay() + tween->duration() : tween->FullDuration();
    duration_ = std::max(duration_, time + full);
    return *this;
}

Sequence& Sequence::Append(const TweenPtr& tween) { return Insert(duration_, tween); }

Sequence& Sequence::Join(const TweenPtr& tween) {
    const float at = lastStart_;
    Insert(at, tween);
    return *this;
}

void Sequence::ShiftAll(float by) {
    for (auto& c : children_) c.start += by;
    for (auto& c : cues_) c.time += by;
    duration_ += by;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return *this;
    // Shifting first keeps the new child at 0: prepending 1 s to a 2 s sequence moves its child
    // from 0 to 1 and the duration to 3.
    ShiftAll(tween->FullDuration());
    Adopt(tween);
    children_.insert(children_.begin(), Child{tween, 0});
    lastStart_ = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (seconds > 0) ShiftAll(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) { return InsertCallback(duration_, std::move(cb)); }

Sequence& Sequence::InsertCallback(float time, Callback cb) {
    cues_.push_back({time < 0 ? 0 : time, std::move(cb)});
    duration_ = std::max(duration_, time);
    return *this;
}

void Sequence::Apply(float localTime, int) {
    const float prev = lastLocal_;
    lastLocal_ = localTime;
    if (localTime >= prev) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Child c = children_[i];  // a callback may add children
            if (!c.tween->IsActive() || localTime < c.start) continue;
            c.tween->SetElapsed(localTime - c.start);
        }
        for (std::size_t i = 0; i < cues_.size(); ++i) {
            const float at = cues_[i].time;
            // A step from 0.9 to 1.0 fires a callback at 1.0, and the next step does not repeat
            // it.
            if ((at > prev && at <= localTime) || (prev < 0 && at == 0)) {
                auto cb = cues_[i].cb;
                if (cb) cb();
                if (!IsActive()) return;
            }
        }
    } else {
        // Backward play runs latest to earliest, so the earliest child writes last; callbacks do
        // not fire.
        for (std::size_t i = children_.size(); i-- > 0;) {
            Child c = children_[i];
            if (!c.tween->started_) continue;
            c.tween->SetElapsed(localTime - c.start);
        }
    }
}

void Sequence::Rewind() {
    // Latest first, so the earliest child's start values win where they share a property.
    for (std::size_t i = children_.size(); i-- > 0;) {
        Tween& t = *children_[i].tween;
        if (!t.started_) continue;
        t.SetElapsed(0);
        t.Rewind();
        // Cleared by hand because a zero-length child jumps straight to its last loop and
        // completes even at time 0.
        t.currentLoop_ = 0;
        t.completedLoops_ = 0;
        t.completed_ = false;
    }
    lastLocal_ = -1;
}

}  // namespace engine
