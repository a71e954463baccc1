#include "characters/GunAttackerTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/BulletTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "foundation/PoolObjects.h"

using FerroExtension::Common::PoolObjects;

void GunAttackerTarnwick::DetectAttack() {
    if (engine::Time::time() < lastTimeSpawnBullet + timeDelaySpawnBullet) return;
    Raycast(transform().forward());
}

void GunAttackerTarnwick::Attack() {
    if (onAttack) onAttack();
    Fire();
}

void GunAttackerTarnwick::Fire() {
    lastTimeSpawnBullet = engine::Time::time();
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool || !bullet) return;
    engine::Transform& muzzle = shootPosition ? *shootPosition : transform();
    const glm::vec3 from = muzzle.position();
    auto* shot = pool->SpawnObject<BulletTarnwick>(bullet, from, nullptr);
    if (!shot) return;
    const glm::vec3 towards = hitedPos - from;
    const float length = glm::length(towards);
    const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : towards / length;
    shot->Shoot(Owner(), muzzle, direction, bulletSpeed, damage);
}

void GunAttackerTarnwick::SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) {
    CharacterAttackerTarnwick::SetData(data, isFullBody, std::move(attackCallback));
    timeDelaySpawnBullet = data.FireRate;
    if (shootPosition) shootPosition->SetLocalPosition(isFullBody ? data.FullBulletStartPos : data.ArmBulletStartPos);
}
