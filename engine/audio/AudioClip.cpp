/*
 * Creates audio clips from float or 16-bit samples; both factories end in one constructor, which
 * numbers each clip.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so clips created on different threads still draw different ids.
std::atomic<int> g_nextId{1};
}

// A zero or negative frequency becomes 44100.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100), id_(g_nextId++) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int frequency) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency) {
    std::vector<float> f(samples.size());
    // Scales to [-1, 1): -32768 gives -1 and 16384 gives 0.5.
    for (std::size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
    return FromFloat(std::move(name), std::move(f), frequency);
}

}  // namespace engine
