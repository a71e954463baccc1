#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// The ragdoll of a character's body model. Off, the model is animated and its
// parts have no collisions: every collision shape is off and every rigid body
// is kinematic without gravity. On, the animator stops and the parts fall as
// jointed bodies, starting where the animated pose put them and moving as it
// moved them. Every pointer is a part of the model and lives as long as it.
class RagDollTarnwick : public engine::Behaviour {
public:
    bool active = false;                          // the state at creation, then the current one
    std::vector<engine::Rigidbody*> mainRigids;   // receive AddForce; empty at creation: the first rigid body
    std::vector<engine::Collider*> allColliders;  // every collision shape of the model, collected at creation
    // The behaviour that animates the model (switched off while the ragdoll
    // is on); may be null.
    engine::Behaviour* mainAnimator = nullptr;
    std::vector<engine::Rigidbody*> rigids;  // every rigid body of the model, collected at creation

    // On: the parts take over from the animation. Off: the parts are back in
    // the pose they had at creation, kinematic, with no collisions, and the
    // animator runs again.
    void TurnOnOff(bool on);
    // Applies the force to every body of mainRigids (nothing reaches a kinematic body).
    void AddForce(const glm::vec3& force, engine::ForceMode mode);
    void SetColliderActive(bool on);

    // Above these the motion of the pose at the switch is taken as a jump
    // (a teleport of the model, a pose snapped into place), not as speed.
    static constexpr float kMaxStartSpeed = 15.0f;         // m/s
    static constexpr float kMaxStartAngularSpeed = 25.0f;  // rad/s

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Sample {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Rest {
        engine::Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    void Track();
    void ForgetTrack();

    std::vector<Rest> rest_;  // per rigid body, its object's local pose at creation
    // The last two poses of every rigid body's object, seen after the frame's motion.
    std::vector<Sample> previous_, current_;
    float sampleGap_ = 0.0f;  // seconds between the two
    int samples_ = 0;
    bool created_ = false;  // the first OnEnable belongs to creation
};
