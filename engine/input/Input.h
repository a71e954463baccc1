#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Static view of the current InputSystem; with none, everything reads as idle.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool anyKeyDown();
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();
};

}  // namespace engine
