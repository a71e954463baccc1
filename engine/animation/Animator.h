#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/JointPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

class AnimatorController;
class Transform;

// Plays an animation set on the joints below its object (found by name, depth
// first; a missing joint is skipped). Once per frame, in FramePhase::Animation
// and on the game thread, each layer (1) takes the first transition whose
// conditions hold (any-state transitions first, then the current state's),
// (2) advances its states by deltaTime * speed * state speed, raising the
// events the played part of each clip passes, and (3) the layers' poses are
// blended in order and written to the joints' local transforms.
//
// Events: a state raises the events of the stretch of its timeline it played
// this frame, in time order, each once per pass, also when a frame steps over
// several events or several passes. While a cross-fade runs, the state being
// left keeps playing (and raising) only until the fade ends, and the state
// being entered plays from its start: no stretch of either timeline is played
// twice. Nothing is raised by a state at zero weight (a layer at weight 0, or
// the state being left once its fade is over). Events of one frame are raised
// after the pose is written, so a listener may change parameters, the set or
// the speed.
//
// Parameters by name or by hash (StringToHash); an unknown parameter or one of
// another type logs a warning and is ignored (reads as 0 / false). A trigger
// stays set until a transition consumes it or ResetTrigger clears it.
class Animator : public Behaviour {
public:
    static int StringToHash(std::string_view name);  // FNV-1a, stable across runs

    // The set from AnimatorControllerRegistry; an unknown name logs an error,
    // keeps the current set and returns false.
    bool SetController(const std::string& name);
    // Null: no set (the joints keep their last pose). Ints, floats and bools
    // whose name and type the new set shares keep their values; triggers are
    // cleared. A layer whose current state's name exists in the same layer of
    // the new set continues in it at the same normalised time (no events for
    // the switch); any other starts at its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(std::nullptr_t) { SetController(std::shared_ptr<const AnimatorController>()); }
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Playback rate of every layer; negative plays as 0.
    float speed = 1.0f;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;
    bool HasParameter(int hash) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& name) const;  // -1 when absent
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; layer 0 always plays at 1

    // During a cross-fade the current state is the one being left and the
    // next state the one being entered.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Jumps a layer to a state (no fade, no events for the jump); an unknown state logs and is ignored.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    // Cross-fades a layer to a state over durationSeconds.
    void CrossFade(const std::string& stateName, float durationSeconds, int layer = 0, float normalizedTime = 0.0f);

    // Raised with an event's name for every clip event played (see above).
    Event<const std::string&> animationEvent;

    // One step by deltaSeconds of game time; the animation world calls it once
    // per frame for every enabled animator whose object is active.
    void Advance(float deltaSeconds);
    // Finds the joints again (after the model's hierarchy changed); poses of
    // joints already bound keep their rest pose.
    void Rebind();

    ~Animator() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Play_ {
        int state = -1;
        double time = 0.0;  // normalised, counting passes
    };
    struct LayerRun {
        Play_ current;
        Play_ next;          // state -1: no fade
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        int previous = -1;   // the state before current was entered
        float weight = 1.0f;
    };
    struct BoundJoint {
        std::string name;
        Transform* transform = nullptr;  // null: not found under the object
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
    };

    int ParamIndex(int hash, int type, const char* op) const;
    void StartTransition(int layer, int destination, float duration, float offset);
    void EvaluateTransitions(int layer);
    void StepState(int layer, Play_& play, float seconds, bool audible);
    void SamplePose(int layer, const Play_& play, JointPose* out);
    void WritePose();
    void Bind();
    Transform* FindJoint(const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per controller parameter
    std::vector<LayerRun> layers_;
    std::vector<BoundJoint> bound_;    // every joint ever bound, with its rest pose
    std::vector<int> jointSlot_;       // controller joint -> index in bound_
    bool bindPending_ = true;
    std::vector<char> consumed_;       // per parameter: a trigger consumed this step
    std::vector<JointPose> pose_, layerPose_, statePose_, scratch_;
    std::vector<std::string> pending_;  // event names of this step, raised after the pose
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed
};

}  // namespace engine
