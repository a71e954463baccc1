#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// One playing (or paused) source as the game thread publishes it each frame.
// Gains are final: volume, mixer groups, distance and panning applied.
struct AudioVoice {
    std::uint64_t id = 0;          // the source's voice id
    std::uint64_t generation = 0;  // bumped by play, stop and seek: the cursor restarts at startFrame
    std::shared_ptr<const AudioClip> clip;
    double startFrame = 0;  // in the clip's samples
    bool loop = false;
    bool paused = false;
    float gainLeft = 1, gainRight = 1;
};

// Where a published voice's cursor is, as the backend reports it back.
struct AudioVoiceProgress {
    std::uint64_t id = 0;
    std::uint64_t generation = 0;
    double frame = 0;
    bool ended = false;  // a non-looping voice reached the end of its clip
};

}  // namespace engine
