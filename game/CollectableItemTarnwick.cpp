/*
 * A spawn clears the collected flag and subscribes the item to the controller's recycle event. A
 * trigger contact by a living player in play then calls the virtual OnHitCharacter, whose
 * overrides can end with RemoveFromPlay. Recycling and destruction both drop the subscription.
 */
#include "game/CollectableItemTarnwick.h"

#include "characters/CharacterTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/PoolObjects.h"
#include "game/GamePlayControllerTarnwick.h"

using FerroExtension::Common::PoolObjects;
using FerroExtension::Common::RecylableObject;

void CollectableItemTarnwick::OnSpawn() {
    RecylableObject::OnSpawn();
    collected = false;
    // Without this, a second spawn with no recycle in between would leave two subscriptions and
    // only one token.
    StopListening();
    recyleToken_ = GamePlayControllerTarnwick::OnRecyleItems.Add([this] { Recyle(); });
}

void CollectableItemTarnwick::Recyle() {
    StopListening();
    RecylableObject::Recyle();
}

void CollectableItemTarnwick::OnDestroy() {
    StopListening();
    RecylableObject::OnDestroy();
}

void CollectableItemTarnwick::StopListening() {
    if (recyleToken_) GamePlayControllerTarnwick::OnRecyleItems.Remove(recyleToken_);
    recyleToken_ = 0;
}

void CollectableItemTarnwick::OnHitCharacter(CharacterTarnwick*) {
    if (hitEffect)
        if (PoolObjects* pool = PoolObjects::Ins()) pool->SpawnObject(hitEffect, transform().position());
    if (OnCollect) OnCollect();
}

void CollectableItemTarnwick::OnTriggerEnter(engine::Collider& other) {
    if (collected || !gameObject()->activeInHierarchy()) return;
    CharacterTarnwick* character = nullptr;
    // The collider may sit on a child of the character, so the search climbs through the parents.
    for (engine::Transform* t = &other.transform(); t && !character; t = t->parent())
        character = t->gameObject()->GetComponent<CharacterTarnwick>();
    if (!character || !character->IsPlayer() || !character->IsAlive || !character->isActiving) return;
    OnHitCharacter(character);
}

void CollectableItemTarnwick::RemoveFromPlay() {
    collected = true;
    // Read before Recyle, so the choice below rests on the state the item had in play.
    const bool spawned = IsAvailable();
    Recyle();
    if (!spawned) gameObject()->SetActive(false);
}
