#include "engine/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

TEST(AudioSynthTest, RenderingIsDeterministicAndUnknownNamesGiveNothing) {
    EXPECT_EQ(AudioSynth::Render("gunshot")->samples(), AudioSynth::Render("gunshot")->samples());
    EXPECT_EQ(AudioSynth::Render("no_such_sound"), nullptr);
}

}  // namespace
