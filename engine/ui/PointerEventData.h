#pragma once
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger's state as the event system hands it to handlers. Positions are
// screen pixels; the objects may be null.
class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};             // since the previous event of this finger
    glm::vec2 pressPosition{0};
    float pressTime = 0;            // unscaled seconds
    GameObject* pointerEnter = nullptr;    // what the finger is over now
    GameObject* pointerPress = nullptr;    // the down handler's object
    GameObject* pointerDrag = nullptr;     // the drag handler's object
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
};

}  // namespace engine
