/*
 * Drives audio sources on a world with the null backend and checks position, end events and
 * loudness. The playback tests advance the world frame by frame and read the source's own state;
 * the level tests turn the system's snapshot into samples with a VoiceMixer and compare the peaks
 * per channel. The last test hands a voice straight to the mixer, without a world. Because the
 * shared clip has a constant level, a peak reads directly as the gain applied to 0.5.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A world with null audio, a listener at the origin facing -Z (right = +X)
// and a one-second clip of constant level 0.5 at 1 kHz.
class AudioSourceTest : public testing_support::WorldTest {
protected:
    AudioSourceTest() : clip(AudioClip::FromFloat("half", std::vector<float>(1000, 0.5f), 1000)) {
        world.NewObject("ears")->AddComponent<AudioListener>();
    }
    AudioSource* NewSource(glm::vec3 at = glm::vec3(0.0f)) {
        auto* s = world.NewObject("speaker")->AddComponent<AudioSource>();
        s->transform().SetPosition(at);
        s->SetClip(clip);
        return s;
    }
    AudioSystem& audio() { return *AudioSystem::Current(); }
    // Peak of each channel of one mixed buffer of the current snapshot.
    std::pair<float, float> MixPeaks() {
        // A fresh mixer per call carries no voice positions over from an earlier mix. Its rate
        // equals the clip's, so nothing is resampled, and 100 frames are 0.1 s, well short of the
        // clip's end.
        VoiceMixer mixer(1000);
        std::vector<float> out(2 * 100);
        mixer.Mix(audio().Snapshot(), out.data(), 100);
        float l = 0, r = 0;
        // The buffer is interleaved stereo: frame i has its left sample at 2i and its right one at
        // 2i + 1.
        for (int i = 0; i < 100; ++i) l = std::max(l, std::fabs(out[2 * i])), r = std::max(r, std::fabs(out[2 * i + 1]));
        return {l, r};
    }

    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, AOneShotReportsItsEndOnceOnRealTime) {
    ASSERT_EQ(audio().backend().name(), "null");
    AudioSource* s = NewSource();
    int ends = 0;
    s->ended.Add([&] { ++ends; });
    world.engine().time().timeScale = 0.0f;  // positions run on real time
    s->Play();
    world.Advance(0.5);
    EXPECT_TRUE(s->isPlaying());
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    // 0.5 s + 0.6 s = 1.1 s, just past the end of the one-second clip.
    world.Advance(0.6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(ends, 1);
    // A source that ran out stays at the clip's length; only Stop puts it back to zero, as the
    // next test shows.
    EXPECT_FLOAT_EQ(s->time(), clip->length());
    world.Advance(1.0);
    EXPECT_EQ(ends, 1);
    // Playing again starts over and ends once more.
    s->Play();
    world.Step();
    // One frame after the restart the position is about 0.017 s; a source that had gone on from
    // its old position would still be near 1 s.
    EXPECT_LT(s->time(), 0.1f);
    world.Advance(1.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewindsWithoutAnEnd) {
    AudioSource* s = NewSource();
    int ends = 0;
    s->ended.Add([&] { ++ends; });
    s->Play();
    world.Advance(0.3);
    s->Pause();
    const float held = s->time();
    // Longer than the whole clip, so a source that secretly kept running would have ended here and
    // raised the count.
    world.Advance(2.0);
    EXPECT_FLOAT_EQ(s->time(), held);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    world.Advance(0.3);
    // Within a frame: a change reaches the backend with the frame's snapshot.
    EXPECT_NEAR(s->time(), held + 0.3f, 1.0f / 60 + 1e-3f);
    s->Stop();
    world.Advance(1.0);
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(ends, 0);
}

TEST_F(AudioSourceTest, ALoopWrapsAndNeverEnds) {
    AudioSource* s = NewSource();
    s->loop = true;
    int ends = 0;
    s->ended.Add([&] { ++ends; });
    s->Play();
    world.Advance(2.5);
    EXPECT_TRUE(s->isPlaying());
    // 2.5 s over a one-second loop is two full wraps plus 0.5 s.
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);
    EXPECT_EQ(ends, 0);
}

TEST_F(AudioSourceTest, SeekingMovesThePlayingPosition) {
    AudioSource* s = NewSource();
    s->Play();
    world.Advance(0.2);
    // Without the seek the final position would be about 0.3 s; with it, 0.8 + 0.1 = 0.9 s, still
    // before the end.
    s->SetTime(0.8f);
    world.Advance(0.1);
    EXPECT_NEAR(s->time(), 0.9f, 0.03f);
}

TEST_F(AudioSourceTest, DeactivatingStopsTheSourceAndItIsNoLongerHeard) {
    AudioSource* s = NewSource();
    s->Play();
    world.Step();
    EXPECT_EQ(audio().Snapshot().size(), 1u);
    s->gameObject()->SetActive(false);
    // No frame runs between the deactivation and these checks, so the stop and the empty snapshot
    // must take effect at once.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio().Snapshot().empty());
}

TEST_F(AudioSourceTest, MixerDecibelParametersScaleTheOutput) {
    AudioMixer mixer;
    AudioSource* s = NewSource();
    s->outputAudioMixerGroup = mixer.FindMatchingGroups("SFX").at(0);
    s->Play();
    // The source plays at 0.5 into "SFX", under "Master"; "Music" must not matter.
    struct Case {
        float master, sfx, music;
        float peak;
    };
    const Case cases[] = {
        {0, 0, 0, 0.5f},          {0, -6.0206f, 0, 0.25f}, {0, -20, 0, 0.05f},
        {-6.0206f, -6.0206f, 0, 0.125f}, {0, -80, 0, 0.0f},       {-80, 0, 0, 0.0f},
        {0, 0, -80, 0.5f},
    };
    // Gain is 10^(dB/20), multiplied along the path from group to master: -6.0206 dB is 0.5, so
    // 0.5 * 0.5 = 0.25, and 0.125 with both groups lowered; -20 dB is 0.1, giving 0.05. At -80 dB,
    // 0.00005 may remain, which the 1e-4 tolerance accepts as silence.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.master << " " << c.sfx << " " << c.music);
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.master));
        ASSERT_TRUE(mixer.SetFloat("SfxVolume", c.sfx));
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.music));
        float back = 1;
        ASSERT_TRUE(mixer.GetFloat("SfxVolume", back));
        EXPECT_EQ(back, c.sfx);
        auto [l, r] = MixPeaks();
        EXPECT_NEAR(l, c.peak, 1e-4f);
        EXPECT_NEAR(r, c.peak, 1e-4f);
    }
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0.0f));
    EXPECT_EQ(mixer.FindMatchingGroups("Music").at(0)->path(), "Master/Music");
}

TEST_F(AudioSourceTest, ThreeDSoundsRollOffLinearlyAndPan) {
    struct Case {
        const char* label;
        glm::vec3 at;
        float spread;
        float left, right;
    };
    // Linear roll-off from 1 m to 30 m; equal-power panning (sqrt 2 at a hard side).
    const Case cases[] = {
        {"inside_min_distance", {0, 0, -0.5f}, 0, 0.5f, 0.5f},
        {"half_way_ahead", {0, 0, -15.5f}, 0, 0.25f, 0.25f},
        {"beyond_max", {0, 0, -40}, 0, 0.0f, 0.0f},
        {"hard_right", {1, 0, 0}, 0, 0.0f, 0.5f * std::sqrt(2.0f)},
        {"hard_right_spread_180", {1, 0, 0}, 180, 0.5f, 0.5f},
        {"hard_right_spread_360", {1, 0, 0}, 360, 0.5f * std::sqrt(2.0f), 0.0f},
    };
    // With the default minimum of 1 m the roll-off is (30 - d) / 29: at 15.5 m that is 0.5, so the
    // level 0.5 becomes 0.25. A spread of 180 degrees brings a hard-right source to the centre,
    // and 360 mirrors it to the left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AudioSource* s = NewSource(c.at);
        s->spatialBlend = 1.0f;
        s->rolloffMode = AudioRolloffMode::Linear;
        s->maxDistance = 30.0f;
        s->spread = c.spread;
        s->Play();
        auto [l, r] = MixPeaks();
        EXPECT_NEAR(l, c.left, 1e-3f);
        EXPECT_NEAR(r, c.right, 1e-3f);
        // Voices add up in the mix, so the source has to be gone before the next case; Destroy
        // only takes effect once a frame runs.
        Destroy(s->gameObject());
        world.Step();
    }
}

// The clip has 4 frames at half the output rate, so each output frame advances 0.5 source frames.
// Output 1 lies between 0 and 0.5 and gives 0.25, output 2 hits 16384 / 32768 = 0.5, and the clip
// is used up after 8 outputs, which leaves output 10 silent.
TEST(VoiceMixerTest, ResamplesAndStopsANonLoopingVoiceAtItsEnd) {
    auto clip = AudioClip::FromInt16("ramp", {0, 16384, 32767, 16384}, 22050);
    VoiceMixer mixer(44100);
    AudioVoice v;
    v.id = 1;
    v.generation = 1;
    v.clip = clip;
    std::vector<float> out(2 * 16);
    mixer.Mix({v}, out.data(), 16);
    // Half-rate clip: every other output sample is interpolated.
    EXPECT_NEAR(out[2 * 1], 0.25f, 1e-3f);
    EXPECT_NEAR(out[2 * 2], 0.5f, 1e-3f);
    EXPECT_EQ(out[2 * 10], 0.0f);
    std::vector<AudioVoiceProgress> p;
    mixer.Report(p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].ended);
    // Progress is counted in frames of the clip, not of the output: 4, although 8 output frames
    // were filled.
    EXPECT_EQ(p[0].frame, 4.0);
}

}  // namespace
