/*
 * Two countdowns run a cycle in which at most one walker lies on the ground: one picks the next
 * walker to drop, the other raises it. Fall serves both directions, switching the agent and the
 * walking logic opposite to the ragdoll so that they do not drive a limp body.
 */
#include "app/demo/DemoFallerTarnwick.h"

#include "app/demo/DemoWalkerTarnwick.h"
#include "characters/RagDollTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {
const glm::vec3 kDeathImpulse{0, 5, -5};  // N·s in world space, as a killed bot is pushed
}

void DemoFallerTarnwick::Update() {
    const float dt = engine::Time::deltaTime();
    if (untilFall_ < 0) untilFall_ = fallEvery;
    if (fallen_) {
        untilStand_ -= dt;
        if (untilStand_ <= 0) {
            Fall(*fallen_, false);
            fallen_ = nullptr;
        }
    }
    untilFall_ -= dt;
    // With the defaults a walker rises 3.5 s after its fall and the next one drops 1.5 s later.
    if (untilFall_ > 0 || fallen_ || walkers.empty()) return;
    untilFall_ = fallEvery;
    // One round at most, so a list without ragdolls ends the search; next_ carries on behind the
    // last pick.
    for (std::size_t tries = 0; tries < walkers.size(); ++tries) {
        engine::GameObject* w = walkers[next_++ % walkers.size()];
        if (w && w->GetComponentInChildren<RagDollTarnwick>()) {
            Fall(*w, true);
            fallen_ = w;
            untilStand_ = standAfter;
            return;
        }
    }
}

void DemoFallerTarnwick::Fall(engine::GameObject& walker, bool down) {
    auto* ragdoll = walker.GetComponentInChildren<RagDollTarnwick>();
    if (!ragdoll) return;
    if (auto* agent = walker.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(!down);
    if (auto* legs = walker.GetComponent<DemoWalkerTarnwick>()) legs->SetEnabled(!down);
    ragdoll->TurnOnOff(down);
    if (down) {
        ragdoll->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
    } else if (auto* animator = walker.GetComponentInChildren<engine::Animator>()) {
        // Idle until the walker picks its next point.
        animator->SetInteger("StateType", 0);
        animator->SetTrigger("OnChangeState");
    }
}
