#include "game/BoxTarnwick.h"

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "data/DataManagerTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/PoolObjects.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"

using FerroExtension::Common::PoolObjects;

void BoxTarnwick::BeAttacked(CharacterTarnwick*, float, AttackTypeTarnix) {
    if (isBroken) return;
    isBroken = true;
    gameObject()->SetActive(false);
    const glm::vec3 at = transform().position();
    PoolObjects* pool = PoolObjects::Ins();
    if (breakEffect && pool) pool->SpawnObject(breakEffect, at);
    if (AudioManager* audio = AudioManager::Ins(); audio && breakAudio) {
        if (AudioItem* item = audio->PlaySFX(breakAudio)) {
            item->transform().SetPosition(at);
            item->Set3DSound(kBreakAudioRange);
        }
    }
    if (engine::Random::Range(0, 100) <= kDropAbove) return;
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || !pool) return;
    std::shared_ptr<WeaponDataTarnwick> weapon = data->GetRandomWeaponData(false);
    if (!weapon) return;
    // The template comes from the registry, as the spawn points take theirs: the pool knows only the
    // templates already spawned in this run, so early in a session it would answer nothing.
    engine::GameObject* templ = engine::PrefabRegistry::GetTemplate(weapon->ItemPrefab);
    auto* prefab = templ ? templ->GetComponent<CollectableWeaponTarnwick>() : nullptr;
    auto* item = prefab ? pool->SpawnObject<CollectableWeaponTarnwick>(prefab, at, nullptr) : nullptr;
    if (!item) return;
    item->currentData = weapon;
    if (auto* game = GamePlayControllerTarnwick::Ins()) item->transform().SetParent(&game->transform(), true);
    // A dropped weapon remakes nothing when taken, even if this copy last served a spawn point.
    item->OnCollect = nullptr;
}
