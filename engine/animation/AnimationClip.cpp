/*
 * Builds a clip, clamps times on their way into its pose function and keeps its events sorted as
 * they are added.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(std::max(kMinLength, lengthSeconds)), loop_(loop) {}

void AnimationClip::Sample(float normalizedTime, JointPose* poses) const {
    // Without a sampler the poses stay as the caller preset them, so the clip holds the rest pose.
    if (sampler_) sampler_(std::clamp(normalizedTime, 0.0f, 1.0f), poses);
}

void AnimationClip::AddEvent(const std::string& name, float timeSeconds) {
    AnimationEvent e{std::clamp(timeSeconds, 0.0f, length_), name};
    // After events of the same time: equal times fire in the order added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

}  // namespace engine
