#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

class AnimationClip;

// A state of a layer: a clip (null: an empty state that poses nothing, so the
// layers below show through) played at a speed, and its outgoing transitions
// in the order they are tested.
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;  // multiplies the animator's speed; negative plays as 0
    std::vector<AnimatorStateTransition> transitions;
    std::vector<int> jointMap;  // clip joint i -> controller joint index (set by the controller)
};

}  // namespace engine
