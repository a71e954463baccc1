#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A demo pet: waits while its owner is near, trots straight at the owner
// once farther than 5 m, stops again closer than 2 m; its model plays the
// triggers "Run" and "Idle".
class DemoPetTarnwick : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> owner;
    engine::Animator* animator = nullptr;  // the pet model's (a child of this object), may be null
    float speed = 4.5f;  // metres per second
    void Update() override;

private:
    bool running_ = false;
};
