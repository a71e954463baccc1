#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

// The thin wrapper around a character's navigation-mesh agent that the bots'
// and the player's movers share. The agent sits on the same object and is
// looked up at creation; every operation copes with it being absent.
class NavMeshAgentControllerTarnwick : public engine::Behaviour {
public:
    engine::NavMeshAgent* navMeshAgent = nullptr;  // may be null

    void Awake() override;
    // On: the agent is enabled and placed exactly at the character's position
    // (without a path; the destination on record is the old one).
    virtual void Active(bool on);
    // The agent's destination becomes the character's own position.
    virtual void StopMove();
    // Knock-back away from attacker over `range` metres; finish (may be empty)
    // runs after 2 s of real time.
    void KnockBack(const engine::Transform& attacker, float range, std::function<void()> finish);
    glm::vec3 GetKnockBackPosition(glm::vec3 direction, float range) const;

private:
    // Puts back the speeds a knock-back had set, also one cut short (a recycle ends its wait).
    void RestoreAfterKnockBack();
    engine::CoroutineHandle knockBack_;
    bool knockedBack_ = false;  // the agent holds the knock-back speeds
    float speedBefore_ = 0.0f, angularSpeedBefore_ = 0.0f;
};
