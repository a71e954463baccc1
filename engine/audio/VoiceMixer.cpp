/*
 * Sums the playing voices into one stereo buffer. Mix carries each cursor over from the previous
 * call, steps it through the clip, then swaps the new cursor list in, which is the list Report
 * reads.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

namespace engine {

void VoiceMixer::Mix(const std::vector<AudioVoice>& voices, float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    next_.clear();
    next_.reserve(voices.size());
    for (const AudioVoice& v : voices) {
        // Paused and ended voices get a cursor too, so their position survives to the next call
        // and Report still lists them.
        VoiceCursor& c = next_.emplace_back(v.id, VoiceCursor::Carry(cursors_, v)).second;
        if (c.ended || v.paused || !v.clip || v.clip->samplesCount() == 0) continue;
        const float* s = v.clip->samples().data();
        const int n = v.clip->samplesCount();
        // Clip samples per output frame: a 22050 Hz clip at an output rate of 44100 steps by 0.5.
        const double step = static_cast<double>(v.clip->frequency()) / rate_;
        double pos = c.frame;
        for (int i = 0; i < frames; ++i) {
            const int i0 = static_cast<int>(pos);
            // The last sample blends towards the first when looping, else it holds its own value.
            const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            const float t = static_cast<float>(pos - i0);
            const float x = s[i0] + (s[i1] - s[i0]) * t;
            out[2 * i] += x * v.gainLeft;
            out[2 * i + 1] += x * v.gainRight;
            pos += step;
            if (pos >= n) {
                if (!v.loop) {
                    pos = n;
                    c.ended = true;
                    break;
                }
                pos -= n;
            }
        }
        c.frame = pos;
    }
    std::swap(cursors_, next_);
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::Report(std::vector<AudioVoiceProgress>& out) const {
    out.clear();
    for (const auto& [id, c] : cursors_) out.push_back({id, c.generation, c.frame, c.ended});
}

}  // namespace engine
