/*
 * Plays the layered states of a shared controller on the joints below one game object. Advance
 * binds the joints if needed, then for each layer with a state it picks a transition, moves the
 * clip times and blends the sampled poses over the layers below. After the layers it clears used
 * triggers, writes the transforms and raises the events collected in pending_. Parameter setters,
 * Play and CrossFade change only values_ and layers_, so the joints show their effect at the next
 * Advance. Changing the controller rebuilds this run state, and Bind then matches the joints to
 * the new set.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/core/Contract.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Limit: passes of one looping clip whose events one step raises. A longer
// step (a stalled frame over a very short clip) raises the last ones only.
constexpr long kMaxPassesPerStep = 64;

constexpr int kAnyType = -1;

// Depth first: a child's whole subtree is searched before its next sibling, so among joints of one
// name the first in that order wins. The starting transform itself is not matched.
Transform* FindDeep(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject()->name() == name) return c;
        if (Transform* f = FindDeep(*c, name)) return f;
    }
    return nullptr;
}
}  // namespace

// 32-bit FNV-1a over the bytes of the name: xor first, then multiply. The bytes are read as
// unsigned because a negative char would be sign-extended and give non-ASCII names another hash.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---- set -------------------------------------------------------------------

bool Animator::SetController(const std::string& name) {
    // The lookup comes before any change, so an unknown name leaves the set in use and its run
    // state as they were.
    auto c = AnimatorControllerRegistry::Of(*this).Find(name);
    ENGINE_FAIL_IF_V(!c, false, "animator on \"{}\": no animation set \"{}\"", gameObject()->name(), name);
    SetController(std::move(c));
    return true;
}

// Swaps the set but keeps what both have in common: parameter values matched by name hash and
// type, and for each layer index the playing state matched by name hash. The old run state is
// moved aside first because the new one is filled from it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Setting the set already in use must not restart its states or reset its parameters.
    if (controller == controller_) return;
    std::shared_ptr<const AnimatorController> old = std::move(controller_);
    std::vector<float> oldValues = std::move(values_);
    std::vector<LayerRun> oldLayers = std::move(layers_);
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    consumed_.clear();
    // With no set Advance returns at once, so the joints keep the last pose written. bound_ is
    // left alone: its rest values are needed when a set comes back.
    if (!controller_) return;

    const auto& params = controller_->parameters();
    values_.resize(params.size());
    consumed_.assign(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
        values_[i] = params[i].defaultValue;
        // A trigger still waiting is not carried over; it starts at the new set's default.
        if (!old || params[i].type == Type::Trigger) continue;
        int j = old->FindParameter(params[i].nameHash);
        if (j >= 0 && old->parameters()[j].type == params[i].type) values_[i] = oldValues[j];
    }
    const auto& layers = controller_->layers();
    layers_.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        LayerRun& run = layers_[l];
        run.weight = layers[l].defaultWeight;
        // State -1 marks a layer without states, which Advance skips.
        run.current.state = layers[l].states.empty() ? -1 : layers[l].defaultState;
        if (old && l < oldLayers.size() && l < old->layers().size() && oldLayers[l].current.state >= 0) {
            const LayerRun& was = oldLayers[l];
            // The state being entered, if a fade was running: that is where the layer was going.
            const Play_& p = was.next.state >= 0 ? was.next : was.current;
            int same = controller_->FindState(static_cast<int>(l), old->layers()[l].states[p.state].nameHash);
            if (same >= 0) {
                // The time is kept with its whole passes: a walk at 2.25 goes on at 2.25. The fade
                // itself is not carried over, so the state that was being entered plays fully.
                run.current = {same, p.time};
                // The old weight is kept only along with a matched state; otherwise the layer
                // starts at its new default.
                if (l > 0) run.weight = was.weight;
            }
        }
    }
    // jointSlot_ still describes the old set's joints until Bind has run.
    bindPending_ = true;
}

// ---- parameters --------------------------------------------------------------

int Animator::ParamIndex(int hash, int type, const char* op) const {
    // Gives the index into values_, or -1 when there is no set, no such parameter or one of
    // another type. The setters then do nothing and the getters return zero or false.
    const int i = controller_ ? controller_->FindParameter(hash) : -1;
    ENGINE_FAIL_IF_V(i < 0, -1, "animator on \"{}\": {} of no parameter (hash {}) in set \"{}\"", gameObject()->name(),
                     op, hash, controller_ ? controller_->name() : std::string("(none)"));
    ENGINE_FAIL_IF_V(type != kAnyType && static_cast<int>(controller_->parameters()[i].type) != type, -1,
                     "animator on \"{}\": {} of parameter \"{}\", which has another type", gameObject()->name(), op,
                     controller_->parameters()[i].name);
    return i;
}

void Animator::SetFloat(int hash, float value) {
    if (int i = ParamIndex(hash, static_cast<int>(Type::Float), "SetFloat"); i >= 0) values_[i] = value;
}
float Animator::GetFloat(int hash) const {
    int i = ParamIndex(hash, static_cast<int>(Type::Float), "GetFloat");
    return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    // All parameter types share one float array, which holds whole numbers exactly up to 16777216
    // either way.
    if (int i = ParamIndex(hash, static_cast<int>(Type::Int), "SetInteger"); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
    int i = ParamIndex(hash, static_cast<int>(Type::Int), "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
void Animator::SetBool(int hash, bool value) {
    if (int i = ParamIndex(hash, static_cast<int>(Type::Bool), "SetBool"); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int hash) const {
    int i = ParamIndex(hash, static_cast<int>(Type::Bool), "GetBool");
    return i >= 0 && values_[i] != 0.0f;
}
void Animator::SetTrigger(int hash) {
    // Stays set until a transition that tests it is taken, ResetTrigger is called or the set
    // changes; setting it twice before that counts once.
    if (int i = ParamIndex(hash, static_cast<int>(Type::Trigger), "SetTrigger"); i >= 0) values_[i] = 1.0f;
}
void Animator::ResetTrigger(int hash) {
    if (int i = ParamIndex(hash, static_cast<int>(Type::Trigger), "ResetTrigger"); i >= 0) values_[i] = 0.0f;
}
// Asks without the failure report of ParamIndex: an unknown hash or a parameter of another type is
// just false.
bool Animator::IsTriggerSet(int hash) const {
    int i = controller_ ? controller_->FindParameter(hash) : -1;
    return i >= 0 && controller_->parameters()[i].type == Type::Trigger && values_[i] != 0.0f;
}
bool Animator::HasParameter(int hash) const { return controller_ && controller_->FindParameter(hash) >= 0; }

// ---- layers and state info -------------------------------------------------------

int Animator::GetLayerIndex(const std::string& name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    // The base layer's stored weight is not used: Advance plays it at 1 as well.
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    ENGINE_FAIL_IF(layer < 0 || layer >= layerCount(), "animator on \"{}\": no layer {}", gameObject()->name(), layer);
    if (layer == 0) return;  // the base layer always plays fully
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

namespace {
// For state -1 the default info is returned. The time keeps its whole passes, so 2.25 on a looping
// clip is a quarter into the third pass; a state without a clip has length 0.
AnimatorStateInfo Info(const AnimatorController& c, int layer, int state, double time) {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = c.layers()[layer].states[state];
    info.valid = true;
    info.name = s.name;
    info.nameHash = s.nameHash;
    info.stateIndex = state;
    info.normalizedTime = static_cast<float>(time);
    info.length = s.clip ? s.clip->length() : 0.0f;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop();
    return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(*controller_, layer, layers_[layer].current.state, layers_[layer].current.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(*controller_, layer, layers_[layer].next.state, layers_[layer].next.time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next.state >= 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(layer, stateName) : -1;
    ENGINE_FAIL_IF(s < 0, "animator on \"{}\": Play of no state \"{}\" in layer {}", gameObject()->name(), stateName,
                   layer);
    LayerRun& run = layers_[layer];
    // Replaying the current state leaves previous alone, so a transition back to the previous
    // state still leads to a different one.
    if (run.current.state != s) run.previous = run.current.state;
    // The start time has no upper limit: 2.5 begins a looping clip halfway through its third pass,
    // while a clip that does not loop is brought back to 1 by its next step.
    run.current = {s, std::max(0.0f, normalizedTime)};
    // Play cuts: a running fade is dropped, not finished.
    run.next.state = -1;
}

void Animator::CrossFade(const std::string& stateName, float durationSeconds, int layer, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(layer, stateName) : -1;
    ENGINE_FAIL_IF(s < 0, "animator on \"{}\": CrossFade to no state \"{}\" in layer {}", gameObject()->name(),
                   stateName, layer);
    // Unlike in Play, the start lies within one pass. A duration of zero or less switches at once.
    StartTransition(layer, s, durationSeconds, std::clamp(normalizedTime, 0.0f, 1.0f));
}

// ---- stepping -------------------------------------------------------------------

void Animator::StartTransition(int layer, int destination, float duration, float offset) {
    LayerRun& run = layers_[layer];
    // A fade that is interrupted ends where it was going; the new one starts from there.
    if (run.next.state >= 0) {
        // Example: while A fades to B, a fade to C makes B current and then previous, and C next;
        // A leaves the blend at once. If the new destination is B again, previous stays A and B
        // fades into itself.
        run.previous = run.current.state;
        run.current = run.next;
        run.next.state = -1;
    }
    if (run.current.state != destination) run.previous = run.current.state;
    if (duration <= 0.0f || run.current.state < 0) {
        run.current = {destination, offset};
        return;
    }
    run.next = {destination, offset};
    run.fadeElapsed = 0.0f;
    run.fadeDuration = duration;
}

// Takes at most one transition per call. The any-state ones come first, then the current state's
// own, and in each list the first that passes wins, so list order is priority.
void Animator::EvaluateTransitions(int layer) {
    const AnimatorControllerLayer& l = controller_->layers()[layer];
    LayerRun& run = layers_[layer];
    // State -1 selects the any-state list. All conditions must hold; with none the answer is true,
    // which lets a transition depend on its exit time alone.
    auto holds = [&](int state, int index) {
        for (const auto& c : controller_->Conditions(layer, state, index)) {
            float v = values_[c.parameter];
            bool ok = false;
            switch (c.mode) {
                case Mode::If: ok = v != 0.0f; break;
                case Mode::IfNot: ok = v == 0.0f; break;
                case Mode::Greater: ok = v > c.threshold; break;
                case Mode::Less: ok = v < c.threshold; break;
                // Both sides are rounded because integers are stored as floats.
                case Mode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
                case Mode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
            }
            if (!ok) return false;
        }
        return true;
    };
    // Triggers are only marked here and zeroed after the last layer, so one trigger can start
    // transitions on several layers in the same step.
    auto consume = [&](int state, int index) {
        for (const auto& c : controller_->Conditions(layer, state, index))
            if (controller_->parameters()[c.parameter].type == Type::Trigger) consumed_[c.parameter] = 1;
    };
    // What the layer is playing, for self-transitions: the state being entered while a fade runs.
    const int playing = run.next.state >= 0 ? run.next.state : run.current.state;
    for (std::size_t i = 0; i < l.anyStateTransitions.size(); ++i) {
        const AnimatorStateTransition& t = l.anyStateTransitions[i];
        // Without this test a condition that stays true would restart the state on every step.
        if (t.destination == playing && !t.canTransitionToSelf) continue;
        if (!holds(-1, static_cast<int>(i))) continue;
        consume(-1, static_cast<int>(i));
        StartTransition(layer, t.destination, t.duration, t.offset);
        return;
    }
    // A state's own transitions are tested once it is fully entered.
    if (run.next.state >= 0 || run.current.state < 0) return;
    const AnimatorState& s = l.states[run.current.state];
    for (std::size_t i = 0; i < s.transitions.size(); ++i) {
        const AnimatorStateTransition& t = s.transitions[i];
        // The time counts passes and has not been moved yet in this step. An exit time of 0.75
        // lets the transition through from 0.75 on, also at 1.1 in the second pass.
        if (t.hasExitTime && run.current.time < t.exitTime) continue;
        if (!holds(run.current.state, static_cast<int>(i))) continue;
        int to = t.destination;
        // With no previous state recorded, the layer's default state stands in.
        if (to == AnimatorStateTransition::kPreviousState) to = run.previous >= 0 ? run.previous : l.defaultState;
        consume(run.current.state, static_cast<int>(i));
        StartTransition(layer, to, t.duration, t.offset);
        return;
    }
}

// Moves the state's time, measured in passes of its clip, and queues the events it crosses when
// audible. At speed 1, 0.1 s of a 0.5 s clip adds 0.2.
void Animator::StepState(int layer, Play_& play, float seconds, bool audible) {
    const AnimatorState& s = controller_->layers()[layer].states[play.state];
    // Its time does not move, so an exit time later than the time it was entered at is not
    // reached.
    if (!s.clip) return;  // an empty state has no timeline
    // A negative speed counts as 0: the clip stands still instead of playing backwards.
    const double rate = static_cast<double>(std::max(0.0f, speed)) * std::max(0.0f, s.speed);
    const double t0 = play.time;
    double t1 = t0 + seconds * rate / s.clip->length();
    const bool loop = s.clip->loop();
    // The clip holds its end pose from here on. Later steps find t1 equal to t0 and return below,
    // so the end event is queued once.
    if (!loop) t1 = std::min(t1, 1.0);
    play.time = t1;
    if (!audible || !(t1 > t0) || s.clip->events().empty()) return;

    const double len = s.clip->length();
    if (!loop) {
        // [t0, t1), and the clip's very end when this step reaches it.
        for (const AnimationEvent& e : s.clip->events()) {
            double at = e.time / len;
            // The half-open range keeps two steps from sharing an event: one at 0.5 is left out by
            // the step from 0.4 to 0.5 and queued by the next. No step starts past the end, hence
            // the extra case for it.
            if (at >= t0 && (at < t1 || (t1 >= 1.0 && at >= 1.0))) pending_.push_back(e.name);
        }
        return;
    }
    // Every pass k the step touches: the events at k + time in [t0, t1).
    long first = static_cast<long>(std::floor(t0));
    const long last = static_cast<long>(std::floor(t1));
    // With the limit of 64, a step ending in pass 100 begins at pass 37.
    first = std::max(first, last - kMaxPassesPerStep + 1);
    for (long k = first; k <= last; ++k)
        for (const AnimationEvent& e : s.clip->events()) {
            // A step from 1.9 to 3.3 visits passes 1, 2 and 3. For an event at a quarter of the
            // clip, 1.25 lies before the step, while 2.25 and 3.25 are queued.
            double at = static_cast<double>(k) + e.time / len;
            if (at >= t0 && at < t1) pending_.push_back(e.name);
        }
}

// The state must have a clip; Advance checks that before calling. The clip writes in its own joint
// order into scratch_, and jointMap carries the result to the set's order. Joints the clip lacks
// keep what the caller put in out.
void Animator::SamplePose(int layer, const Play_& play, JointPose* out) {
    const AnimatorState& s = controller_->layers()[layer].states[play.state];
    const std::size_t n = s.clip->joints().size();
    scratch_.assign(n, JointPose{});
    double t = play.time;
    // Only the fraction counts in a loop: 2.25 is sampled at 0.25.
    if (s.clip->loop()) t -= std::floor(t);
    s.clip->Sample(static_cast<float>(std::clamp(t, 0.0, 1.0)), scratch_.data());
    for (std::size_t i = 0; i < n; ++i)
        if (int j = s.jointMap[i]; j >= 0) out[j] = scratch_[i];
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_) return;
    // Has to come before the check below, which compares jointSlot_ with the joints of the set now
    // in use.
    if (bindPending_) Bind();
    ENGINE_ASSERT(layers_.size() == controller_->layers().size() && jointSlot_.size() == controller_->joints().size(),
                  "animator on \"{}\": its run state does not match set \"{}\"", gameObject()->name(),
                  controller_->name());
    const float dt = std::max(0.0f, deltaSeconds);
    const std::size_t joints = controller_->joints().size();
    // A default JointPose means rest, since WritePose applies poses on top of the rest values.
    pose_.assign(joints, JointPose{});

    const auto& layers = controller_->layers();
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        // Transitions are tested before the times move, so a state entered in this step is already
        // advanced and blended in it.
        EvaluateTransitions(l);
        const float weight = l == 0 ? 1.0f : run.weight;
        // A layer at weight 0 still steps and changes states; only its events are dropped.
        const bool audible = weight > 0.0f;
        float fade = 1.0f;  // weight of the state being entered
        if (run.next.state >= 0) {
            // The state being left moves only for the rest of the fade. With 0.05 s left and a
            // step of 0.1 s it moves 0.05 s, while the state being entered moves the full 0.1 s.
            const float left = std::max(0.0f, run.fadeDuration - run.fadeElapsed);
            StepState(l, run.current, std::min(dt, left), audible && left > 0.0f);
            StepState(l, run.next, dt, audible);
            run.fadeElapsed += dt;
            if (run.fadeElapsed >= run.fadeDuration) {
                // A fade of a state into itself does not count as leaving it.
                if (run.next.state != run.current.state) run.previous = run.current.state;
                run.current = run.next;
                run.next.state = -1;
            } else {
                fade = run.fadeElapsed / run.fadeDuration;
            }
        } else {
            StepState(l, run.current, dt, audible);
        }

        // The layer's pose: its states' clips blended by their weights; empty states let the layers below show.
        layerPose_.assign(joints, JointPose{});
        float clipWeight = 0.0f;
        auto add = [&](const Play_& p, float w) {
            if (w <= 0.0f || !layers[l].states[p.state].clip) return;
            if (clipWeight == 0.0f) {
                SamplePose(l, p, layerPose_.data());
            } else {
                statePose_.assign(joints, JointPose{});
                SamplePose(l, p, statePose_.data());
                // Each clip gets its share of the weight so far: after one at 0.75, a second at
                // 0.25 is blended in by 0.25 / 1.0.
                for (std::size_t j = 0; j < joints; ++j)
                    layerPose_[j] = JointPose::Blend(layerPose_[j], statePose_[j], w / (clipWeight + w));
            }
            clipWeight += w;
        };
        if (run.next.state >= 0) {
            add(run.current, 1.0f - fade);
            add(run.next, fade);
        } else {
            add(run.current, 1.0f);
        }
        // When one side of a fade is empty, clipWeight stays below 1. Entering a clip from an
        // empty state at fade 0.25 covers the layers below by a quarter of the layer's weight.
        const float alpha = weight * clipWeight;
        if (alpha <= 0.0f) continue;
        // Bit j of the mask stands for joint j in the set's joint order.
        const std::uint64_t mask = layers[l].mask;
        for (std::size_t j = 0; j < joints; ++j)
            if (mask & (std::uint64_t{1} << j)) pose_[j] = JointPose::Blend(pose_[j], layerPose_[j], alpha);
    }
    // Done before the events are raised, so a trigger set by a listener survives for the next
    // step.
    for (std::size_t i = 0; i < consumed_.size(); ++i)
        if (consumed_[i]) {
            values_[i] = 0.0f;
            consumed_[i] = 0;
        }
    // Written before the events too: listeners see the joints in this step's pose.
    WritePose();

    if (pending_.empty()) return;
    // Listeners may change this animator, or destroy it at once (DestroyImmediate):
    // raise from a local list and stop when the animator is gone.
    std::vector<std::string> firing;
    firing.swap(pending_);
    // A copy of the shared pointer keeps the flag readable after the animator is destroyed. It is
    // tested after each call, before a member is touched again.
    const std::shared_ptr<bool> alive = alive_;
    for (const std::string& name : firing) {
        animationEvent.Invoke(name);
        if (!*alive) return;
    }
    firing.clear();
    if (pending_.empty()) pending_.swap(firing);  // keep the capacity
}

// Tells an Advance still running further up the stack that its object is gone.
Animator::~Animator() { *alive_ = false; }

// Poses are offsets from the rest values stored in bound_. Building on the current transform
// instead would add the offset again at each step.
void Animator::WritePose() {
    for (std::size_t j = 0; j < jointSlot_.size(); ++j) {
        const BoundJoint& b = bound_[jointSlot_[j]];
        // A joint that was not found keeps its slot, so that the indices still match the set's
        // joints.
        if (!b.transform) continue;
        const JointPose& p = pose_[j];
        const glm::vec3 position = b.restPosition + p.position;
        const glm::quat raw = b.restRotation * p.rotation;
        const glm::quat rotation = glm::normalize(raw);  // as the transform keeps it
        const glm::vec3 scale = b.restScale * p.scale;
        Transform& t = *b.transform;
        // A joint the pose leaves where it is is not touched: it and what
        // hangs below it keep their world values and change stamps.
        if (t.localPosition() == position && t.localRotation() == rotation && t.localScale() == scale) continue;
        t.SetLocalPose(position, raw, scale);
    }
}

// ---- joints ----------------------------------------------------------------------

Transform* Animator::FindJoint(const std::string& name) { return FindDeep(transform(), name); }

// Makes jointSlot_[j] the index in bound_ of the set's joint j. bound_ keeps its entries across
// sets: a joint already known must not have its rest values read again, as its transform may hold
// an animated pose by now.
void Animator::Bind() {
    bindPending_ = false;
    jointSlot_.clear();
    if (!controller_) return;
    std::vector<char> used(bound_.size(), 0);
    for (const std::string& name : controller_->joints()) {
        std::size_t slot = 0;
        while (slot < bound_.size() && bound_[slot].name != name) ++slot;
        if (slot == bound_.size()) {
            BoundJoint b;
            b.name = name;
            b.transform = FindJoint(name);
            if (b.transform) {
                b.restPosition = b.transform->localPosition();
                b.restRotation = b.transform->localRotation();
                b.restScale = b.transform->localScale();
            }
            bound_.push_back(std::move(b));
            // used has to grow along with bound_, because the loop below indexes both.
            used.push_back(1);
        } else {
            used[slot] = 1;
        }
        jointSlot_.push_back(static_cast<int>(slot));
    }
    // Joints the new set does not move go back to rest.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        // WritePose visits only the joints in jointSlot_, so without this step they would stay
        // frozen in the old set's last pose.
        const BoundJoint& b = bound_[i];
        if (used[i] || !b.transform) continue;
        b.transform->SetLocalPosition(b.restPosition);
        b.transform->SetLocalRotation(b.restRotation);
        b.transform->SetLocalScale(b.restScale);
    }
}

// Looks the joints up again by name after the objects below have changed. A joint with the same
// transform keeps its rest values; a new transform's present local values become its rest pose.
// One no longer found is left unposed.
void Animator::Rebind() {
    for (BoundJoint& b : bound_) {
        Transform* t = FindJoint(b.name);
        if (t == b.transform) continue;
        b.transform = t;
        if (t) {
            b.restPosition = t->localPosition();
            b.restRotation = t->localRotation();
            b.restScale = t->localScale();
        }
    }
    bindPending_ = true;
}

// ---- lifecycle --------------------------------------------------------------------

void Animator::Awake() { bindPending_ = true; }
void Animator::OnEnable() { AnimationWorld::Of(*this).Add(this); }
void Animator::OnDisable() { AnimationWorld::Of(*this).Remove(this); }
// Remove does nothing for an animator no longer listed, so this may follow OnDisable. It also
// blanks the entry in a pass under way, which keeps that pass from advancing a destroyed animator.
void Animator::OnDestroy() { AnimationWorld::Of(*this).Remove(this); }

}  // namespace engine
