#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

// Where sound goes. Both calls come from the game thread, once per frame:
// Progress first (where each voice of the last snapshot is now), then Publish.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // realDelta: real seconds since the previous frame.
    virtual void Progress(double realDelta, std::vector<AudioVoiceProgress>& out) = 0;
    virtual void Publish(std::vector<AudioVoice> voices) = 0;
};

}  // namespace engine
