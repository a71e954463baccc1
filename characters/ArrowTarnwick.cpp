/*
 * Flies a pooled arrow and settles what it hits. Shoot puts a reused copy back in flight, then
 * contacts arrive by two routes: FixedUpdate looks ahead along the coming step, and OnTriggerEnter
 * reports overlaps. Both check isAvailabe and stuck_ before handing the collider to Meet, which
 * ignores the shooter's side, strikes an attackable target or sticks in a wall.
 */
#include "characters/ArrowTarnwick.h"

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "characters/ProjectileSweepTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/vocabulary/TagNamesTarnwick.h"

void ArrowTarnwick::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!bx) bx = GetComponent<engine::BoxCollider>();
    SetFlying();
}

void ArrowTarnwick::SetFlying() {
    stuck_ = false;
    if (rb) rb->SetKinematic(false);
    if (bx) bx->SetTrigger(true);
}

void ArrowTarnwick::Shoot(CharacterTarnwick* shooter, const engine::Transform& start, const glm::vec3& force) {
    owner = shooter;
    // A copy that stuck in a wall last time is still kinematic and solid.
    SetFlying();
    transform().SetRotation(start.rotation());
    if (trailRenderer) {
        trailRenderer->Clear();
        trailRenderer->SetEnabled(true);
    }
    // Without a rigidbody the arrow is turned and its trail restarted, but it gets no push.
    if (!rb) return;
    // Velocities left from the previous flight are cleared first, since an impulse adds to the
    // current velocity.
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
    rb->AddForce(force, engine::ForceMode::Impulse);
}

void ArrowTarnwick::FixedUpdate() {
    if (!isAvailabe || stuck_ || !rb) return;
    // A wall crossed within the coming step counts as entered (see BulletTarnwick).
    const glm::vec3 step = rb->velocity() * engine::Time::fixedDeltaTime();
    glm::vec3 at;
    // The sweep covers the distance of one physics step: at 25 m/s and a step of 0.02 s, for
    // example, that is 0.5 m, enough to pass through a thin wall between two overlap tests.
    if (engine::Collider* crossed = ProjectileSweepTarnwick::FirstCrossed(*gameObject(), transform().position(), step, &at,
                                                                                owner.Get())) {
        // Stuck where the tip meets the wall, not a step short of it.
        if (Meet(*crossed) && stuck_) transform().SetPosition(at);
    }
}

void ArrowTarnwick::OnTriggerEnter(engine::Collider& other) {
    if (isAvailabe && !stuck_) Meet(other);
}

bool ArrowTarnwick::Meet(engine::Collider& other) {
    // Like a bullet, an arrow strikes only the other side.
    if (ProjectileSweepTarnwick::OnShootersSide(other, owner.Get())) return false;
    // A collider that has the tag but yields no attackable object falls through to the wall test
    // and otherwise counts as no hit.
    if (other.CompareTag(TagNamesTarnwick::Attackable)) {
        if (IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(other)) {
            target->BeAttacked(owner.Get(), kDamage, AttackTypeTarnix::Kill);
            Recyle();
            return true;
        }
    }
    if (other.CompareTag(TagNamesTarnwick::Wall)) {
        stuck_ = true;
        if (rb) {
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetKinematic(true);
        }
        if (bx) bx->SetTrigger(false);
        return true;
    }
    return false;
}

void ArrowTarnwick::OnDisable() {
    if (!trailRenderer) return;
    trailRenderer->SetEnabled(false);
    trailRenderer->Clear();
}
