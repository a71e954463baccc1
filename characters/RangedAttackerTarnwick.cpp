/*
 * Holds detection back until the fire delay has passed since the last attack, then looks ahead
 * with a ray. Attack restarts that delay and launches an arrow taken from the pool.
 */
#include "characters/RangedAttackerTarnwick.h"

#include "characters/ArrowTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "foundation/PoolObjects.h"

using FerroExtension::Common::PoolObjects;

void RangedAttackerTarnwick::DetectAttack() {
    // After an attack at 10 s with a delay of 0.5 s, detection resumes at 10.5 s; the initial
    // minus infinity lets the first one through at once.
    if (engine::Time::time() < lastTimeSpawnArrow + timeDelaySpawnArrow) return;
    const glm::vec3 forward = transform().forward();
    if (MayHit({forward})) Raycast(forward);
}

void RangedAttackerTarnwick::Attack() {
    // Set before the early return, so the delay runs even when no arrow can be launched.
    lastTimeSpawnArrow = engine::Time::time();
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool || !arrow) return;
    engine::Transform& launch = shootPosition ? *shootPosition : transform();
    auto* shot = pool->SpawnObject<ArrowTarnwick>(arrow, launch.position(), nullptr);
    if (shot) shot->Shoot(Owner(), launch, launch.forward() * range * shootForce);
}

void RangedAttackerTarnwick::SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) {
    CharacterAttackerTarnwick::SetData(data, isFullBody, std::move(attackCallback));
    timeDelaySpawnArrow = data.FireRate;
}
