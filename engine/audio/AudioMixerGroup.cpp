/*
 * Builds each group's path from its parent's and multiplies gains up the parent chain.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::string volumeParameter, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), volumeParameter_(std::move(volumeParameter)), parent_(std::move(parent)) {
    path_ = parent_ ? parent_->path() + "/" + name_ : name_;
}

float AudioMixerGroup::Gain() const {
    // At -20 dB this gives 0.1; under a parent also at -20 dB, 0.01.
    const float own = volumeDb_ <= -80.0f ? 0.0f : std::pow(10.0f, volumeDb_ / 20.0f);
    return parent_ ? own * parent_->Gain() : own;
}

}  // namespace engine
