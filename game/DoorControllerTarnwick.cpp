/*
 * Start puts the door in its closed pose, and the first trigger entry by a character with
 * CanOpenDoor opens it. That entry sets isOpen, which blocks later entries, disables the trigger,
 * opens the navigation area and starts a turn to the angle OpenAngle gives.
 */
#include "game/DoorControllerTarnwick.h"

#include "characters/CharacterTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

void DoorControllerTarnwick::Start() {
    isOpen = false;
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (openCollider) openCollider->SetEnabled(true);
}

float DoorControllerTarnwick::OpenAngle(const glm::vec3& p) const {
    // With X checked, p.x = -1 gives 90, or -90 when isReverse is set; exactly 0 counts as the
    // positive side.
    const float side = doorCurCheckType == CheckType::X ? p.x : p.z;
    float angle = side < 0.0f ? kOpenAngle : -kOpenAngle;
    if (isReverse) angle = -angle;
    return angle;
}

void DoorControllerTarnwick::OnTriggerEnter(engine::Collider& other) {
    if (isOpen) return;
    CharacterTarnwick* character = nullptr;
    for (engine::Transform* t = &other.transform(); t && !character; t = t->parent())
        character = t->gameObject()->GetComponent<CharacterTarnwick>();
    if (!character || !character->CanOpenDoor) return;
    isOpen = true;
    if (openCollider) openCollider->SetEnabled(false);
    if (navArea) navArea->SetOpen(true);
    // Taken before the tween starts, because turning this transform would change the local
    // position.
    const glm::vec3 p = transform().InverseTransformPoint(character->transform().position());
    engine::TransformTweens::DOLocalRotate(transform(), glm::vec3(0.0f, OpenAngle(p), 0.0f), kOpenDuration)
        ->SetEase(engine::Ease::Linear);
}
