#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/VoiceCursor.h"

namespace engine {

// Mixes voices into interleaved stereo floats at one output rate, resampling
// each clip linearly and keeping each voice's cursor between calls. Not
// thread-safe: one consumer (the device thread) owns it.
class VoiceMixer {
public:
    explicit VoiceMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

    // Overwrites out[0 .. 2*frames) with the mix, clamped to [-1, 1].
    void Mix(const std::vector<AudioVoice>& voices, float* out, int frames);
    // The cursors of the voices of the last Mix.
    void Report(std::vector<AudioVoiceProgress>& out) const;
    int outputRate() const { return rate_; }

private:
    int rate_;
    std::vector<std::pair<std::uint64_t, VoiceCursor>> cursors_, next_;
};

}  // namespace engine
