#pragma once
#include <memory>
#include <string>

namespace engine {

// One group of a mixer; its level (in dB) applies on top of its parent's.
// Made by AudioMixer; sources hold it shared.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string volumeParameter, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    // "Master", "Master/Music", ...
    const std::string& path() const { return path_; }
    const std::string& volumeParameter() const { return volumeParameter_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db) { volumeDb_ = db; }
    // Linear gain of this group and its ancestors; -80 dB and below is silence.
    float Gain() const;

private:
    std::string name_, path_, volumeParameter_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
