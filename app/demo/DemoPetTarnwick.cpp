/*
 * Moves the pet over the ground plane toward its owner, with separate start and stop distances so
 * that it does not flicker between running and waiting.
 */
#include "app/demo/DemoPetTarnwick.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void DemoPetTarnwick::Update() {
    engine::GameObject* o = owner.Get();
    if (!o) return;
    glm::vec3 to = o->transform().position() - transform().position();
    to.y = 0;
    float d = glm::length(to);
    if (!running_ && d > 5.0f) {
        running_ = true;
        if (animator) animator->SetTrigger("Run");
    }
    if (!running_) return;
    if (d > 1e-5f) {
        // The step is capped at the remaining distance, so a long frame cannot overshoot the
        // owner.
        transform().SetPosition(transform().position() + to / d * std::min(d, speed * engine::Time::deltaTime()));
        transform().SetForward(to / d);
    }
    if (d < 2.0f) {
        running_ = false;
        if (animator) animator->SetTrigger("Idle");
    }
}
