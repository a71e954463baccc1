/*
 * Moves a cursor through its clip until it wraps or ends.
 */
#include "engine/audio/VoiceCursor.h"

#include <cmath>

namespace engine {

void VoiceCursor::Advance(const AudioVoice& v, double frames) {
    if (ended || v.paused || !v.clip) return;
    const double length = v.clip->samplesCount();
    frame += frames;
    if (frame < length) return;
    if (v.loop && length > 0) {
        // One step may span several loops: 2500 in a 1000-sample clip lands on 500.
        frame = std::fmod(frame, length);
    } else {
        frame = length;
        ended = true;
    }
}

}  // namespace engine
