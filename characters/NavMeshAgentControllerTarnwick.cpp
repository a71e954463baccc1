#include "characters/NavMeshAgentControllerTarnwick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {
// Knock-back: the agent's speed and turning speed while it is knocked back,
// and how long (real seconds) the knock-back lasts.
constexpr float kKnockBackSpeed = 1000.0f;
constexpr float kKnockBackAngularSpeed = 0.0f;
constexpr float kKnockBackSeconds = 2.0f;
constexpr float kTinyLength = 0.00001f;
constexpr float kSameDestination = 0.01f;  // metres: a destination this close to the current one is that one
// A blocked knock-back stops this far (metres) short of what blocks it.
constexpr float kKnockBackWallGap = 1.0f;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < kTinyLength ? glm::vec3(0.0f) : v / length;
}

// Hosted by the controller: deactivating it (the pool) ends the wait; the
// next Active(true) then puts the speeds back.
engine::Coroutine KnockBackEnd(engine::Handle<NavMeshAgentControllerTarnwick> self, std::function<void()> finish) {
    co_await engine::WaitForSecondsRealtime{kKnockBackSeconds};
    NavMeshAgentControllerTarnwick* c = self.Get();
    if (!c) co_return;
    c->Active(true);
    if (finish) finish();
}
}  // namespace

void NavMeshAgentControllerTarnwick::Awake() { navMeshAgent = GetComponent<engine::NavMeshAgent>(); }

void NavMeshAgentControllerTarnwick::RestoreAfterKnockBack() {
    if (!knockedBack_) return;
    knockedBack_ = false;
    if (!navMeshAgent) return;
    navMeshAgent->SetSpeed(speedBefore_);
    navMeshAgent->SetAngularSpeed(angularSpeedBefore_);
}

void NavMeshAgentControllerTarnwick::Active(bool on) {
    if (!navMeshAgent) return;
    navMeshAgent->SetEnabled(on);
    if (!on) return;
    RestoreAfterKnockBack();
    navMeshAgent->Warp(transform().position());
}

void NavMeshAgentControllerTarnwick::StopMove() {
    if (!navMeshAgent) return;
    const glm::vec3 here = transform().position();
    // Told again every frame while a bot freezes: a new request would re-plan for nothing.
    if (glm::distance(navMeshAgent->destination(), here) < kSameDestination) return;
    navMeshAgent->SetDestination(here);
}

void NavMeshAgentControllerTarnwick::KnockBack(const engine::Transform& attacker, float range, std::function<void()> finish) {
    const glm::vec3 target = GetKnockBackPosition(transform().position() - attacker.position(), range);
    if (navMeshAgent) {
        navMeshAgent->SetDestination(target);
        if (!knockedBack_) {  // a knock-back under way already holds the speeds to go back to
            speedBefore_ = navMeshAgent->speed();
            angularSpeedBefore_ = navMeshAgent->angularSpeed();
            knockedBack_ = true;
        }
        navMeshAgent->SetSpeed(kKnockBackSpeed);
        navMeshAgent->SetAngularSpeed(kKnockBackAngularSpeed);
        navMeshAgent->SetEnabled(false);
    }
    StopCoroutine(knockBack_);
    knockBack_ = StartCoroutine(KnockBackEnd(engine::Handle<NavMeshAgentControllerTarnwick>(this), std::move(finish)));
}

glm::vec3 NavMeshAgentControllerTarnwick::GetKnockBackPosition(glm::vec3 direction, float range) const {
    const glm::vec3 from = transform().position();
    const glm::vec3 target = from + NormalisedOrZero(direction) * range;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::Raycast(from, target, &hit, engine::NavMesh::AllAreas)) return target;
    return hit.position + NormalisedOrZero(from - hit.position) * kKnockBackWallGap;
}
