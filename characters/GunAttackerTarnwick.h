#pragma once
#include <limits>

#include "characters/CharacterAttackerTarnwick.h"

namespace FerroExtension::Common {
class RecylableObject;
}
namespace engine {
class Transform;
}

// One ray straight ahead; the attack fires a bullet from the muzzle towards
// the point where that ray last met its target.
class GunAttackerTarnwick : public CharacterAttackerTarnwick {
public:
    float catchAngle = 0.0f;  // editor drawing only
    int numOfRay = 0;         // editor drawing only
    float timeDelaySpawnBullet = 1.0f;  // seconds
    FerroExtension::Common::RecylableObject* bullet = nullptr;  // BulletTarnwick template; lives as long as the engine
    engine::Transform* shootPosition = nullptr;  // the muzzle, a child of the model's root
    float lastTimeSpawnBullet = -std::numeric_limits<float>::infinity();  // game clock

    void DrawDebug() override {}
    void DetectAttack() override;
    void Attack() override;
    void SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) override;
    using CharacterAttackerTarnwick::SetData;

    // Fires a bullet at once, outside the attack cycle (also the debugging keys).
    void Fire();

private:
    // Metres beyond the muzzle within which a face met by the ray counts as
    // holding the muzzle inside or behind it.
    static constexpr float kMuzzleClearance = 0.1f;

    // When the ray last met a target no farther off than the muzzle, strikes
    // it (as its bullet would) and returns true: a bullet from a muzzle inside
    // or behind the target's face would fly back or start inside the shape,
    // and its sweep would never meet it.
    bool StrikeWithinMuzzle(const glm::vec3& muzzlePosition);
};
