#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    float operator()() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t s_;
};

// RBJ biquad (band-pass with constant peak gain, low-pass, high-pass).
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind k, float freq, float q, int rate) { Set(k, freq, q, rate); }
    void Set(Kind k, float freq, float q, int rate) {
        const float w = kTwoPi * std::clamp(freq, 10.0f, rate * 0.45f) / rate;
        const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
        float b0, b1, b2;
        if (k == LowPass) b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        else if (k == HighPass) b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        else b0 = alpha, b1 = 0, b2 = -alpha;
        const float a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_, b1_, b2_, a1_, a2_, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The fraction of u >= 0 (phases and times here are never negative, nor
// past 2^63), exactly as fmod(u, 1) gives it but without a library call.
inline float Frac(float u) { return u - static_cast<float>(static_cast<std::int64_t>(u)); }

// sin(2 pi u) for u >= 0: the fraction of u folded onto [-pi/2, pi/2] and a
// Taylor series to x^11 (error under 1e-7), instead of a library sine with
// its own range reduction on every sample.
inline float SinTurns(float u) {
    float r = Frac(u);            // [0, 1)
    if (r > 0.5f) r -= 1.0f;      // [-0.5, 0.5]
    if (r > 0.25f) r = 0.5f - r;  // sin(pi - x) = sin(x)
    else if (r < -0.25f) r = -0.5f - r;
    const float x = kTwoPi * r, x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880 + x2 * (-1.0f / 39916800))))));
}

// A buffer being drawn into, with time in seconds.
struct Canvas {
    int rate;
    std::vector<float> s;
    bool wrap = false;  // loops: tails that run past the end come round to the start
    Canvas(int r, float seconds, bool loop = false) : rate(r), s(static_cast<std::size_t>(seconds * r)), wrap(loop) {}
    int frames() const { return static_cast<int>(s.size()); }
    void Add(int i, float v) {
        const int n = frames();
        if (wrap && (i < 0 || i >= n)) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) s[static_cast<std::size_t>(i)] += v;
    }
    // Adds fn(t) for t in [0, duration) seconds from `at`, faded out over the
    // last 5 ms so that a cut-off tail does not click. fn is called once per
    // sample, in order; a template, so the per-sample work inlines.
    template <class Fn>
    void Draw(float at, float duration, Fn&& fn) {
        const int start = static_cast<int>(at * rate), n = static_cast<int>(duration * rate);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / rate;
            Add(start + i, fn(t) * std::min(1.0f, (duration - t) / 0.005f));
        }
    }
};

// Linear attack, exponential decay (time constant `decay`), as a recurrence:
// call once per sample with that sample's time, in order from the tone's start.
class Env {
public:
    Env(float attack, float decay, int rate)
        : attack_(attack), decay_(decay), step_(std::exp(-1.0 / (static_cast<double>(decay) * rate))) {}
    float operator()(float t) {
        if (t < attack_) return t / attack_;
        if (!started_) {
            value_ = std::exp(-static_cast<double>(t - attack_) / decay_);
            started_ = true;
        } else {
            value_ *= step_;
        }
        return static_cast<float>(value_);
    }

private:
    float attack_, decay_;
    double step_, value_ = 1.0;
    bool started_ = false;
};

float Square(float phase) { return Frac(phase) < 0.5f ? 1.0f : -1.0f; }
float Saw(float phase) { return 2.0f * Frac(phase) - 1.0f; }
float Triangle(float phase) { return 1.0f - 4.0f * std::fabs(Frac(phase) - 0.5f); }
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

struct Sine {
    float operator()(float phase) const { return SinTurns(phase); }
};
template <float (*W)(float)>
struct Wave {
    float operator()(float phase) const { return W(phase); }
};

template <class W>
void ToneWith(Canvas& c, float at, float len, float f0, float f1, float amp, float attack, float decay, W wave) {
    float phase = 0;
    Env env(attack, decay, c.rate);
    if (f0 == f1) {  // a held note: the frequency is f0 exactly
        const float step = f0 / c.rate;
        c.Draw(at, len, [&](float t) {
            phase += step;
            return amp * wave(phase) * env(t);
        });
        return;
    }
    // An exponential glide: the frequency multiplies by a fixed ratio per sample.
    double f = f0;
    const double ratio = std::pow(static_cast<double>(f1) / f0, 1.0 / (static_cast<double>(len) * c.rate));
    c.Draw(at, len, [&](float t) {
        phase += static_cast<float>(f) / c.rate;
        f *= ratio;
        return amp * wave(phase) * env(t);
    });
}

