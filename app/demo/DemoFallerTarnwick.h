#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

// Shows the ragdolls: every `fallEvery` seconds the next walker in the list
// dies into its ragdoll, pushed as a killed bot is, and `standAfter` seconds
// later it stands up in its pose and walks on. Walkers without a ragdoll are
// passed over.
class DemoFallerTarnwick : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> walkers;  // the walker roots, models below them; owned by the scene
    float fallEvery = 5.0f;   // seconds of game time between falls; the first one too
    float standAfter = 3.5f;  // seconds a fallen walker lies

    void Update() override;

private:
    void Fall(engine::GameObject& walker, bool down);
    float untilFall_ = -1.0f;  // set from fallEvery on the first update
    float untilStand_ = 0.0f;
    std::size_t next_ = 0;
    engine::GameObject* fallen_ = nullptr;
};
