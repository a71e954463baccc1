#include "characters/BulletTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "characters/ProjectileSweepTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/vocabulary/TagNamesTarnwick.h"

void BulletTarnwick::Shoot(CharacterTarnwick* shooter, const engine::Transform& start, const glm::vec3& direction,
                           float newSpeed, float newDamage) {
    owner = shooter;
    speed = newSpeed;
    damage = newDamage;
    moveVector = direction;
    curLifeTime = 0.0f;
    transform().SetRotation(start.rotation());
    if (trailRenderer) {
        trailRenderer->Clear();
        trailRenderer->SetEnabled(true);
    }
}

void BulletTarnwick::Update() {
    if (!isAvailabe) return;
    const float dt = engine::Time::deltaTime();
    curLifeTime += dt;
    const glm::vec3 step = moveVector * speed * dt;
    // A shape crossed within this frame's step counts as entered: at game
    // speeds a bullet covers more than a wall's thickness in one frame.
    CharacterTarnwick* shooter = owner.Get();
    if (engine::Collider* crossed = ProjectileSweepTarnwick::FirstCrossed(
            *gameObject(), transform().position(), step, nullptr, shooter)) {
        if (Meet(*crossed)) return;
    }
    transform().Translate(step, engine::Space::World);
}

void BulletTarnwick::OnTriggerEnter(engine::Collider& other) {
    if (isAvailabe) Meet(other);
}

bool BulletTarnwick::Meet(engine::Collider& other) {
    // A muzzle close to its shooter's own shape (a gun looking down) must not shoot the shooter, and a
    // shot strikes only the other side: it flies on through an ally.
    if (ProjectileSweepTarnwick::OnShootersSide(other, owner.Get())) return false;
    if (other.CompareTag(TagNamesTarnwick::Attackable)) {
        if (IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(other)) {
            target->BeAttacked(owner.Get(), damage, AttackTypeTarnix::Kill);
            Recyle();
            return true;
        }
    }
    if (other.CompareTag(TagNamesTarnwick::Wall)) {
        Recyle();
        return true;
    }
    return false;
}

void BulletTarnwick::OnDisable() {
    if (!trailRenderer) return;
    trailRenderer->SetEnabled(false);
    trailRenderer->Clear();
}
