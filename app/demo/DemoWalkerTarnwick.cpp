#include "app/demo/DemoWalkerTarnwick.h"

#include <glm/geometric.hpp>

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

void DemoWalkerTarnwick::FaceOpponent() {
    DemoCharacterTarnwick* nearest = nullptr;
    float best = 0;
    for (engine::GameObject* root : gameObject()->scene()->GetRootGameObjects()) {
        auto* other = root->activeInHierarchy() ? root->GetComponent<DemoCharacterTarnwick>() : nullptr;
        if (!other || other->CurrentTeam == character_->CurrentTeam) continue;
        const float d = glm::distance(other->transform().position(), transform().position());
        if (!nearest || d < best) {
            nearest = other;
            best = d;
        }
    }
    character_->SetNearestOpponent(nearest);
    if (!nearest) return;
    glm::vec3 to = nearest->transform().position() - transform().position();
    to.y = 0;
    if (glm::length(to) > 1e-3f) transform().SetForward(glm::normalize(to));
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
        FaceOpponent();
        if (character_->Strike()) attackLeft_ = kLongestAttack;
        return;
    }
    if (moving_) {
        if (agent && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() + 0.1f) {
            moving_ = false;
            waitLeft_ = engine::Random::Range(0.5f, 2.5f);
            ChangeAnimation(CharacterAnimState::Idle);
            strikesLeft_ = character_ && engine::Random::value() < strikeChance ? strikesPerStop : 0;
        }
        return;
    }
    waitLeft_ -= dt;
    if (waitLeft_ <= 0) PickDestination();
}
