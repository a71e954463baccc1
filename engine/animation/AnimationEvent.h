#pragma once
#include <string>

namespace engine {

// A named marker on a clip's timeline. The animator raises its name through
// Animator::animationEvent when playback passes it.
struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start, [0, length]
    std::string name;
};

}  // namespace engine
