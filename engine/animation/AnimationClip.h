#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/JointPose.h"

namespace engine {

// A clip: a length, a loop flag, named events on its timeline and a pose
// function over named joints. The pose function is called with a normalised
// time in [0, 1] (one pass of the clip) and one JointPose per entry of
// joints(), in that order, preset to the rest pose; it writes the joints it
// moves. A clip is immutable once shared with a controller.
class AnimationClip {
public:
    // Limit: a clip shorter than this plays as this long (no division by zero).
    static constexpr float kMinLength = 1e-3f;
    using Sampler = std::function<void(float normalizedTime, JointPose* poses)>;

    AnimationClip(std::string name, float lengthSeconds, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds at speed 1, >= kMinLength
    bool loop() const { return loop_; }

    const std::vector<std::string>& joints() const { return joints_; }
    void SetJoints(std::vector<std::string> names) { joints_ = std::move(names); }
    void SetSampler(Sampler sampler) { sampler_ = std::move(sampler); }
    // Writes one pass's pose at normalizedTime (clamped to [0, 1]) into poses[0..joints().size()).
    void Sample(float normalizedTime, JointPose* poses) const;

    // Events stay sorted by time; a time outside [0, length] is clamped.
    void AddEvent(const std::string& name, float timeSeconds);
    void AddEventAtNormalizedTime(const std::string& name, float normalizedTime) {
        AddEvent(name, normalizedTime * length_);
    }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<std::string> joints_;
    Sampler sampler_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
