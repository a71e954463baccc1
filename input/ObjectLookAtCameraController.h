#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

// Keeps its object facing the same way as the main camera (a name tag or
// marker that always faces the view).
class ObjectLookAtCameraController : public engine::Behaviour {
public:
    // The main camera's object, found when first switched on; may stay null.
    engine::Handle<engine::GameObject> camera;

    void OnEnable() override;
    void Update() override;

private:
    bool switchedOn_ = false;
};
