#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Behaviour.h"

class ProceduralAnimatorTarnwick;
namespace engine {
class GameObject;
}

// A demo pet: waits while its owner is near, trots straight at the owner
// once farther than 5 m, stops again closer than 2 m.
class DemoPetTarnwick : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> owner;
    ProceduralAnimatorTarnwick* animator = nullptr;  // the pet model's, may be null
    float speed = 4.5f;  // metres per second
    void Update() override;

private:
    bool running_ = false;
};
