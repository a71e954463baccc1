#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

// Adapts a camera's view size to the screen's aspect ratio, once at start:
// both the orthographic size and the field of view are scaled by
// (screen height / width) / (reference height / width), so a screen wider
// than the reference gets a factor below 1.
class AutoSizeCamera : public engine::Behaviour {
public:
    engine::Handle<engine::Camera> mainCamera;  // may be null: nothing changes
    glm::vec2 defaultScreen{1920.0f, 1080.0f};  // reference width, height in pixels

    void Start() override;
};
