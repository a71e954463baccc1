/*
 * Moves the object by speed times frame time and destroys it when life runs out: 20 for 0.8 s
 * covers about 16 metres.
 */
#include "app/demo/DemoBulletTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void DemoBulletTarnwick::Update() {
    float dt = engine::Time::deltaTime();
    transform().Translate(transform().forward() * speed * dt, engine::Space::World);
    life -= dt;
    if (life <= 0) engine::Destroy(gameObject());
}
