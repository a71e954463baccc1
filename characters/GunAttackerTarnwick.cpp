/*
 * Detects with a single forward ray and, at the attack event, sends a pooled bullet from the
 * muzzle to the last hit point. A target too close for a bullet is struck directly instead. Each
 * call to Fire restarts the delay that holds detection back.
 */
#include "characters/GunAttackerTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/BulletTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/TagNamesTarnwick.h"

using FerroExtension::Common::PoolObjects;

void GunAttackerTarnwick::DetectAttack() {
    if (engine::Time::time() < lastTimeSpawnBullet + timeDelaySpawnBullet) return;
    const glm::vec3 forward = transform().forward();
    if (MayHit({forward})) Raycast(forward);
}

void GunAttackerTarnwick::Attack() {
    if (onAttack) onAttack();
    Fire();
}

void GunAttackerTarnwick::Fire() {
    // Set before the early returns, so the delay also runs after a direct strike or when no bullet
    // can be spawned.
    lastTimeSpawnBullet = engine::Time::time();
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool || !bullet) return;
    engine::Transform& muzzle = shootPosition ? *shootPosition : transform();
    const glm::vec3 from = muzzle.position();
    if (StrikeWithinMuzzle(from)) return;
    auto* shot = pool->SpawnObject<BulletTarnwick>(bullet, from, nullptr);
    if (!shot) return;
    // The aim runs from the muzzle, which may sit beside the ray's origin, so the bullet converges
    // on the hit point. A distance near zero gives a zero direction instead of a division by zero.
    const glm::vec3 towards = hitedPos - from;
    const float length = glm::length(towards);
    const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : towards / length;
    shot->Shoot(Owner(), muzzle, direction, bulletSpeed, damage);
}

bool GunAttackerTarnwick::StrikeWithinMuzzle(const glm::vec3& muzzlePosition) {
    const glm::vec3 start = transform().position();
    const glm::vec3 towards = hitedPos - start;
    const float reach = glm::length(towards);
    // With the muzzle 0.8 m from the start the limit is 0.9 m: a hit point at 0.85 m goes on to
    // the new cast, one at 2 m is left to the bullet. A near-zero reach has no direction to cast
    // along.
    if (reach < 0.00001f || reach > glm::distance(start, muzzlePosition) + kMuzzleClearance) return false;
    // Cast again: the target met by the last detection may have gone since.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(start, towards / reach, reach + kMuzzleClearance, attackLayer, &hit)) return false;
    // The new cast may meet something else, such as a wall that has come between. Without an
    // attackable target there, false sends the shot back to the ordinary bullet.
    if (!hit.collider->CompareTag(TagNamesTarnwick::Attackable)) return false;
    IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(*hit.collider);
    if (!target) return false;
    target->BeAttacked(Owner(), damage, AttackTypeTarnix::Kill);
    return true;
}

void GunAttackerTarnwick::SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) {
    CharacterAttackerTarnwick::SetData(data, isFullBody, std::move(attackCallback));
    timeDelaySpawnBullet = data.FireRate;
    // The full body and the first-person arms hold the weapon differently, so each has its own
    // muzzle offset in the record.
    if (shootPosition) shootPosition->SetLocalPosition(isFullBody ? data.FullBulletStartPos : data.ArmBulletStartPos);
}
