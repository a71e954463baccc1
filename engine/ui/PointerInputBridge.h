#pragma once
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Engine;
class EventSystem;

// Hands each frame's touches (the mouse among them, as one finger) to the
// current event system, right after the input state of the frame is made, so
// UI handlers run before the frame's Update. Construct it after the
// InputSystem it follows: hooks of one phase run in the order they were added.
class PointerInputBridge {
public:
    explicit PointerInputBridge(Engine& engine);
    ~PointerInputBridge();
    PointerInputBridge(const PointerInputBridge&) = delete;
    PointerInputBridge& operator=(const PointerInputBridge&) = delete;

    // One frame's touches to an event system; fingers that only stayed put send nothing.
    static void Forward(const std::vector<Touch>& touches, EventSystem& events);

private:
    Engine& engine_;
    int hook_ = 0;
};

}  // namespace engine
