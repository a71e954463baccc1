#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace engine {

// A layer: its own state machine whose pose is blended over the layers
// before it by its weight, on the joints of its mask only.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;            // the first layer always plays at weight 1
    std::vector<std::string> maskJoints;   // empty: every joint
    std::uint64_t mask = ~std::uint64_t{0};  // bit i: controller joint i (set by the controller)
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;  // tested before the current state's
    int defaultState = 0;
};

}  // namespace engine
