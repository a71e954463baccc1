#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks placed on one timeline. A tween added to a sequence
// stops playing on its own; the sequence drives it. Children take their
// start values when the timeline first reaches them.
class Sequence final : public Tween {
public:
    Sequence();

    // After everything so far.
    Sequence& Append(const TweenPtr& tween);
    // At the start of the last appended (or inserted) tween.
    Sequence& Join(const TweenPtr& tween);
    // At a time from the start of the sequence.
    Sequence& Insert(float time, const TweenPtr& tween);
    Sequence& Prepend(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float time, Callback cb);

    std::size_t childCount() const { return children_.size(); }

protected:
    void Apply(float localTime, int loop) override;
    void Rewind() override;

private:
    struct Child {
        TweenPtr tween;
        float start;
    };
    struct Cue {
        float time;
        Callback cb;
    };
    void Adopt(const TweenPtr& tween);
    void ShiftAll(float by);

    std::vector<Child> children_;
    std::vector<Cue> cues_;
    float lastStart_ = 0;
    float lastLocal_ = -1;  // -1: nothing shown in this loop yet
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
