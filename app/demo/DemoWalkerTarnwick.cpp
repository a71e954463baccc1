#include "app/demo/DemoWalkerTarnwick.h"

#include <glm/geometric.hpp>

#include "app/demo/DemoBulletTarnwick.h"
#include "content/models/ProceduralAnimatorTarnwick.h"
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
            if (animator) animator->SetState(kRun);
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
    if (attackLeft_ > 0) {
        attackLeft_ -= dt;
        if (attackLeft_ <= 0 && animator) animator->SetState(kIdle);
        return;
    }
    if (moving_) {
        if (agent && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() + 0.1f) {
            moving_ = false;
            waitLeft_ = engine::Random::Range(0.5f, 2.5f);
            if (animator) animator->SetState(kIdle);
            if (engine::Random::value() < 0.4f && animator) {
                animator->attackType = engine::Random::Range(0, 3);
                animator->SetState(kAttack);
                attackLeft_ = ProceduralAnimatorTarnwick::Length(kAttack);
                if (shoots) Fire();
            }
        }
        return;
    }
    waitLeft_ -= dt;
    if (waitLeft_ <= 0) PickDestination();
}
