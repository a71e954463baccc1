// The sound switches and levels: what the manager applies at start, what the
// switches and silencing do to the mixer and the store, and that both survive
// a restart of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "audio/AudioManager.h"
#include "audio/AudioVolumnParamName.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/audio/AudioTestFixture.h"

using audio_test::Db;
using audio_test::MakeManager;
using engine::PlayerPrefs;
using P = AudioVolumnParamName;

namespace {

// The expected values fit a conversion that adds 1e-6 to the level before taking the logarithm, so
// that level 0 gives a finite number instead of minus infinity and level 1 lands a hair above 0
// dB.
constexpr float kFull = 0.0000087f;  // 20 log10(1 + 1e-6)
constexpr float kSilent = -120.0f;   // 20 log10(1e-6)

TEST(AudioDecibelTest, LinearLevelsBecomeDecibels) {
    struct Case {
        float level, db;
    };
    // The 1e-3 tolerance has to absorb that added 1e-6, whose effect grows as the level falls: at
    // 0.01 the result is about -39.9991, only 0.0009 from the -40 listed. A much smaller level
    // would need its exact value here.
    const Case cases[] = {{1.0f, kFull}, {0.0f, kSilent}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.01f, -40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(AudioManager::ToDecibel(c.level), c.db, 1e-3f);
    }
    EXPECT_GT(AudioManager::ToDecibel(1.0f), 0.0f);  // about 0 dB, a hair above
    EXPECT_LT(AudioManager::ToDecibel(1.0f), 1e-4f);
}

class AudioSettingsTest : public testing_support::WorldTest {};

// Each case fills an empty store, builds a manager, gives it one frame and reads the three mixer
// parameters. The switch for everything acts on MASTER alone, so the other two groups keep full
// level under it.
TEST_F(AudioSettingsTest, StoredSwitchesAndLevelsSetTheMixerAtStart) {
    struct Case {
        const char* name;
        std::function<void()> store;
        float sfx, music, master;
    };
    const Case cases[] = {
        {"first launch: nothing stored", [] {}, kFull, kFull, kFull},
        {"music switched off", [] { PlayerPrefs::SetInt("IS_MUSIC_ON_KEY", 0); }, kFull, kSilent, kFull},
        {"effects switched off", [] { PlayerPrefs::SetInt("IS_SFX_ON_KEY", 0); }, kSilent, kFull, kFull},
        {"all switched off", [] { PlayerPrefs::SetInt("IS_ALL_ON_KEY", 0); }, kFull, kFull, kSilent},
        {"a switch holding 2 reads off", [] { PlayerPrefs::SetInt("IS_SFX_ON_KEY", 2); }, kSilent, kFull, kFull},
        {"stored levels", [] {
             PlayerPrefs::SetFloat("SFX_VOLUME_KEY", 0.5f);
             PlayerPrefs::SetFloat("BG_MUSIC_VOLUME_KEY", 0.1f);
         }, -6.0206f, -20.0f, kFull},
        {"a level with its switch off stays silent", [] {
             PlayerPrefs::SetFloat("BG_MUSIC_VOLUME_KEY", 1.0f);
             PlayerPrefs::SetInt("IS_MUSIC_ON_KEY", 0);
         }, kFull, kSilent, kFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys left by the case before would otherwise carry over, such as the music switch into
        // the effects case.
        PlayerPrefs::DeleteAll();
        c.store();
        AudioManager* m = MakeManager();
        world.Step();
        EXPECT_NEAR(Db(*m, P::SFX), c.sfx, 1e-3f);
        EXPECT_NEAR(Db(*m, P::BG_MUSIC), c.music, 1e-3f);
        EXPECT_NEAR(Db(*m, P::MASTER), c.master, 1e-3f);
        // The manager goes, and a frame passes, before the next case builds its own in the same
        // world.
        engine::Destroy(m->gameObject());
        world.Step();
    }
}

// No frame is run here: the getters answer from the store and the defaults before the manager has
// had its first step.
TEST_F(AudioSettingsTest, FirstLaunchReadsFullLevelsAndEverySwitchOn) {
    AudioManager* m = MakeManager();
    EXPECT_FLOAT_EQ(m->SFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->BGMusicVolume(), 1.0f);
    EXPECT_TRUE(m->IsSFXOn());
    EXPECT_TRUE(m->IsMusicOn());
    EXPECT_TRUE(m->IsAllOn());
    // The defaults come from the scene data until a level is stored.
    m->defaultSfxVolume = 0.3f;
    EXPECT_FLOAT_EQ(m->SFXVolume(), 0.3f);
    // Reading a default must not store it; a stored 1.0 would have hidden the change to 0.3.
    EXPECT_FALSE(PlayerPrefs::HasKey("SFX_VOLUME_KEY"));
}

TEST_F(AudioSettingsTest, LevelSettersWriteTheStoreAndTheMixer) {
    AudioManager* m = MakeManager();
    world.Step();
    m->SetSFXVolume(0.5f);
    m->SetBGMusicVolume(0.0f);
    // The fallback of -1 tells a missing key from a stored level of 0.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BG_MUSIC_VOLUME_KEY", -1), 0.0f);
    EXPECT_NEAR(Db(*m, P::SFX), -6.0206f, 1e-3f);
    EXPECT_NEAR(Db(*m, P::BG_MUSIC), kSilent, 1e-3f);
    EXPECT_NEAR(Db(*m, P::MASTER), kFull, 1e-3f);
}

TEST_F(AudioSettingsTest, SwitchesFlipTheStoreAndSetTheirGroupWithoutTouchingTheLevels) {
    struct Case {
        const char* key;
        const char* parameter;
        // A pointer to member lets one loop run all three switches; each returns the state after
        // the flip.
        bool (AudioManager::*flip)();
    };
    const Case cases[] = {
        {"IS_SFX_ON_KEY", P::SFX, &AudioManager::TurnOnOffSFX},
        {"IS_MUSIC_ON_KEY", P::BG_MUSIC, &AudioManager::TurnOnOffMusic},
        {"IS_ALL_ON_KEY", P::MASTER, &AudioManager::TurnOnOffAll},
    };
    AudioManager* m = MakeManager();
    // Stored levels of 0 (as the pause screen leaves them) must not hold a group down.
    PlayerPrefs::SetFloat("SFX_VOLUME_KEY", 0.0f);
    PlayerPrefs::SetFloat("BG_MUSIC_VOLUME_KEY", 0.0f);
    world.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // With no switch stored, the first flip goes from on to off and the second back again. A
        // flip sets fixed values, -80 and 0 dB, instead of converting a level: a converted 0 would
        // give -120.
        EXPECT_FALSE((m->*c.flip)());
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_FLOAT_EQ(Db(*m, c.parameter), -80.0f);
        EXPECT_TRUE((m->*c.flip)());
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_FLOAT_EQ(Db(*m, c.parameter), 0.0f);
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BG_MUSIC_VOLUME_KEY", -1), 0.0f);
}

TEST_F(AudioSettingsTest, SilencingMutesEffectsAndMusicWithoutWritingTheStore) {
    PlayerPrefs::SetInt("IS_MUSIC_ON_KEY", 0);
    PlayerPrefs::SetFloat("SFX_VOLUME_KEY", 0.5f);
    AudioManager* m = MakeManager();
    world.Step();
    m->SetSilent(true);
    // Any value at or below -80 dB counts as silent, so both the switch's -80 and the converted
    // -120 would pass.
    EXPECT_LE(Db(*m, P::SFX), -80.0f);
    EXPECT_LE(Db(*m, P::BG_MUSIC), -80.0f);
    EXPECT_NEAR(Db(*m, P::MASTER), kFull, 1e-3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1), 0.5f);
    // Only the music switch was stored, so a music level found here could come only from the
    // silencing.
    EXPECT_FALSE(PlayerPrefs::HasKey("BG_MUSIC_VOLUME_KEY"));
    // Giving the sound back applies what is stored: effects at their level, music still off.
    m->SetSilent(false);
    EXPECT_NEAR(Db(*m, P::SFX), -6.0206f, 1e-3f);
    EXPECT_NEAR(Db(*m, P::BG_MUSIC), kSilent, 1e-3f);
}

// Two runs of the game on one store file: what the first stored, the second starts with.
class AudioRestartTest : public ::testing::Test {
protected:
    AudioRestartTest() {
        // The process id keeps test processes running at the same time off each other's store
        // file.
        dir = std::filesystem::path(::testing::TempDir()) / ("audio_restart_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    ~AudioRestartTest() override {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Called after the world is built and before the manager, so that the manager starts from what
    // the file holds. Ownership of the store passes to KeyValueStore.
    void OpenStore() {
        auto store = engine::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(store);
        engine::KeyValueStore::Install(std::move(store));
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(AudioRestartTest, SwitchesAndLevelsSurviveARestart) {
    {
        testing_support::TestWorld first;
        OpenStore();
        AudioManager* m = MakeManager();
        first.Step();
        EXPECT_FALSE(m->TurnOnOffMusic());
        EXPECT_FALSE(m->TurnOnOffAll());
        m->SetSFXVolume(0.5f);
        first.Step();  // committed at the end of the frame
    }
    testing_support::TestWorld second;
    OpenStore();
    AudioManager* m = MakeManager();
    second.Step();
    EXPECT_FALSE(m->IsMusicOn());
    EXPECT_FALSE(m->IsAllOn());
    EXPECT_TRUE(m->IsSFXOn());
    EXPECT_FLOAT_EQ(m->SFXVolume(), 0.5f);
    // A switch turned off now starts at -120 dB, not the -80 dB it was switched to.
    EXPECT_NEAR(Db(*m, P::BG_MUSIC), kSilent, 1e-3f);
    EXPECT_NEAR(Db(*m, P::MASTER), kSilent, 1e-3f);
    EXPECT_NEAR(Db(*m, P::SFX), -6.0206f, 1e-3f);
}

TEST_F(AudioRestartTest, AGameEndedWhileSilentStartsWithItsSound) {
    {
        testing_support::TestWorld first;
        OpenStore();
        AudioManager* m = MakeManager();
        first.Step();
        m->SetSilent(true);  // the pause screen is open...
        first.Step();        // ...and the game is killed after this frame's commit
    }
    testing_support::TestWorld second;
    OpenStore();
    AudioManager* m = MakeManager();
    second.Step();
    // Silencing stores nothing, so the second run finds no levels or switches and falls back to
    // the full defaults.
    EXPECT_NEAR(Db(*m, P::SFX), kFull, 1e-3f);
    EXPECT_NEAR(Db(*m, P::BG_MUSIC), kFull, 1e-3f);
}

}  // namespace
