#pragma once
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// A transition between two states of a layer. It is taken when every
// condition holds and, with hasExitTime, once the source state's normalised
// time (counting passes: 1.5 is half-way through the second) has reached
// exitTime. Triggers among the conditions are consumed when it is taken.
struct AnimatorStateTransition {
    // Destination: a state index of the layer, or kPreviousState for the state
    // the layer was in before the source state was entered.
    static constexpr int kPreviousState = -1;
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;       // normalised time of the source state
    float duration = 0.1f;       // cross-fade, seconds of the animator's clock; 0: a cut
    float offset = 0.0f;         // normalised time the destination starts at, [0, 1)
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the current state
};

}  // namespace engine
