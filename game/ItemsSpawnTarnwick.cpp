/*
 * Keeps one spawn point supplied with pick-ups. A spawn method picks a record, finds its template
 * by name and has SpawnHere take a pooled copy and hook up its OnCollect. Collecting the copy
 * comes back to OnItemCollect, which waits and then spawns again by curItemType, so that field
 * decides what the point makes next.
 */
#include "game/ItemsSpawnTarnwick.h"

#include "data/BoosterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "foundation/PoolObjects.h"
#include "game/CollectableBoosterTarnwick.h"
#include "game/CollectableItemTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"

namespace {
// Pick-ups float this far above their point (metres).
constexpr float kSpawnHeight = 2.0f;

// Gives null both for an unknown name and for a template without a pick-up component; SpawnHere
// reports either as an error.
CollectableItemTarnwick* TemplateNamed(const std::string& name) {
    engine::GameObject* templ = engine::PrefabRegistry::GetTemplate(name);
    return templ ? templ->GetComponent<CollectableItemTarnwick>() : nullptr;
}
}  // namespace

CollectableItemTarnwick* ItemsSpawnTarnwick::SpawnHere(CollectableItemTarnwick* prefab) {
    auto* pool = FerroExtension::Common::PoolObjects::Ins();
    if (!prefab || !pool) {
        engine::Debug::LogError("ItemsSpawnTarnwick: no pick-up template or no pool at {}", gameObject()->name());
        return nullptr;
    }
    auto* copy = pool->SpawnObject<CollectableItemTarnwick>(prefab, transform().position() + glm::vec3(0, kSpawnHeight, 0),
                                                            &transform());
    if (!copy) return nullptr;
    // Parented to the main scene's controller so the pick-up outlives nothing
    // of the level by accident: the next map's registration recycles it.
    if (auto* game = GamePlayControllerTarnwick::Ins()) copy->transform().SetParent(&game->transform(), true);
    item = copy;
    // The pick-up may outlive this point (it lives under the controller while its level unloads): it
    // reaches the point through a handle, and a point gone remakes nothing.
    copy->OnCollect = [self = engine::Handle<ItemsSpawnTarnwick>(this)] {
        if (ItemsSpawnTarnwick* point = self.Get()) point->OnItemCollect();
    };
    return copy;
}

void ItemsSpawnTarnwick::SpawnRandomWeapon() {
    auto* data = DataManagerTarnwick::Ins();
    std::shared_ptr<WeaponDataTarnwick> w = data ? data->GetRandomWeaponData(false) : nullptr;
    if (!w) return;
    CollectableItemTarnwick* copy = SpawnHere(TemplateNamed(w->ItemPrefab));
    if (!copy) return;
    // The copy comes from a pool and may carry the data of an earlier use, so the record is
    // written on each spawn.
    if (auto* weapon = dynamic_cast<CollectableWeaponTarnwick*>(copy)) weapon->currentData = w;
    // Set only after a successful spawn; a failed one leaves the point's type as it was.
    curItemType = ItemType::Weapon;
}

void ItemsSpawnTarnwick::SpawnRandomBooster() {
    auto* data = DataManagerTarnwick::Ins();
    std::shared_ptr<BoosterDataTarnwick> b = data ? data->GetRandomBoosterData() : nullptr;
    if (!b) return;
    CollectableItemTarnwick* copy = SpawnHere(TemplateNamed(b->ItemPrefab));
    if (!copy) return;
    if (auto* booster = dynamic_cast<CollectableBoosterTarnwick*>(copy)) booster->curType = b->Type;
    curItemType = ItemType::Booster;
}

// The type stored is the point's own, not the key's: once the key is taken, a Weapon point goes on
// with weapons, and the key is not made again.
void ItemsSpawnTarnwick::SpawnKey(CollectableItemTarnwick* keyPrefab, ItemType originItemType) {
    if (!SpawnHere(keyPrefab)) return;
    curItemType = originItemType;
}

void ItemsSpawnTarnwick::OnItemCollect() {
    // A wait already running is replaced, so a point has at most one remake due.
    if (pending_) StopCoroutine(pending_);
    // The point is passed as a parameter because a capture would not outlive this statement. The
    // raw pointer holds because OnDisable stops the wait.
    pending_ = StartCoroutine([](ItemsSpawnTarnwick* self) -> engine::Coroutine {
        co_await engine::WaitForSeconds{ConstantsTarnwick::TIME_SPAWN_NEW_ITEM};
        // Cleared before spawning, so the handle no longer refers to a coroutine that is about to
        // end.
        self->pending_ = {};
        self->SpawnNewItem();
    }(this));
}

void ItemsSpawnTarnwick::SpawnNewItem() {
    if (curItemType == ItemType::Weapon) SpawnRandomWeapon();
    else SpawnRandomBooster();
}

void ItemsSpawnTarnwick::OnDisable() {
    if (pending_) StopCoroutine(pending_);
    pending_ = {};
}
