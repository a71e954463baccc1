// The manager as the main scene builds it, and the clips behind every sound name.
#include "audio/AudioSceneTarnwick.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

#include <string>
#include <thread>
#include "tests/support/TestWorld.h"

namespace {

using AudioSceneTest = testing_support::WorldTest;

TEST_F(AudioSceneTest, TheManagerHasItsEffectsMusicClickAndPlayers) {
    AudioManager* m = AudioSceneTarnwick::Create();
    ASSERT_EQ(AudioManager::Ins(), m);
    world.Step();
    EXPECT_EQ(m->UnuseAudioItems.size(), static_cast<std::size_t>(AudioSceneTarnwick::kDefaultPlayers));
    ASSERT_EQ(m->SFXClips.size(), 5u);
    const char* effects[] = {"pickup", "weapon_pickup", "reload_complete", "lose", "win"};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(m->SFXClips[i]) << i;
        EXPECT_EQ(m->SFXClips[i]->name(), effects[i]);
    }
    ASSERT_TRUE(m->buttonClickAudio);
    EXPECT_EQ(m->buttonClickAudio->name(), "button_click");
    ASSERT_TRUE(m->mainMixer);
    for (auto type : {AudioMixerGroupType::Master, AudioMixerGroupType::BgMusic, AudioMixerGroupType::SFX})
        EXPECT_TRUE(m->GetMixerGroup(type));
    // A win plays through it.
    m->PlaySFX(4, false, nullptr);
    EXPECT_EQ(m->UnuseAudioItems.size(), static_cast<std::size_t>(AudioSceneTarnwick::kDefaultPlayers) - 1);
}

TEST(SoundLibraryTest, EveryNameGivesOneSharedClipAndUnknownNamesNone) {
    // The names the character and weapon records and the screens use.
    const char* names[] = {"footstep_loop", "melee_swing", "gunshot", "shotgun", "bow", "death_cry_1", "death_cry_2",
                           "death_cry_3", "box_break", "lucky_spin", "button_click"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SoundLibraryTarnwick::Has(name));
        auto clip = SoundLibraryTarnwick::Get(name);
        ASSERT_TRUE(clip);
        // The same clip each time: music asked for twice must not restart.
        EXPECT_EQ(SoundLibraryTarnwick::Get(name), clip);
    }
    EXPECT_FALSE(SoundLibraryTarnwick::Has("no_such_sound"));
    EXPECT_EQ(SoundLibraryTarnwick::Get("no_such_sound"), nullptr);
}

// Clips made on the worker are the synthesiser's own samples, and asking for
// one while the worker is at it (from two threads at once) gives that one clip.
TEST(SoundLibraryTest, ClipsMadeInTheBackgroundAreTheSameClipsForEveryCaller) {
    SoundLibraryTarnwick::RenderInBackground(true);
    std::shared_ptr<engine::AudioClip> fromOther;
    std::thread other([&] { fromOther = SoundLibraryTarnwick::Get("music_home"); });
    auto home = SoundLibraryTarnwick::Get("music_home");  // made here, or waited for while the worker makes it
    other.join();
    ASSERT_TRUE(home);
    EXPECT_EQ(fromOther, home);
    EXPECT_EQ(home->samples(), engine::AudioSynth::Render("music_home")->samples());
    for (const std::string& name : SoundLibraryTarnwick::EffectNames()) {
        SCOPED_TRACE(name);
        auto clip = SoundLibraryTarnwick::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(SoundLibraryTarnwick::Get(name), clip);
    }
    for (const std::string& name : SoundLibraryTarnwick::MusicNames()) EXPECT_NE(SoundLibraryTarnwick::Get(name), nullptr) << name;
}

}  // namespace
