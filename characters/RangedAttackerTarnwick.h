#pragma once
#include <limits>

#include "characters/CharacterAttackerTarnwick.h"

namespace FerroExtension::Common {
class RecylableObject;
}
namespace engine {
class Transform;
}

// One ray straight ahead; the attack launches an arrow pushed by physics.
class RangedAttackerTarnwick : public CharacterAttackerTarnwick {
public:
    float catchAngle = 0.0f;  // editor drawing only
    // The launch impulse is the launch point's forward × range × this (N·s per metre of range).
    float shootForce = 1.0f;
    int numOfRay = 0;  // editor drawing only
    float timeDelaySpawnArrow = 1.0f;  // seconds
    FerroExtension::Common::RecylableObject* arrow = nullptr;  // ArrowTarnwick template; lives as long as the engine
    engine::Transform* shootPosition = nullptr;  // the launch point
    float lastTimeSpawnArrow = -std::numeric_limits<float>::infinity();  // game clock

    void DrawDebug() override {}
    void DetectAttack() override;
    void Attack() override;
    void SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) override;
    using CharacterAttackerTarnwick::SetData;
};
