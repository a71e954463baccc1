#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// The game's mixer: "Master" with the children "Music" and "SFX", and their
// exposed volume parameters "MasterVolume", "MusicVolume" and "SfxVolume" in dB.
class AudioMixer {
public:
    AudioMixer();

    // False when no group exposes the parameter.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    // Groups whose path contains `subPath`, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

private:
    AudioMixerGroup* ByParameter(const std::string& parameter) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
