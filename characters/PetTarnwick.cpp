/*
 * Keeps a pooled pet model as a child and moves it after a target. Setup has to succeed first: it
 * spawns the model and sets isSettedUp, without which Update does nothing. After that a frame runs
 * either CheckMove or Move, chosen by isMoving; both measure curDistance and hand over to the
 * other at their own threshold, starting the matching animation.
 */
#include "characters/PetTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/PetModelTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "foundation/PoolObjects.h"
#include "foundation/Vector3Extension.h"

using FerroExtension::Common::PoolObjects;
using FerroExtension::Common::RecylableObject;

void PetTarnwick::Setup(engine::Transform* target, const std::shared_ptr<PetDataTarnwick>& data) {
    // Goes true again only once a model is in place, so the early returns below leave the pet
    // idle.
    isSettedUp = false;
    followerTarget = target;
    isMoving = false;
    if (target) transform().SetPosition(FerroExtension::Vector3Extension::GetRandomInRange(target->position(), 1, 0, 1));
    PoolObjects* pool = PoolObjects::Ins();
    if (model) {
        if (pool) pool->DestroyObject(model);
        model = nullptr;
    }
    if (!data || !pool) return;
    engine::GameObject* templ = engine::PrefabRegistry::GetTemplate(data->Model);
    RecylableObject* prefab = templ ? templ->GetComponent<RecylableObject>() : nullptr;
    RecylableObject* copy = pool->SpawnObject(prefab, &transform());
    if (!copy) return;
    model = copy->GetComponent<PetModelTarnwick>();
    if (!model) {  // a template that is no pet model: give the copy back
        pool->DestroyObject(copy);
        return;
    }
    isSettedUp = true;
    model->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->SetAnimation(PetModelTarnwick::PetState::Idle);
}

void PetTarnwick::Update() {
    if (!isSettedUp || !followerTarget) return;
    if (isMoving)
        Move();
    else
        CheckMove();
}

void PetTarnwick::CheckMove() {
    curDistance = glm::distance(transform().position(), followerTarget->position());
    // The gap between the two thresholds stops flicker: with 5 and 2 metres, a pet 4 metres away
    // keeps doing what it was doing.
    if (curDistance > allowedDistance) {
        isMoving = true;
        if (model) model->SetAnimation(PetModelTarnwick::PetState::Run);
    }
}

void PetTarnwick::Move() {
    const glm::vec3 target = followerTarget->position();
    const glm::vec3 towards = target - transform().position();
    const float length = glm::length(towards);
    const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : towards / length;
    // World space, because LookAt below turns this transform and a local step would turn with it.
    transform().Translate(direction * engine::Time::deltaTime() * followSpeed, engine::Space::World);
    // Measured anew after the step; on top of the target there is no direction to look in.
    const glm::vec3 facing = target - transform().position();
    if (glm::length(facing) > 0.00001f) transform().LookAt(target);
    curDistance = glm::distance(transform().position(), target);
    if (curDistance < targerDistance) {
        isMoving = false;
        if (model) model->SetAnimation(PetModelTarnwick::PetState::Idle);
    }
}
