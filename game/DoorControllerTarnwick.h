#pragma once
#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Collider;
class NavMeshDoorArea;
}  // namespace engine

// A door that swings open, away from the first character allowed to open
// doors that enters its trigger volume, and stays open. Sits on the object
// that carries openCollider (trigger events reach that object's behaviours);
// turning that object turns the door's leaf, its children.
class DoorControllerTarnwick : public engine::Behaviour {
public:
    using CheckType = ::CheckType;
    // Swing, in degrees, and its duration in seconds.
    static constexpr float kOpenAngle = 90.0f;
    static constexpr float kOpenDuration = 0.5f;

    engine::Collider* openCollider = nullptr;     // trigger on this object; may be null
    CheckType doorCurCheckType = CheckType::X;    // local axis that tells on which side a character stands
    bool isReverse = false;                       // swing the other way
    bool isOpen = false;
    engine::NavMeshDoorArea* navArea = nullptr;   // opened with the door; may be null

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The local Y angle, in degrees, the door turns to for a character at this
    // position in the door's local frame.
    float OpenAngle(const glm::vec3& localPosition) const;
};
