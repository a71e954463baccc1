// Playing through the manager: the pool of players, one-shots and their
// return, loops owned by a caller, placed sounds, music and the repeat limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/audio/AudioTestFixture.h"

using audio_test::Clip;
using audio_test::MakeManager;
using audio_test::PlayersUnder;

namespace {

// Each test starts with a manager whose pool of three idle players is already filled.
// UnuseAudioItems works as a queue: a sound takes the player at the front, and a returned player
// goes to the back. Tests that need to know which player a call will use therefore read the front
// before making the call.
class AudioPlayTest : public testing_support::WorldTest {
protected:
    AudioPlayTest() {
        manager = MakeManager(3);
        world.Step();  // Start: the pool is filled
    }
    // Tells whether the player is back in the idle queue, which is not the same as being silent: a
    // paused or finished player can still be held by its caller.
    bool Queued(AudioItem* item) const {
        return std::find(manager->UnuseAudioItems.begin(), manager->UnuseAudioItems.end(),
                         engine::Handle<AudioItem>(item)) != manager->UnuseAudioItems.end();
    }
    AudioManager* manager;
};

// An idle player is an inactive child of the manager, and its handle in the queue is still alive.
TEST_F(AudioPlayTest, StartFillsThePoolWithIdlePlayers) {
    ASSERT_EQ(manager->UnuseAudioItems.size(), 3u);
    for (const auto& h : manager->UnuseAudioItems) {
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->gameObject()->activeSelf());
        EXPECT_EQ(h->transform().parent(), &manager->transform());
    }
}

// Each case runs one whole cycle: taken from the front, switched on, played, switched off and
// queued at the back. A case leaves the pool full for the next one.
TEST_F(AudioPlayTest, AOneShotPlaysInItsGroupAndComesBackWhenItEnds) {
    struct Case {
        const char* name;
        // Returns the player that took the sound, so that the loop can compare it with the head of
        // the queue.
        std::function<AudioItem*()> play;
        const char* group;
    };
    auto clip = Clip("shot", 0.2f);
    const Case cases[] = {
        {"PlaySFX(clip)", [&] { return manager->PlaySFX(clip); }, "SFX"},
        {"PlaySound one-shot in SFX", [&] { return manager->PlaySound(clip, AudioMixerGroupType::SFX, false); }, "SFX"},
        {"PlaySound one-shot in Master", [&] { return manager->PlaySound(clip, AudioMixerGroupType::Master, false); },
         "Master"},
        {"the click", [&] {
             // The head is noted before the click, because the call takes that player off the
             // queue and its result is not read here.
             AudioItem* head = manager->UnuseAudioItems.front().Get();
             manager->PlayButtonClickSFX();
             return head;
         }, "SFX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioItem* head = manager->UnuseAudioItems.front().Get();
        AudioItem* item = c.play();
        ASSERT_EQ(item, head);  // the oldest idle player
        EXPECT_FALSE(Queued(item));
        EXPECT_TRUE(item->gameObject()->activeSelf());
        world.Step();
        EXPECT_TRUE(item->IsPlaying());
        EXPECT_EQ(item->Source()->outputAudioMixerGroup->name(), c.group);
        // 0.4 s is twice the length of the 0.2 s clip, so the end and the return both fall within
        // it.
        world.Advance(0.4);
        EXPECT_FALSE(item->IsPlaying());
        EXPECT_TRUE(Queued(item));
        EXPECT_EQ(manager->UnuseAudioItems.back().Get(), item);
        EXPECT_FALSE(item->gameObject()->activeSelf());
    }
    // The fourth case had to reuse a player from an earlier one: four sounds in turn add nobody to
    // the pool of three.
    EXPECT_EQ(PlayersUnder(*manager), 3u);
}

// A source keeps its settings between sounds, so a player that was last used in 3D must be set
// back to 2D when it is taken again.
TEST_F(AudioPlayTest, AOneShotIsTwoDimensionalAfterAPlacedOne) {
    auto* pickup = world.NewObject("pickup");
    pickup->transform().SetPosition({20.0f, 0.0f, 5.0f});
    // Every player of the pool has been placed in the level once.
    for (int i = 0; i < 3; ++i) manager->PlaySFX(0, true, &pickup->transform());
    // All three must be back before the next sounds, so that both of those surely get a player
    // that was placed before.
    world.Advance(0.4);
    ASSERT_EQ(manager->UnuseAudioItems.size(), 3u);
    // The lucky-spin sound and the repeat-limited effects are 2D by nobody's hand.
    AudioItem* spin = manager->PlaySound(Clip("spin", 0.2f), AudioMixerGroupType::SFX, false);
    AudioItem* limited = manager->PlaySFX(Clip("limited", 0.2f));
    for (AudioItem* item : {spin, limited}) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Source()->spatialBlend, 0.0f);
        EXPECT_EQ(item->Source()->spread, 0.0f);
        EXPECT_EQ(item->Source()->maxDistance, AudioItem::kDistance2D);
    }
    world.Advance(0.4);
    EXPECT_EQ(manager->UnuseAudioItems.size(), 3u);
}

