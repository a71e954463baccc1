/*
 * Builds an animation set and answers lookups on it. Names are resolved to indices while building:
 * a condition to its parameter, a clip's or mask's joint to a slot in one joint list shared by the
 * layers. An index stays valid because entries are only appended, so what a call refers to must
 * already exist: parameters and both end states before a transition. Layers and states each grow a
 * matching entry in conditions_, which has to stay in step with them. Rejected input goes through
 * Fail, which logs and marks the whole set as not ok.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Equality is limited to ints, so a float can only be compared with Greater or Less, and a bool or
// trigger only with If or IfNot.
bool Suits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot: return type == Type::Bool || type == Type::Trigger;
        case Mode::Greater:
        case Mode::Less: return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}
}  // namespace

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Nothing here sets ok_ back to true, so one failure marks the set for good, even if later calls
// succeed.
void AnimatorController::Fail(const std::string& why) {
    ok_ = false;
    Debug::LogError("Animation set \"{}\": {}", name_, why);
}

// Presence is judged by hash, and a repeated name returns the first index without comparing type
// or default.
int AnimatorController::AddParameter(const std::string& name, Type type, float defaultValue) {
    int hash = Animator::StringToHash(name);
    if (int i = FindParameter(hash); i >= 0) return i;
    // Any non-zero default becomes 1 for a bool, so 0.5 is stored as 1; a trigger starts at 0
    // whatever was passed.
    if (type == Type::Bool || type == Type::Trigger) defaultValue = defaultValue != 0.0f ? 1.0f : 0.0f;
    parameters_.push_back({name, hash, type, type == Type::Trigger ? 0.0f : defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

// Finds a joint or appends it. The index doubles as the joint's bit in the layer masks, so joints
// must never be reordered or removed.
int AnimatorController::JointIndex(const std::string& name) {
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i] == name) return static_cast<int>(i);
    // Index 63 is the last that fits a 64-bit mask; one more joint fails the set and yields -1,
    // which callers must handle.
    if (static_cast<int>(joints_.size()) >= kMaxJoints) {
        Fail("more than " + std::to_string(kMaxJoints) + " joints; \"" + name + "\" is left out");
        return -1;
    }
    joints_.push_back(name);  // a mask that lists names has this joint's bit clear unless it names it
    return static_cast<int>(joints_.size()) - 1;
}

int AnimatorController::AddLayer(const std::string& name, float defaultWeight, std::vector<std::string> maskJoints) {
    AnimatorControllerLayer layer;
    layer.name = name;
    // The first layer ignores the weight passed and takes 1.
    layer.defaultWeight = layers_.empty() ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
    layer.maskJoints = std::move(maskJoints);
    if (!layer.maskJoints.empty()) {
        // The default mask has every bit set, so it is emptied before the named joints are added:
        // joints 0 and 3 give binary 1001, which is 9. If none of the names gets an index, the
        // mask stays 0.
        layer.mask = 0;
        for (const auto& j : layer.maskJoints)
            if (int i = JointIndex(j); i >= 0) layer.mask |= std::uint64_t{1} << i;
    }
    layers_.push_back(std::move(layer));
    // Slot 0 has to exist before any state is added, since states use the slots from 1 up.
    conditions_.emplace_back(1);  // the any-state list
    return static_cast<int>(layers_.size()) - 1;
}

bool AnimatorController::CheckLayer(int layer, const char* what) {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    Fail(std::string(what) + ": no layer " + std::to_string(layer));
    return false;
}

int AnimatorController::AddState(int layer, const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    if (!CheckLayer(layer, "state")) return -1;
    auto& l = layers_[layer];
    // Tested before the clip's joints are registered, so a refused duplicate uses up none of the
    // joint limit.
    if (FindState(layer, name) >= 0) {
        Fail("layer \"" + l.name + "\" already has a state \"" + name + "\"");
        return -1;
    }
    AnimatorState s;
    s.name = name;
    s.nameHash = Animator::StringToHash(name);
    s.speed = speed;
    if (clip)
        for (const auto& j : clip->joints()) s.jointMap.push_back(JointIndex(j));
    s.clip = std::move(clip);
    layers_[layer].states.push_back(std::move(s));
    // Opens the new state's condition slot, at its index + 1.
    conditions_[layer].emplace_back();
    return static_cast<int>(layers_[layer].states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state) {
    if (!CheckLayer(layer, "default state")) return;
    // A refused index leaves the former default in place.
    if (state < 0 || state >= static_cast<int>(layers_[layer].states.size())) {
        Fail("default state: no state " + std::to_string(state) + " in layer \"" + layers_[layer].name + "\"");
        return;
    }
    layers_[layer].defaultState = state;
}

// Checks a transition and fills out with its conditions as parameter indices, clamping t's
// duration and offset in place. On failure out may be half filled, so callers drop it and store
// nothing.
bool AnimatorController::Resolve(int layer, AnimatorStateTransition& t, std::vector<ResolvedCondition>& out) {
    const auto& l = layers_[layer];
    if (t.destination != AnimatorStateTransition::kPreviousState &&
        (t.destination < 0 || t.destination >= static_cast<int>(l.states.size()))) {
        Fail("transition to no state " + std::to_string(t.destination) + " in layer \"" + l.name + "\"");
        return false;
    }
    for (const auto& c : t.conditions) {
        int p = FindParameter(c.parameter);
        if (p < 0) {
            Fail("a condition names no parameter \"" + c.parameter + "\"");
            return false;
        }
        if (!Suits(c.mode, parameters_[p].type)) {
            Fail("a condition does not suit the type of parameter \"" + c.parameter + "\"");
            return false;
        }
        out.push_back({c.mode, p, c.threshold});
    }
    t.duration = std::max(0.0f, t.duration);
    t.offset = std::clamp(t.offset, 0.0f, 1.0f);
    return true;
}

void AnimatorController::AddTransition(int layer, int fromState, AnimatorStateTransition transition) {
    if (!CheckLayer(layer, "transition")) return;
    auto& l = layers_[layer];
    if (fromState < 0 || fromState >= static_cast<int>(l.states.size())) {
        Fail("transition from no state " + std::to_string(fromState) + " in layer \"" + l.name + "\"");
        return;
    }
    std::vector<ResolvedCondition> resolved;
    if (!Resolve(layer, transition, resolved)) return;
    // The transition and its conditions are pushed together, so both sit at the same index; adding
    // one without the other would pair later transitions with the wrong conditions.
    l.states[fromState].transitions.push_back(std::move(transition));
    conditions_[layer][fromState + 1].push_back(std::move(resolved));
}

void AnimatorController::AddAnyStateTransition(int layer, AnimatorStateTransition transition) {
    if (!CheckLayer(layer, "any-state transition")) return;
    // Refused here because Resolve accepts kPreviousState as a destination.
    if (transition.destination == AnimatorStateTransition::kPreviousState) {
        Fail("an any-state transition needs a named destination");
        return;
    }
    std::vector<ResolvedCondition> resolved;
    if (!Resolve(layer, transition, resolved)) return;
    layers_[layer].anyStateTransitions.push_back(std::move(transition));
    conditions_[layer][0].push_back(std::move(resolved));
}

// No range checks: the indices must come from this set. State -1 reads slot 0 and state 2 reads
// slot 3. Adding to the set afterwards may invalidate the reference.
const std::vector<AnimatorController::ResolvedCondition>& AnimatorController::Conditions(int layer, int state,
                                                                                       int transition) const {
    return conditions_[layer][state + 1][transition];
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    return FindParameter(Animator::StringToHash(name));
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A layer out of range gives -1 without logging or failing the set, unlike the building calls.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    return FindState(layer, Animator::StringToHash(name));
}

}  // namespace engine
