#include "app/demo/DemoWalkerTarnwick.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/demo/DemoCharacterTarnwick.h"
#include "characters/AnimationEventTriggerTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

void DemoWalkerTarnwick::SetCharacter(DemoCharacterTarnwick* character) {
    character_ = character;
    if (!character_ || !character_->AnimationEventTrigger) return;
    trigger_ = character_->AnimationEventTrigger;
    endToken_ = trigger_->RegisterEvent("EndAttack", [this] { attackLeft_ = 0; });
}

void DemoWalkerTarnwick::OnDestroy() {
    if (AnimationEventTriggerTarnwick* t = trigger_.Get()) t->UnregisterEvent("EndAttack", endToken_);
    endToken_ = 0;
}

void DemoWalkerTarnwick::ChangeAnimation(CharacterAnimState state) {
    if (character_ && character_->MainAnimationController) character_->MainAnimationController->ChangeAnimation(state);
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
            ChangeAnimation(CharacterAnimState::Run);
            return;
        }
    }
}

namespace {
constexpr float kChest = 1.2f;     // metres above the feet, where shots leave
constexpr float kLongestLook = 20.0f;  // metres a free line is looked for

// Metres from `from` along `direction` (unit) before anything solid, up to `most`.
float FreeRun(const glm::vec3& from, const glm::vec3& direction, float most) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(from, direction, most, engine::Physics::AllLayers, &hit) ? hit.distance : most;
}
}  // namespace

void DemoWalkerTarnwick::FaceTarget() {
    const glm::vec3 chest = transform().position() + glm::vec3(0, kChest, 0);
    DemoCharacterTarnwick* nearest = nullptr;
    glm::vec3 facing{0.0f};
    float best = 0;
    for (engine::GameObject* root : gameObject()->scene()->GetRootGameObjects()) {
        auto* other = root->activeInHierarchy() ? root->GetComponent<DemoCharacterTarnwick>() : nullptr;
        if (!other || other->CurrentTeam == character_->CurrentTeam) continue;
        glm::vec3 to = other->transform().position() - transform().position();
        to.y = 0;
        const float d = glm::length(to);
        if (d < 1e-3f || (nearest && d >= best)) continue;
        // Only one in sight: a shot at one behind a wall would end at the wall.
        if (d < kLongestLook && FreeRun(chest, to / d, d) < d - 0.5f) continue;
        nearest = other;
        facing = to / d;
        best = d;
    }
    character_->SetNearestOpponent(nearest);
    if (!nearest) {
        // Nobody in sight: the way with the longest free line, so the shot is seen flying.
        float longest = -1;
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * static_cast<float>(i));
            const glm::vec3 way{std::sin(a), 0, std::cos(a)};
            const float run = FreeRun(chest, way, kLongestLook);
            if (run > longest) {
                longest = run;
                facing = way;
            }
        }
    }
    transform().SetForward(facing);
}

void DemoWalkerTarnwick::Update() {
    float dt = engine::Time::deltaTime();
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (attackLeft_ > 0) {
        attackLeft_ -= dt;
        return;
    }
    if (strikesLeft_ > 0) {
        // From the frame after stopping, so the legs have gone to idle under the strike.
        --strikesLeft_;
        FaceTarget();
        if (character_->Strike()) attackLeft_ = kLongestAttack;
        return;
    }
    if (moving_) {
        if (agent && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() + 0.1f) {
            moving_ = false;
            // Stopped for good: a last drift would turn it back from where it aims.
            agent->ResetPath();
            waitLeft_ = engine::Random::Range(0.5f, 2.5f);
            ChangeAnimation(CharacterAnimState::Idle);
            strikesLeft_ = character_ && engine::Random::value() < strikeChance ? strikesPerStop : 0;
        }
        return;
    }
    waitLeft_ -= dt;
    if (waitLeft_ <= 0) PickDestination();
}
