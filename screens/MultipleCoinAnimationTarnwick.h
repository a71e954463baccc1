#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

// The win screen's needle: sweeps forever between two marks over a bar of
// bands, on real time; the band under it names the coin multiplier. The
// needle and both marks share one parent, whose local x units the bands are
// measured in (-118 .. 118; the template scales the bar, not the units).
class MultipleCoinAnimationTarnwick : public engine::Behaviour {
public:
    engine::Transform* arrow = nullptr;     // the needle; may be null (no sweep, multiplier 2)
    engine::Transform* startPos = nullptr;  // mark of one end; may be null
    engine::Transform* endPos = nullptr;    // mark of the other end; may be null
    float timeMove = 1.0f;                  // seconds of one sweep, real time
    engine::SequencePtr moveSequence;       // the running sweep; null when stopped

    // Puts the needle at startPos and sweeps to endPos and back, forever.
    void StartAnimation();
    // Ends the sweep, leaving the needle where it is.
    void StopAnimation();
    bool IsMoving() const;
    // The band under the needle's current local x.
    float GetMultiply() const;
    // The band at a local x: [-118, -38) 5, [-38, 38) 6, [38, 118) 4, elsewhere 2.
    static float MultiplyAt(float x);

    void OnDestroy() override;
};
