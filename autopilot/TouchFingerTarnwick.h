#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

// One finger of the autopilot on the screen, injected into the current
// engine::InputSystem as a person's finger would arrive (touch down, moves,
// touch up). Positions are screen pixels from the bottom left. Without a
// current input system every call does nothing and the finger stays up.
class TouchFingerTarnwick {
public:
    // sourceId tells this finger apart from the others and from the mouse
    // (engine::InputSystem::kMouseFinger); any other value is fine.
    explicit TouchFingerTarnwick(std::int64_t sourceId) : sourceId_(sourceId) {}

    bool isDown() const { return down_; }
    glm::vec2 position() const { return position_; }
    // Where it landed last; meaningful while down.
    glm::vec2 landedAt() const { return landedAt_; }

    void Land(glm::vec2 at);
    // A move to where the finger already is is no move (the platform reports none).
    void MoveTo(glm::vec2 to);
    void Lift();

private:
    std::int64_t sourceId_;
    bool down_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 landedAt_{0.0f};
};
