#pragma once
#include <string>

namespace engine {

// If / IfNot: a bool or trigger is set / not set. Greater / Less: a float or
// int compared with the threshold. Equals / NotEqual: an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

}  // namespace engine
