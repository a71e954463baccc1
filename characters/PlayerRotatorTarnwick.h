#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Transform;
}

// Yaw and pitch of the first-person view from the drag area's input.
class PlayerRotatorTarnwick : public engine::Behaviour {
public:
    engine::Transform* horizontalRotator = nullptr;  // turned about the vertical axis; may be null
    engine::Transform* verticalRotator = nullptr;    // tilted up and down; may be null
    float rotationSpeed = 7.0f;
    float changeSpeed = 0.0f, thresold = 0.0f;
    glm::vec2 targetAngle{0.0f};  // the latest drag input, in drag units
    float targetVerticalRotate = 0.0f;    // degrees
    float targetHorizontalRotate = 0.0f;  // degrees
    float minXAngle = -40.0f;
    float maxXAngle = 40.0f;

    // The frame time the drag's turn is scaled by is the reference frame's
    // (1/60 s), not the frame's own: a drag report is a per-frame difference
    // already, so the same swipe turns the same angle at any frame rate.
    static constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;

    void Update() override;
    void ResetAngle(Team team);
    // A drag report: applied once at once, then kept in force every reference
    // frame until the next report.
    void SetTargetAngle(glm::vec2 v);

private:
    // Turns by `v` held for `frames` reference frames.
    void Turn(glm::vec2 v, float frames);
    // A frame without a report keeps the last one in force for its length;
    // that share is applied at the next frame unless a report arrives first
    // (a report made later in the same frame covers it), so the order of the
    // input's and the rotator's updates within a frame does not matter.
    float pendingSeconds_ = 0.0f;
    long reportFrame_ = -1;
};