// The return to the pool hangs on the finish action of a one-shot. Setting another action replaces
// it, so the end of the clip only raises the counter and the player stays out until the caller
// returns it.
TEST_F(AudioPlayTest, ACallersFinishActionReplacesTheReturn) {
    AudioItem* item = manager->PlaySound(Clip("own", 0.2f), AudioMixerGroupType::SFX, false);
    int finished = 0;
    item->SetFinishAction([&] { ++finished; });
    world.Advance(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Queued(item));  // the caller keeps it
    item->Recyle();
    item->Recyle();  // a second return does not queue it twice
    EXPECT_EQ(std::count(manager->UnuseAudioItems.begin(), manager->UnuseAudioItems.end(),
                         engine::Handle<AudioItem>(item)),
              1);
    // Time passing after the return must not run the action a second time.
    world.Advance(0.5);
    EXPECT_EQ(finished, 1);
}

// The clip is cut after one step, long before its 0.2 s are over. Returning the player drops its
// action, so nothing fires later when the clip would have ended.
TEST_F(AudioPlayTest, ARecycledOneShotNeverRunsItsFinishAction) {
    AudioItem* item = manager->PlaySFX(Clip("cut", 0.2f));
    int finished = 0;
    item->SetFinishAction([&] { ++finished; });
    world.Step();
    item->Recyle();
    world.Advance(0.5);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Queued(item));
}

// Only time spent playing counts: 0.1 s of the 0.2 s clip is heard, the paused second adds
// nothing, and the last 0.2 s covers the 0.1 s that remains.
TEST_F(AudioPlayTest, APausedOneShotWaitsForItsEnd) {
    AudioItem* item = manager->PlaySFX(Clip("held", 0.2f));
    world.Advance(0.1);
    item->PauseSound();
    world.Advance(1.0);
    EXPECT_FALSE(Queued(item));
    item->UnPauseSound();
    world.Advance(0.2);
    EXPECT_TRUE(Queued(item));
}

TEST_F(AudioPlayTest, ThePoolReusesItsPlayersAndGrowsOnlyToTheMostAtOnce) {
    auto clip = Clip("burst", 0.1f);
    // One after another: never more than the pool holds.
    for (int i = 0; i < 60; ++i) {
        manager->PlaySFX(clip);
        // Longer than the 0.1 s clip, so the player is back before the next round asks for one.
        world.Advance(0.15);
    }
    EXPECT_EQ(PlayersUnder(*manager), 3u);
    EXPECT_EQ(manager->UnuseAudioItems.size(), 3u);
    // Four at once with three idle: one new player, and all four idle afterwards.
    for (int i = 0; i < 4; ++i) manager->PlaySFX(i, false, nullptr);
    // The first three calls empty the queue, and the fourth finds nobody idle and makes a player.
    EXPECT_EQ(PlayersUnder(*manager), 4u);
    EXPECT_TRUE(manager->UnuseAudioItems.empty());
    world.Advance(0.4);
    EXPECT_EQ(manager->UnuseAudioItems.size(), 4u);
    EXPECT_EQ(PlayersUnder(*manager), 4u);
}

