#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "foundation/RecylableObject.h"

namespace engine {
class Transform;
}

class PetDataTarnwick;
class PetModelTarnwick;

// The player's cosmetic companion: waits while its target is within
// allowedDistance, runs straight at it (through walls) once farther, and
// stops when closer than targerDistance.
class PetTarnwick : public FerroExtension::Common::RecylableObject {
public:
    engine::Transform* followerTarget = nullptr;  // the player; may be null
    float targerDistance = 2.0f;   // metres: stops running below this
    float allowedDistance = 5.0f;  // metres: starts running beyond this
    float followSpeed = 6.0f;      // metres per second
    float curDistance = 0.0f;
    PetModelTarnwick* model = nullptr;  // pooled child; null without a pet
    bool isMoving = false;
    bool isSettedUp = false;

    // data null: no pet; the pet stays without a model and does nothing.
    void Setup(engine::Transform* target, const std::shared_ptr<PetDataTarnwick>& data);
    void Update() override;

private:
    void CheckMove();
    void Move();
};
