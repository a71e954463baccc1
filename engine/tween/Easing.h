#pragma once
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

// The easing curves as functions of normalised time t in [0, 1]. Every curve
// maps 0 to 0 and 1 to 1; back and elastic overshoot in between.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "OutQuad", "InOutSine", ... ; false for an unknown name.
    static bool Parse(std::string_view name, Ease& out);
    static std::string_view Name(Ease ease);
    static constexpr float kBackOvershoot = 1.70158f;
};

}  // namespace engine
