#pragma once
#include "engine/core/Behaviour.h"

// A demo shot: flies along its forward axis and removes itself after `life` seconds.
class DemoBulletTarnwick : public engine::Behaviour {
public:
    float speed = 20.0f;  // metres per second
    float life = 0.8f;    // seconds
    void Update() override;
};
