#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace engine

// Runs the demo's show: switches the camera between the overview and the
// follow set-up every few seconds (the brain blends), swings the doors open
// and shut, and offers a free-fly camera.
// Keys: C switch set-up, F free-fly on or off, W A S D fly, Q E down and up,
// Shift faster, right mouse drag to look, Esc quit.
class DemoDirectorTarnwick : public engine::Behaviour {
public:
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* overview = nullptr;
    engine::VirtualCamera* follow = nullptr;
    std::vector<engine::Transform*> doors;
    float switchEvery = 6.0f;  // seconds of game time

    void Start() override;
    void Update() override;
    // To the other view (the C key; also every `switchEvery` seconds).
    void Switch();

private:
    void FreeFly(float dt);
    float untilSwitch_ = 0.0f;
    bool freeFly_ = false;
    float yaw_ = 0.0f, pitch_ = 0.0f;
    std::vector<float> doorBase_;
};
