/*
 * Keeps time for voices without playing them: Publish stores the snapshot with one cursor per
 * voice, and Progress moves those cursors and reports them.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::Progress(double realDelta, std::vector<AudioVoiceProgress>& out) {
    out.clear();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const AudioVoice& v = voices_[i];
        VoiceCursor& c = cursors_[i].second;
        // Seconds times the clip's rate gives clip samples: 0.5 s at 44100 Hz moves the cursor by
        // 22050.
        c.Advance(v, v.clip ? realDelta * v.clip->frequency() : 0.0);
        out.push_back({v.id, c.generation, c.frame, c.ended});
    }
}

void NullAudioBackend::Publish(std::vector<AudioVoice> voices) {
    std::vector<std::pair<std::uint64_t, VoiceCursor>> next;
    next.reserve(voices.size());
    for (const AudioVoice& v : voices) next.emplace_back(v.id, VoiceCursor::Carry(cursors_, v));
    cursors_ = std::move(next);
    voices_ = std::move(voices);
}

}  // namespace engine