// A tone whose frequency glides from f0 to f1 (exponentially) over its length.
void Tone(Canvas& c, float at, float len, float f0, float f1, float amp, float attack, float decay,
          float (*wave)(float) = nullptr) {
    if (!wave) ToneWith(c, at, len, f0, f1, amp, attack, decay, Sine{});
    else if (wave == Square) ToneWith(c, at, len, f0, f1, amp, attack, decay, Wave<Square>{});
    else if (wave == Saw) ToneWith(c, at, len, f0, f1, amp, attack, decay, Wave<Saw>{});
    else if (wave == Triangle) ToneWith(c, at, len, f0, f1, amp, attack, decay, Wave<Triangle>{});
    else ToneWith(c, at, len, f0, f1, amp, attack, decay, wave);
}

// A burst of filtered noise.
void Burst(Canvas& c, float at, float len, Biquad filter, float amp, float attack, float decay, std::uint32_t seed) {
    Noise n(seed);
    Env env(attack, decay, c.rate);
    c.Draw(at, len, [&](float t) { return amp * filter(n()) * env(t); });
}

// A plucked string (Karplus-Strong).
void Pluck(Canvas& c, float at, float len, float freq, float amp, float damping, std::uint32_t seed) {
    Noise n(seed);
    std::vector<float> line(static_cast<std::size_t>(c.rate / freq));
    for (float& x : line) x = n();
    std::size_t i = 0;
    c.Draw(at, len, [&](float) {
        const std::size_t j = i + 1 == line.size() ? 0 : i + 1;
        const float out = line[i];
        line[i] = damping * 0.5f * (line[i] + line[j]);
        i = j;
        return amp * out;
    });
}

// A voice-like cry: a sawtooth through two formant band-passes, pitch falling.
void Cry(Canvas& c, float at, float len, float f0, float f1, float formant1, float formant2, std::uint32_t seed) {
    Biquad a(Biquad::BandPass, formant1, 5.0f, c.rate), b(Biquad::BandPass, formant2, 6.0f, c.rate);
    Noise n(seed);
    float phase = 0;
    c.Draw(at, len, [&](float t) {
        const float vibrato = 1.0f + 0.03f * SinTurns(6.0f * t);
        const float f = (f0 + (f1 - f0) * (t / len) * (t / len)) * vibrato;
        phase += f / c.rate;
        const float src = Saw(phase) + 0.15f * n();
        const float env = std::min(1.0f, t / 0.04f) * std::min(1.0f, (len - t) / 0.25f);
        return env * (a(src) + 0.6f * b(src));
    });
}

void Kick(Canvas& c, float at, float amp) { Tone(c, at, 0.35f, 150.0f, 45.0f, amp, 0.002f, 0.12f); }
void Hat(Canvas& c, float at, float amp, std::uint32_t seed) {
    Burst(c, at, 0.06f, Biquad(Biquad::HighPass, 7000.0f, 0.7f, c.rate), amp, 0.001f, 0.015f, seed);
}
void Snare(Canvas& c, float at, float amp, std::uint32_t seed) {
    Burst(c, at, 0.2f, Biquad(Biquad::BandPass, 1800.0f, 0.8f, c.rate), amp, 0.001f, 0.05f, seed);
    Tone(c, at, 0.12f, 220.0f, 180.0f, amp * 0.5f, 0.001f, 0.04f);
}

struct Song {
    float bpm;
    int root;                              // MIDI note of the key
    std::vector<std::vector<int>> chords;  // one per bar, semitones from root
    float (*lead)(float);
    float (*pad)(float);
    bool busyDrums;
};

// Eight bars of drums, bass, pad chords and an arpeggio; loops seamlessly.
Canvas Music(const Song& song, int rate) {
    const float beat = 60.0f / song.bpm;
    const int bars = 8;
    Canvas c(rate, bars * 4 * beat, true);
    std::uint32_t seed = 7;
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = song.chords[static_cast<std::size_t>(bar) % song.chords.size()];
        const float t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const float t = t0 + b * beat;
            if (b % 2 == 0 || song.busyDrums) Kick(c, t, 0.9f);
            if (b % 2 == 1) Snare(c, t, 0.35f, ++seed);
            Hat(c, t + beat / 2, 0.15f, ++seed);
            if (song.busyDrums) Hat(c, t, 0.1f, ++seed);
            // Bass on every beat: root, with the fifth on the last beat.
            const int bassNote = song.root - 24 + chord[0] + (b == 3 ? 7 : 0);
            Tone(c, t, beat * 0.95f, Midi(bassNote), Midi(bassNote), 0.35f, 0.005f, beat * 0.6f, Triangle);
        }
        for (int note : chord) Tone(c, t0, 4 * beat, Midi(song.root + note), Midi(song.root + note), 0.07f, 0.3f, 3.0f * beat, song.pad);
        // Arpeggio in eighths over the chord, an octave up.
        for (int e = 0; e < 8; ++e) {
            const int note = song.root + 12 + chord[static_cast<std::size_t>(e) % chord.size()] + (e >= 4 ? 12 : 0);
            Tone(c, t0 + e * beat / 2, beat / 2, Midi(note), Midi(note), 0.12f, 0.005f, beat / 4, song.lead);
        }
    }
    return c;
}

