#pragma once
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// A parameter of an animation set. Bools and triggers hold 0 or 1; ints are
// kept as floats (exact up to 2^24).
struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;  // Animator::StringToHash(name)
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultValue = 0.0f;
};

}  // namespace engine
