/*
 * Turns drag reports into a clamped pitch and a free yaw on two separate transforms.
 * SetTargetAngle applies a report at once, while Update goes on applying the last one, a frame
 * late, through pendingSeconds_. ResetAngle clears the whole state and picks the turning speed by
 * team.
 */
#include "characters/PlayerRotatorTarnwick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/vocabulary/ConstantsTarnwick.h"

namespace {
// Drag values shorter than this turn nothing.
constexpr float kMinInput = 0.001f;
}  // namespace

void PlayerRotatorTarnwick::Update() {
    if (pendingSeconds_ > 0.0f) {
        // A frame of 1/30 s counts as two reference frames, so a held drag turns equally fast at
        // any frame rate.
        Turn(targetAngle, pendingSeconds_ / kReferenceFrameSeconds);
        pendingSeconds_ = 0.0f;
    }
    if (reportFrame_ != engine::Time::frameCount()) pendingSeconds_ = engine::Time::deltaTime();
}

void PlayerRotatorTarnwick::SetTargetAngle(glm::vec2 v) {
    targetAngle = v;
    pendingSeconds_ = 0.0f;
    reportFrame_ = engine::Time::frameCount();
    Turn(v, 1.0f);
}

void PlayerRotatorTarnwick::Turn(glm::vec2 v, float frames) {
    if (glm::length(v) <= kMinInput) return;
    const float scale = rotationSpeed * kReferenceFrameSeconds * frames;
    // At speed 7 a v.y of 60 takes 60 * 7 / 60 = 7 degrees off the pitch. The stored value itself
    // is clamped, so a drag reversed at the limit takes effect at once.
    targetVerticalRotate = std::clamp(targetVerticalRotate - v.y * scale, minXAngle, maxXAngle);
    targetHorizontalRotate += v.x * scale;
    if (verticalRotator) verticalRotator->SetLocalEulerAngles({targetVerticalRotate, 0.0f, 0.0f});
    if (horizontalRotator) horizontalRotator->SetLocalEulerAngles({0.0f, targetHorizontalRotate, 0.0f});
}

void PlayerRotatorTarnwick::ResetAngle(Team team) {
    targetVerticalRotate = 0.0f;
    targetHorizontalRotate = 0.0f;
    targetAngle = glm::vec2(0.0f);
    pendingSeconds_ = 0.0f;
    if (horizontalRotator) horizontalRotator->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (verticalRotator) verticalRotator->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rotationSpeed = team == Team::Hider ? ConstantsTarnwick::HIDER_ROTATE_SPEED : ConstantsTarnwick::SEEKER_ROTATE_SPEED;
}
