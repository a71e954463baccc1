#include "app/demo/DemoWalkerTarnwick.h"

#include <glm/geometric.hpp>

#include "app/demo/DemoBulletTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"

namespace {
constexpr int kIdle = 0, kRun = 1, kAttack = 2;
}

void DemoWalkerTarnwick::SetAnimator(engine::Animator* animator) {
    animator_ = animator;
    if (animator_) animator_->animationEvent.Add([this](const std::string& name) { OnAnimationEvent(name); });
}

void DemoWalkerTarnwick::ChangeAnimation(int state) {
    if (!animator_) return;
    animator_->SetInteger("StateType", state);
    animator_->SetTrigger("OnChangeState");
}

void DemoWalkerTarnwick::OnAnimationEvent(const std::string& name) {
    if (name == "Attack" && shoots) Fire();
    if (name == "EndAttack") attacking_ = false;
}

void DemoWalkerTarnwick::Start() {
    home_ = transform().position();
    waitLeft_ = engine::Random::Range(0.0f, 2.0f);
}

void DemoWalkerTarnwick::PickDestination() {
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) return;
    for (int attempt = 0; attempt < 8; ++attempt) {
        glm::vec2 r = engine::Random::insideUnitCircle() * wanderRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(home_ + glm::vec3(r.x, 0, r.y), &hit, 3.0f, engine::NavMesh::AllAreas) &&
            agent->SetDestination(hit.position)) {
            moving_ = true;
            ChangeAnimation(kRun);
            return;
        }
    }
}

void DemoWalkerTarnwick::Fire() {
    engine::Prefab* bullet = engine::PrefabRegistry::Get("Bullet");
    if (!bullet) return;
    engine::GameObject* b = engine::Instantiate(*bullet);
    b->transform().SetPositionAndRotation(transform().position() + glm::vec3(0, 1.2f, 0) + transform().forward() * 0.6f,
                                          transform().rotation());
    b->AddComponent<DemoBulletTarnwick>();
}

void DemoWalkerTarnwick::Update() {
    float dt = engine::Time::deltaTime();
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (strikeNext_) {
        // A frame after stopping, so the legs have gone to idle under the strike.
        strikeNext_ = false;
        animator_->SetInteger("AttackType", engine::Random::Range(0, 3));
        ChangeAnimation(kAttack);
        attacking_ = true;
        return;
    }
    if (attacking_) return;
    if (moving_) {
        if (agent && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() + 0.1f) {
            moving_ = false;
            waitLeft_ = engine::Random::Range(0.5f, 2.5f);
            ChangeAnimation(kIdle);
            strikeNext_ = engine::Random::value() < 0.4f && animator_;
        }
        return;
    }
    waitLeft_ -= dt;
    if (waitLeft_ <= 0) PickDestination();
}