using Builder = std::function<Canvas(int rate)>;

const std::map<std::string, Builder>& Presets() {
    static const std::map<std::string, Builder> presets = {
        // A bright two-note rising blip.
        {"pickup", [](int r) {
             Canvas c(r, 0.3f);
             Tone(c, 0.0f, 0.12f, Midi(81), Midi(81), 0.6f, 0.003f, 0.05f, Triangle);
             Tone(c, 0.07f, 0.22f, Midi(88), Midi(88), 0.6f, 0.003f, 0.08f, Triangle);
             return c;
         }},
        // A metallic clack and a rising square chirp.
        {"weapon_pickup", [](int r) {
             Canvas c(r, 0.45f);
             Burst(c, 0.0f, 0.08f, Biquad(Biquad::BandPass, 3500.0f, 3.0f, r), 1.2f, 0.001f, 0.02f, 11);
             Tone(c, 0.0f, 0.06f, 1900.0f, 1700.0f, 0.3f, 0.001f, 0.02f);
             Tone(c, 0.08f, 0.3f, 300.0f, 900.0f, 0.25f, 0.01f, 0.12f, Square);
             return c;
         }},
        // Magazine in, then the slide snapping forward.
        {"reload_complete", [](int r) {
             Canvas c(r, 0.4f);
             Burst(c, 0.0f, 0.06f, Biquad(Biquad::BandPass, 1500.0f, 2.0f, r), 1.0f, 0.001f, 0.015f, 21);
             Burst(c, 0.16f, 0.1f, Biquad(Biquad::BandPass, 2800.0f, 2.5f, r), 1.2f, 0.001f, 0.02f, 22);
             Tone(c, 0.16f, 0.08f, 900.0f, 600.0f, 0.3f, 0.001f, 0.02f);
             return c;
         }},
        // A falling three-note "wah wah wah" with a sinking last note.
        {"lose", [](int r) {
             Canvas c(r, 1.8f);
             const int notes[] = {67, 66, 65};
             for (int i = 0; i < 3; ++i)
                 Tone(c, i * 0.35f, 0.34f, Midi(notes[i]), Midi(notes[i]) * 0.97f, 0.35f, 0.02f, 0.25f, Saw);
             Tone(c, 1.05f, 0.75f, Midi(64), Midi(57), 0.35f, 0.02f, 0.5f, Saw);
             return c;
         }},
        // A rising major arpeggio and a held chord: a fanfare.
        {"win", [](int r) {
             Canvas c(r, 1.6f);
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) Tone(c, i * 0.11f, 0.3f, Midi(notes[i]), Midi(notes[i]), 0.3f, 0.005f, 0.12f, Square);
             for (int n : {72, 76, 79, 84}) Tone(c, 0.45f, 1.15f, Midi(n), Midi(n), 0.18f, 0.01f, 0.45f, Triangle);
             return c;
         }},
        // A short dry tick.
        {"button_click", [](int r) {
             Canvas c(r, 0.06f);
             Tone(c, 0.0f, 0.03f, 2200.0f, 1800.0f, 0.5f, 0.0005f, 0.006f);
             Burst(c, 0.0f, 0.02f, Biquad(Biquad::HighPass, 3000.0f, 0.7f, r), 0.4f, 0.0005f, 0.004f, 31);
             return c;
         }},
        // Two soft heel thumps per loop, one per foot.
        {"footstep_loop", [](int r) {
             Canvas c(r, 0.7f, true);
             for (int i = 0; i < 2; ++i) {
                 Burst(c, i * 0.35f, 0.12f, Biquad(Biquad::LowPass, 700.0f, 0.7f, r), 1.3f, 0.002f, 0.03f, 41 + i);
                 Tone(c, i * 0.35f, 0.1f, 110.0f, 70.0f, 0.5f, 0.002f, 0.03f);
             }
             return c;
         }},
        // A whoosh: band-passed noise sweeping up then down.
        {"melee_swing", [](int r) {
             Canvas c(r, 0.32f);
             Biquad f(Biquad::BandPass, 400.0f, 1.5f, r);
             Noise n(51);
             c.Draw(0.0f, 0.32f, [&](float t) {
                 f.Set(Biquad::BandPass, 400.0f + 2200.0f * std::sin(kPi * t / 0.32f), 1.5f, r);
                 return 1.5f * f(n()) * std::sin(kPi * t / 0.32f);
             });
             return c;
         }},
        // A sharp crack over a low thump.
        {"gunshot", [](int r) {
             Canvas c(r, 0.45f);
             Burst(c, 0.0f, 0.4f, Biquad(Biquad::LowPass, 5000.0f, 0.7f, r), 1.0f, 0.0005f, 0.05f, 61);
             Tone(c, 0.0f, 0.25f, 120.0f, 50.0f, 0.8f, 0.001f, 0.06f);
             return c;
         }},
        // A bigger, darker, longer blast.
        {"shotgun", [](int r) {
             Canvas c(r, 0.8f);
             Burst(c, 0.0f, 0.75f, Biquad(Biquad::LowPass, 2500.0f, 0.7f, r), 1.0f, 0.001f, 0.12f, 71);
             Burst(c, 0.0f, 0.05f, Biquad(Biquad::HighPass, 4000.0f, 0.7f, r), 0.6f, 0.0005f, 0.01f, 72);
             Tone(c, 0.0f, 0.4f, 90.0f, 35.0f, 0.9f, 0.001f, 0.12f);
             return c;
         }},
        // A string twang and the arrow's short whoosh.
        {"bow", [](int r) {
             Canvas c(r, 0.5f);
             Pluck(c, 0.0f, 0.5f, 98.0f, 0.8f, 0.995f, 81);
             Burst(c, 0.02f, 0.2f, Biquad(Biquad::BandPass, 1800.0f, 1.2f, r), 0.8f, 0.05f, 0.05f, 82);
             return c;
         }},
        // Splintering wood: cracks with hollow wooden resonances.
        {"box_break", [](int r) {
             Canvas c(r, 0.7f);
             const float at[] = {0.0f, 0.03f, 0.08f, 0.15f, 0.26f};
             for (int i = 0; i < 5; ++i) {
                 Burst(c, at[i], 0.15f, Biquad(Biquad::BandPass, 900.0f + 500.0f * i, 1.5f, r), 1.2f - 0.15f * i, 0.001f, 0.03f, 91 + i);
                 Tone(c, at[i], 0.25f, 260.0f + 90.0f * i, 230.0f + 80.0f * i, 0.3f, 0.001f, 0.06f);
             }
             return c;
         }},
        {"death_cry_1", [](int r) { Canvas c(r, 0.8f); Cry(c, 0.0f, 0.8f, 320.0f, 140.0f, 700.0f, 1200.0f, 101); return c; }},
        {"death_cry_2", [](int r) { Canvas c(r, 0.7f); Cry(c, 0.0f, 0.7f, 220.0f, 110.0f, 600.0f, 1000.0f, 102); return c; }},
        {"death_cry_3", [](int r) { Canvas c(r, 0.9f); Cry(c, 0.0f, 0.9f, 420.0f, 180.0f, 800.0f, 1400.0f, 103); return c; }},
        // A wheel's ratchet slowing down, then a bell.
        {"lucky_spin", [](int r) {
             Canvas c(r, 3.6f);
             float t = 0.0f, gap = 0.05f;
             std::uint32_t seed = 111;
             while (t < 2.8f) {
                 Burst(c, t, 0.03f, Biquad(Biquad::BandPass, 2500.0f, 4.0f, r), 1.0f, 0.0005f, 0.006f, ++seed);
                 t += gap;
                 gap *= 1.06f;
             }
             for (float f : {Midi(84), Midi(91)}) Tone(c, 2.9f, 0.7f, f, f, 0.3f, 0.002f, 0.25f);
             return c;
         }},
        {"music_home", [](int r) { return Music({96, 60, {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, Triangle, nullptr, false}, r); }},
        {"music_game_1", [](int r) { return Music({128, 57, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, Square, Saw, true}, r); }},
        {"music_game_2", [](int r) { return Music({110, 62, {{0, 3, 7}, {0, 3, 7}, {-2, 1, 5}, {1, 5, 8}}, Saw, Triangle, true}, r); }},
    };
    return presets;
}
}  // namespace

const std::vector<std::string>& AudioSynth::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, builder] : Presets()) n.push_back(name);
        return n;
    }();
    return names;
}

std::shared_ptr<AudioClip> AudioSynth::Render(const std::string& preset, int sampleRate) {
    auto it = Presets().find(preset);
    if (it == Presets().end()) return nullptr;
    if (sampleRate <= 0) sampleRate = kSampleRate;
    Canvas c = it->second(sampleRate);
    float peak = 0.0f;
    for (float x : c.s) peak = std::max(peak, std::fabs(x));
    if (peak > 0.0f)
        for (float& x : c.s) x *= 0.891f / peak;
    return AudioClip::FromFloat(preset, std::move(c.s), sampleRate);
}

}  // namespace engine
