#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// PCM sound held in memory: mono float samples in [-1, 1] at `frequency` Hz.
// Shared, immutable once made; the mixing thread reads it without locks.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int frequency);
    // 16-bit PCM, scaled to [-1, 1).
    static std::shared_ptr<AudioClip> FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int samplesCount() const { return static_cast<int>(samples_.size()); }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_.size()) / frequency_ : 0.0f; }
    // Unique for the life of the process; the identity callers key clips by.
    int id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
    int id_;
};

}  // namespace engine
