#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

// Playback position of one voice, kept by whoever consumes the voice (the
// null backend on the game thread, the SDL mixer on the device thread).
struct VoiceCursor {
    std::uint64_t generation = 0;
    double frame = 0;
    bool ended = false;

    // Starts over when the voice was restarted or sought since.
    void Sync(const AudioVoice& v) {
        if (generation != v.generation) {
            generation = v.generation;
            frame = v.startFrame;
            ended = false;
        }
    }
    // The cursor of v from the previous snapshot's cursors (by voice id), synced to v.
    static VoiceCursor Carry(const std::vector<std::pair<std::uint64_t, VoiceCursor>>& previous, const AudioVoice& v) {
        VoiceCursor c;
        for (const auto& [id, old] : previous)
            if (id == v.id) {
                c = old;
                break;
            }
        c.Sync(v);
        return c;
    }
    // Moves by `frames` clip samples, wrapping when looping, else stopping at the end.
    void Advance(const AudioVoice& v, double frames);
};

}  // namespace engine
