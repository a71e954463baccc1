#pragma once
#include <string>

namespace engine {

// What a layer plays. normalizedTime counts passes (1.25: a quarter into the
// second pass of a looping clip); a clip that does not loop stops at 1.
struct AnimatorStateInfo {
    bool valid = false;  // false: no such layer or no state (or no next state outside a transition)
    std::string name;
    int nameHash = 0;    // Animator::StringToHash(name)
    int stateIndex = -1;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // clip length in seconds; 0 for an empty state
    float speed = 1.0f;   // the state's own speed
    bool loop = false;

    bool IsName(const std::string& n) const;
};

}  // namespace engine
