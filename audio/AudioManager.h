#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioItem.h"
#include "audio/AudioMixerGroupType.h"
#include "audio/SoundPlayer.h"
#include "engine/core/Handle.h"
#include "foundation/Singleton.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class Transform;
}  // namespace engine

// The one way the game plays sound: effects (2D or placed in the world), loops
// owned by a caller (footsteps), the music and the button click, all from a
// pool of reusable players. Keeps the user's sound switches and levels in the
// key-value store and drives the mixer's volume parameters in decibels.
//
// The indexed effects (SFXClips): 0 booster or key picked up (3D at the item),
// 1 weapon picked up (3D at the pick-up), 2 reload complete, 3 game lost,
// 4 game won (2D).
//
// Ownership: an item handed out by PlaySound belongs to the caller until it
// goes back to the pool (Recyle, or a one-shot's end); idle items are
// inactive children of the manager. Items are never destroyed.
class AudioManager : public FerroExtension::Common::Singleton<AudioManager> {
public:
    // Keys in the key-value store. Switches are booleans (1 or 0), default on;
    // levels are floats, linear 0..1.
    static constexpr const char* IS_SFX_ON_KEY = "IS_SFX_ON_KEY";
    static constexpr const char* IS_MUSIC_ON_KEY = "IS_MUSIC_ON_KEY";
    static constexpr const char* IS_ALL_ON_KEY = "IS_ALL_ON_KEY";
    static constexpr const char* BG_MUSIC_VOLUME_KEY = "BG_MUSIC_VOLUME_KEY";
    static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME_KEY";

    // Gap of a new repeat limiter, in seconds of real time.
    static constexpr float kDefaultRepeatGap = 0.1f;
    // Level of a group switched off, in dB (the mixer's silence).
    static constexpr float kSwitchedOffDb = -80.0f;

    // Scene data and state, in declaration order.
    int defaultAudioItemAmout = 0;                     // players made at start
    std::shared_ptr<engine::AudioMixer> mainMixer;     // groups "Master", "Music", "SFX"; may be null (no routing)
    AudioItem* audioItemPrefab = nullptr;              // the template's AudioItem (a dormant template object)
    std::vector<std::shared_ptr<engine::AudioClip>> SFXClips;
    std::vector<std::shared_ptr<engine::AudioClip>> BGMusicClips;
    float defaultSfxVolume = 1.0f;
    float defaultBGMusicVolume = 1.0f;
    std::shared_ptr<engine::AudioClip> buttonClickAudio;
    engine::Handle<AudioItem> bgAudioItem;             // the music's player; none until music first plays
    std::deque<engine::Handle<AudioItem>> UnuseAudioItems;  // idle players, oldest first
    int playingBGMusicIndex = -1;
    int playingBGMusicID = 0;
    std::unordered_map<int, SoundPlayer> soundPlayers;  // by clip identity

    // Read from and written to the store on every access; the level setters
    // also set their mixer parameter.
    float SFXVolume() const;
    void SetSFXVolume(float value);
    float BGMusicVolume() const;
    void SetBGMusicVolume(float value);
    bool IsSFXOn() const;
    void SetIsSFXOn(bool value);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool value);
    bool IsAllOn() const;
    void SetIsAllOn(bool value);

    // Applies the stored levels and switches to the mixer, then fills the pool.
    void Start() override;

    // The base of all playing. Null (and nothing plays) with no clip. The item
    // is 2D until the caller places it (Set3DSound). A one-shot goes back to the
    // pool when it ends unless the caller replaces its finish action; a loop
    // stays the caller's until it calls Recyle.
    AudioItem* PlaySound(std::shared_ptr<engine::AudioClip> clip, AudioMixerGroupType mixerType, bool isLoop);
    // SFXClips[index] once in "SFX": at pos3D's world position, 3D over 30 m,
    // when is3D (2D when pos3D is null), else 2D. Out of range: a log line only.
    void PlaySFX(int index, bool is3D, engine::Transform* pos3D);
    // The clip once in "SFX", 2D; callers that place it call Set3DSound(30) in
    // the same frame. Null with no clip.
    AudioItem* PlaySFX(std::shared_ptr<engine::AudioClip> clip);
    void PlayButtonClickSFX();
    // Through the clip's repeat limiter, whose gap becomes timeDelay from the next call on.
    void PlayDelaySFX(std::shared_ptr<engine::AudioClip> clip, float timeDelay);
    SoundPlayer& GetSoundPlayer(int id);

    // Looping music. Asking again for what is playing does not restart it.
    void ChangeBGMusic(int index);
    void ChangeBGMusic(std::shared_ptr<engine::AudioClip> clip);
    void PauseBGMusic();
    void UnPauseBGMusic();

    // Flip a stored switch and set its group to 0 dB (on) or -80 dB (off); the
    // stored levels are not touched. Return the new value.
    bool TurnOnOffSFX();
    bool TurnOnOffMusic();
    bool TurnOnOffAll();

    // Silences (or gives back) the effects and the music for a while, as the
    // pause screen does, without writing the stored levels: a game ended while
    // silent starts with its sound. Giving back applies the stored levels and
    // switches as Start does.
    void SetSilent(bool silent);

    // The mixer parameter `key` to the decibels of the linear level `value`.
    void SetMixerVolume(const std::string& key, float value);
    // 20 log10(level + 0.000001): 1 gives about 0 dB, 0 gives -120 dB.
    static float ToDecibel(float level);
    // The first group whose path contains "Music" (BgMusic), "SFX" (SFX) or
    // "Master" (anything else); null without a mixer.
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(AudioMixerGroupType type) const;

    // The oldest idle player, else a new one from the template under the manager
    // (not queued); null without a template.
    AudioItem* GetAudioItem();
    // To the back of the queue, inactive, under the manager. An item already
    // idle is left as it is.
    void RecycleAudioItem(AudioItem* item);

private:
    AudioItem* NewAudioItem();
    void PlayBGMusic(std::shared_ptr<engine::AudioClip> clip);
    void ApplyStoredLevels(bool master);
};