// A second manager in the same world has its own pool, and only the players under it are counted.
// The index wraps at 5 because the effect list ends at index 4.
TEST_F(AudioPlayTest, ElevenEffectsWithTenPlayersMakeOneMore) {
    AudioManager* big = MakeManager(10);
    world.Step();
    for (int i = 0; i < 11; ++i) big->PlaySFX(i % 5, false, nullptr);
    EXPECT_EQ(PlayersUnder(*big), 11u);
    world.Advance(0.4);
    EXPECT_EQ(big->UnuseAudioItems.size(), 11u);
}

// A loop has no end that would return it, so its player belongs to the caller, who may move it
// under another object, pause it and must hand it back with Recyle.
TEST_F(AudioPlayTest, ALoopStaysWithItsOwnerUntilReleased) {
    auto* character = world.NewObject("character");
    character->transform().SetPosition({3.0f, 0.0f, 4.0f});
    // The footsteps: a loop, attached to the character, placed, paused until it moves.
    AudioItem* steps = manager->PlaySound(Clip("steps", 0.3f), AudioMixerGroupType::SFX, true);
    ASSERT_NE(steps, nullptr);
    steps->transform().SetParent(&character->transform(), false);
    // Zeroing the local position puts the player exactly on the character, wherever it stood under
    // its old parent.
    steps->transform().SetLocalPosition(glm::vec3(0.0f));
    steps->Set3DSound(AudioItem::kDistance3D);
    steps->PauseSound();
    world.Advance(1.0);
    steps->UnPauseSound();
    // Two seconds are more than six rounds of the 0.3 s clip, so a player that stopped at the
    // clip's end would be caught here.
    world.Advance(2.0);
    EXPECT_TRUE(steps->IsPlaying());
    EXPECT_FALSE(Queued(steps));
    // Other sounds meanwhile never get the owned player.
    for (int i = 0; i < 6; ++i) EXPECT_NE(manager->PlaySFX(Clip("other", 0.1f)), steps);
    world.Advance(0.3);
    EXPECT_FALSE(Queued(steps));
    steps->Recyle();
    EXPECT_TRUE(Queued(steps));
    EXPECT_FALSE(steps->gameObject()->activeSelf());
    // Back under the manager, so that it never goes with its last owner.
    EXPECT_EQ(steps->transform().parent(), &manager->transform());
    // Destroying an object takes its children with it. The steps were returned last and so stand
    // at the back of the queue, where the handle must still be alive after the step.
    engine::Destroy(character);
    world.Step();
    EXPECT_TRUE(manager->UnuseAudioItems.back());
}

TEST_F(AudioPlayTest, APlacedEffectFadesWithDistanceFromTheListener) {
    // The listener at the origin facing -Z; the pick-ups straight ahead, so
    // both ears hear the same.
    world.NewObject("ears")->AddComponent<engine::AudioListener>();
    auto* at = world.NewObject("pickup");
    struct Case {
        // The gain is (30 - distance) / 29, held between 0 and 1: at 15.5 m it is 14.5 / 29 = 0.5,
        // and at 29 m it is 1 / 29.
        float distance, gain;
    };
    // Linear roll-off from full at 1 m to silence at 30 m.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {15.5f, 0.5f}, {29.0f, 1.0f / 29.0f}, {30.0f, 0.0f}, {45.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        at->transform().SetPosition({0.0f, 0.0f, -c.distance});
        manager->PlaySFX(0, true, &at->transform());
        world.Step();
        const auto voices = engine::AudioSystem::Current()->Snapshot();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].gainLeft, c.gain, 1e-4f);
        EXPECT_NEAR(voices[0].gainRight, c.gain, 1e-4f);
        // Lets the effect end, since the next round expects exactly one voice in the snapshot.
        world.Advance(0.4);
    }
    // The same effect as 2D is heard at full level wherever it was.
    at->transform().SetPosition({0.0f, 0.0f, -45.0f});
    // The position is passed here too, but with the 3D flag off it must have no influence.
    manager->PlaySFX(0, false, &at->transform());
    world.Step();
    const auto voices = engine::AudioSystem::Current()->Snapshot();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices[0].gainLeft, 1.0f, 1e-4f);
}

