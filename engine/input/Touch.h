#pragma once
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame. Positions are pixels from the bottom
// left of the window; fingerId is the lowest number free when it landed.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // motion since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
