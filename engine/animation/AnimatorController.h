#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"

namespace engine {

class AnimationClip;

// An animation set: parameters, layers of states with transitions, and the
// joints its clips and masks name. Built once, then shared read-only by every
// animator that plays it (std::shared_ptr<const AnimatorController>).
//
// Building: parameters first (conditions name them), then layers, states and
// transitions. A wrong call (unknown layer, state or parameter; a condition
// that does not suit its parameter's type) logs an error naming the set and
// is ignored; ok() then reads false.
class AnimatorController {
public:
    // Limit: joints are tracked in one 64-bit mask per layer.
    static constexpr int kMaxJoints = 64;

    explicit AnimatorController(std::string name);

    const std::string& name() const { return name_; }
    bool ok() const { return ok_; }

    // Returns the parameter's index; a name already present keeps its first definition.
    int AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    // maskJoints empty: every joint. Returns the layer's index.
    int AddLayer(const std::string& name, float defaultWeight = 1.0f, std::vector<std::string> maskJoints = {});
    // The first state of a layer is its default. Returns the state's index in its layer, or -1.
    int AddState(int layer, const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(int layer, int state);
    void AddTransition(int layer, int fromState, AnimatorStateTransition transition);
    void AddAnyStateTransition(int layer, AnimatorStateTransition transition);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    const std::vector<std::string>& joints() const { return joints_; }

    int FindParameter(int nameHash) const;  // index or -1
    int FindParameter(const std::string& name) const;
    int FindLayer(const std::string& name) const;
    int FindState(int layer, int nameHash) const;  // index or -1
    int FindState(int layer, const std::string& name) const;

    // The parameter index a condition refers to (resolved when its transition was added).
    struct ResolvedCondition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    // Conditions of a transition, in the order given: layer, state (-1: any state), transition.
    const std::vector<ResolvedCondition>& Conditions(int layer, int state, int transition) const;

private:
    int JointIndex(const std::string& name);
    bool CheckLayer(int layer, const char* what);
    bool Resolve(int layer, AnimatorStateTransition& t, std::vector<ResolvedCondition>& out);
    void Fail(const std::string& why);

    std::string name_;
    bool ok_ = true;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::string> joints_;
    // Resolved conditions: [layer][state + 1][transition] (state -1 = the any-state list).
    std::vector<std::vector<std::vector<std::vector<ResolvedCondition>>>> conditions_;
};

}  // namespace engine
