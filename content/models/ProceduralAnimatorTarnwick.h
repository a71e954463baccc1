#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

// Moves a model's joints from an animation state and a normalised time, with
// no clips: the joints are found by name ("Body", "Head", "ArmL", "ArmR",
// "LegL", "LegR", "Tail", "WingL", "WingR"; any may be missing). States are
// the character animation values: 0 idle, 1 run, 2 attack (attackType 0..2),
// 3 blindfold, 4 found, 5 die, 6 win. Idle, run, blindfold and win loop; the
// others hold their last pose.
class ProceduralAnimatorTarnwick : public engine::Behaviour {
public:
    enum class Kind { Biped, Arms, Blob, Floater, Quadruped, Flyer, Spin };
    Kind kind = Kind::Biped;

    int state() const { return state_; }
    // Starts the state from its beginning (even when it is the current one).
    void SetState(int state);
    int attackType = 0;
    float speed = 1.0f;  // playback rate
    float normalizedTime() const { return time_; }
    // Clip length of a state, seconds at speed 1.
    static float Length(int state);
    static bool Loops(int state);

    // Poses the joints for any state and time (0..1), without changing the
    // animator's own clock: for drivers that keep their own time.
    void Pose(int state, float normalizedTime);

    void Awake() override;
    void Update() override;

private:
    struct Joint {
        engine::Transform* t = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum { kBody, kHead, kArmL, kArmR, kLegL, kLegR, kTail, kWingL, kWingR, kJoints };
    void Set(int joint, const glm::vec3& euler, const glm::vec3& offset = glm::vec3(0.0f)) const;
    void PoseLimbs(int state, float t, float cycle) const;
    void PoseSpin(float seconds) const;

    Joint joints_[kJoints];
    bool found_ = false;
    int state_ = 0;
    float time_ = 0.0f;
    float spinSeconds_ = 0.0f;
};
