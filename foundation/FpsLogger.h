#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

// The developers' frame-rate label: counts frames and, once a second of the
// game clock (which the time scale slows and stops), writes "FPS: n" in the
// good colour at goodFps and above, else the bad one. Off, it clears the label.
class FpsLogger : public engine::Behaviour {
public:
    bool showFps = false;
    engine::Text* fpsText = nullptr;  // may be null
    glm::vec4 goodFpsColor{0, 1, 0, 1};
    glm::vec4 badFpsColor{1, 0, 0, 1};
    int goodFps = 55;
    int fpsCount = 0;
    float nextTime = 0;

    void Update() override;
};
