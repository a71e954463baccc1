#include "engine/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using engine::AudioSynth;

namespace {

// Every preset renders to a non-silent, normalised clip of a plausible length.
TEST(AudioSynthTest, EveryPresetRendersAnAudibleClip) {
    ASSERT_GE(AudioSynth::PresetNames().size(), 19u);
    for (const std::string& name : AudioSynth::PresetNames()) {
        SCOPED_TRACE(name);
        auto clip = AudioSynth::Render(name, 22050);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 22050);
        const bool music = name.rfind("music_", 0) == 0;
        EXPECT_GT(clip->length(), music ? 8.0f : 0.04f);
        EXPECT_LT(clip->length(), music ? 40.0f : 4.0f);
        float peak = 0;
        double energy = 0;
        for (float x : clip->samples()) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
            energy += static_cast<double>(x) * x;
        }
        EXPECT_NEAR(peak, 0.891f, 1e-3f);
        EXPECT_GT(std::sqrt(energy / clip->samplesCount()), 0.01);
    }
}

struct ReferenceClip {
    std::string_view name;
    int samples;
    double rms;
    std::array<float, 64> at;  // the samples at SynthReferenceIndex(k, samples)
};
long SynthReferenceIndex(int k, int samples) { return std::min<long>((long(k) * samples) / 64 + (k * 37) % 61, samples - 1); }
const ReferenceClip kReference[] = {
#include "SynthReferenceSamples.inc"
};

// The synthesiser's inner loop is written for speed (recurrences, a polynomial
// sine, no per-sample calls through std::function); the sound must stay what it
// was. Tolerance: every sample within 2e-4 of the reference (full scale 0.891,
// so the difference stays below -73 dB), the RMS within 0.05 %, the length exact.
TEST(AudioSynthTest, EveryPresetSoundsAsItsReference) {
    ASSERT_EQ(std::size(kReference), AudioSynth::PresetNames().size());
    for (const ReferenceClip& ref : kReference) {
        SCOPED_TRACE(std::string(ref.name));
        auto clip = AudioSynth::Render(std::string(ref.name));
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->samplesCount(), ref.samples);
        const auto& s = clip->samples();
        double energy = 0;
        for (float x : s) energy += static_cast<double>(x) * x;
        EXPECT_NEAR(std::sqrt(energy / ref.samples), ref.rms, ref.rms * 5e-4);
        for (int k = 0; k < 64; ++k)
            EXPECT_NEAR(s[static_cast<std::size_t>(SynthReferenceIndex(k, ref.samples))], ref.at[static_cast<std::size_t>(k)], 2e-4f)
                << "sample " << SynthReferenceIndex(k, ref.samples);
    }
}

TEST(AudioSynthTest, RenderingIsDeterministicAndUnknownNamesGiveNothing) {
    EXPECT_EQ(AudioSynth::Render("gunshot")->samples(), AudioSynth::Render("gunshot")->samples());
    EXPECT_EQ(AudioSynth::Render("no_such_sound"), nullptr);
}

}  // namespace