TEST_F(AudioPlayTest, PlacedEffectsTakeTheSpotAndTheRange) {
    auto* at = world.NewObject("weapon");
    at->transform().SetPosition({7.0f, 1.0f, -2.0f});
    AudioItem* head = manager->UnuseAudioItems.front().Get();
    manager->PlaySFX(1, true, &at->transform());
    const engine::AudioSource* s = head->Source();
    // The spot is taken during the call itself, with no step in between.
    EXPECT_EQ(head->transform().position(), glm::vec3(7.0f, 1.0f, -2.0f));
    EXPECT_EQ(s->clip(), manager->SFXClips[1]);
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_EQ(s->maxDistance, 30.0f);
    EXPECT_EQ(s->spread, 360.0f);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FALSE(s->loop);
    // Asked for 3D with no place to be: heard as 2D rather than wherever the player last was.
    AudioItem* next = manager->UnuseAudioItems.front().Get();
    manager->PlaySFX(1, true, nullptr);
    EXPECT_EQ(next->Source()->spatialBlend, 0.0f);
}

// A request that can't be met must be refused before a player leaves the queue, or the pool would
// lose one with each bad call.
TEST_F(AudioPlayTest, NothingToPlayTakesNoPlayer) {
    struct Case {
        const char* name;
        std::function<void()> call;
        // Null means that the log is not checked for this case, not that it has to stay empty.
        const char* line;  // expected in the log, or null
    };
    const Case cases[] = {
        {"index past the effects", [&] { manager->PlaySFX(5, false, nullptr); }, "Index out of clips count"},
        {"negative index", [&] { manager->PlaySFX(-1, true, nullptr); }, "Index out of clips count"},
        {"no clip", [&] { EXPECT_EQ(manager->PlaySFX(nullptr), nullptr); }, nullptr},
        {"no clip to PlaySound", [&] { EXPECT_EQ(manager->PlaySound(nullptr, AudioMixerGroupType::SFX, true), nullptr); },
         nullptr},
        {"music index past the list", [&] { manager->ChangeBGMusic(2); }, "Index out of music clip count"},
        {"no music clip", [&] { manager->ChangeBGMusic(std::shared_ptr<engine::AudioClip>()); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first makes the count of exactly one belong to this case alone.
        world.log().Clear();
        c.call();
        EXPECT_EQ(manager->UnuseAudioItems.size(), 3u);
        if (c.line) {
            EXPECT_EQ(world.log().Count(c.line), 1u);
        }
    }
    // The refused music calls leave the state as it is before any music: no player, index -1 and
    // id 0.
    EXPECT_FALSE(manager->bgAudioItem);
    EXPECT_EQ(manager->playingBGMusicIndex, -1);
    EXPECT_EQ(manager->playingBGMusicID, 0);
}

// Music holds on to one player for good: a change of clip swaps the clip on that player instead of
// taking another from the pool.
TEST_F(AudioPlayTest, MusicLoopsOnOnePlayerAndRestartsOnlyForAnotherClip) {
    auto home = Clip("home", 1.0f), game = Clip("game", 1.0f);
    manager->ChangeBGMusic(home);
    AudioItem* music = manager->bgAudioItem.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Source()->outputAudioMixerGroup->name(), "Music");
    EXPECT_TRUE(music->Source()->loop);
    world.Advance(1.5);
    EXPECT_TRUE(music->IsPlaying());  // looped past the clip's end
    EXPECT_FALSE(Queued(music));
    const float before = music->Source()->time();
    manager->ChangeBGMusic(home);  // the same clip: no restart
    world.Advance(0.2);
    // Playback has to go on from where it was: from 0.5 s it should reach 0.7 s, while a restart
    // would give about 0.2 s. The remainder covers a wrap at the end of the 1 s clip.
    EXPECT_NEAR(music->Source()->time(), std::fmod(before + 0.2f, 1.0f), 0.03f);
    manager->ChangeBGMusic(game);
    EXPECT_EQ(manager->bgAudioItem.Get(), music);
    EXPECT_EQ(music->Source()->clip(), game);
    EXPECT_EQ(manager->playingBGMusicID, game->id());
    // By index: the same index again changes nothing, another one switches.
    manager->ChangeBGMusic(1);
    EXPECT_EQ(music->Source()->clip(), manager->BGMusicClips[1]);
    world.Advance(0.3);
    const float t = music->Source()->time();
    manager->ChangeBGMusic(1);
    world.Step();
    // A restart would put the time back to about one frame, well below the value read after 0.3 s.
    EXPECT_GT(music->Source()->time(), t);
    manager->PauseBGMusic();
    EXPECT_FALSE(music->IsPlaying());
    manager->UnPauseBGMusic();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioPlayTest, ARepeatLimitedClipPlaysAtMostOncePerGapOfRealTime) {
    auto clip = Clip("hit", 0.05f);
    world.engine().time().timeScale = 0.0f;  // the limit runs on real time
    // Looks only at active players, because an idle one may still hold the clip from an earlier
    // play.
    auto playingIt = [&] {
        for (AudioItem* item : manager->gameObject()->GetComponentsInChildren<AudioItem>(false))
            if (item->Source()->clip() == clip) return true;
        return false;
    };
    world.Advance(0.2);  // past the new limiter's 0.1 s since the start of the app
    // The first call comes after one more step, so it is expected one frame of 1/60 s from now.
    const float firstCall = engine::Time::realtimeSinceStartup() + 1.0f / 60.0f;
    std::vector<float> plays;
    // Starting a little after 0.2 s with gaps of just over 1 s, four plays fit in before 3.4 s,
    // and a fifth would come only after 4.2 s.
    while (engine::Time::realtimeSinceStartup() < 3.4f) {
        world.Step();
        SoundPlayer& limiter = manager->GetSoundPlayer(clip->id());
        const float before = limiter.lastTimePlaySound;
        manager->PlayDelaySFX(clip, 1.0f);  // every frame
        // A changed time stamp is the sign that this call played; a call inside the gap leaves it
        // alone.
        if (limiter.lastTimePlaySound != before) {
            plays.push_back(limiter.lastTimePlaySound);
            EXPECT_TRUE(playingIt());
        }
    }
    // Calls come once a frame, so a play can be late by up to one frame; the small extra allows
    // for float rounding.
    const float frame = 1.0f / 60.0f + 1e-4f;
    ASSERT_EQ(plays.size(), 4u);
    // The first call plays at once; its gap of 1 s applies from the next call on.
    EXPECT_NEAR(plays[0], firstCall, 1e-4f);
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GT(plays[i] - plays[i - 1], 1.0f);
        EXPECT_LE(plays[i] - plays[i - 1], 1.0f + frame);
    }
}

// A limiter is made on first request with a gap of 0.1 s. Later requests for the same id give the
// same object, not a copy, so a gap set once stays set.
TEST_F(AudioPlayTest, ALimiterIsKeptPerClipAndItsGapCanBeSet) {
    SoundPlayer& a = manager->GetSoundPlayer(7);
    EXPECT_FLOAT_EQ(a.delayTime, 0.1f);
    // The setter returns the limiter itself, so calls can be chained.
    EXPECT_EQ(&a.SetTimeDelay(2.0f), &a);
    EXPECT_EQ(&manager->GetSoundPlayer(7), &a);
    EXPECT_FLOAT_EQ(manager->GetSoundPlayer(7).delayTime, 2.0f);
    // Another id still gets the default, so the 2 s set for 7 did not spread.
    EXPECT_FLOAT_EQ(manager->GetSoundPlayer(8).delayTime, 0.1f);
}

}  // namespace
