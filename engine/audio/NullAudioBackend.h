#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceCursor.h"

namespace engine {

// No sound: advances each published voice by the real time that passed, so
// playing positions and one-shot ends behave as with a device.
class NullAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "null"; }
    void Progress(double realDelta, std::vector<AudioVoiceProgress>& out) override;
    void Publish(std::vector<AudioVoice> voices) override;

private:
    std::vector<AudioVoice> voices_;
    std::vector<std::pair<std::uint64_t, VoiceCursor>> cursors_;  // parallel to voices_
};

}  // namespace engine
