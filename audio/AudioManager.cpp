/*
 * Turns play requests into pooled players routed to a mixer group, and stored switches and linear
 * levels into mixer decibels. Effects, clicks and the first music all meet in PlaySound, which
 * takes an idle player or instantiates one; RecycleAudioItem is the way into the idle queue. Later
 * music reuses the player held in bgAudioItem. Playing does not look at the switches: muting
 * happens in the mixer, so a muted sound still occupies a player. mainMixer and audioItemPrefab
 * have to be set before Start, which applies the stored values and then fills the pool.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioGroupName.h"
#include "audio/AudioVolumnParamName.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/PlayerPrefsExtension.h"

using FerroExtension::Common::PlayerPrefsExtension;

float AudioManager::SFXVolume() const { return engine::PlayerPrefs::GetFloat(SFX_VOLUME_KEY, defaultSfxVolume); }

// The store keeps the linear level and the mixer gets its decibels: 0.5 is saved as 0.5 and set as
// about -6 dB.
void AudioManager::SetSFXVolume(float value) {
    engine::PlayerPrefs::SetFloat(SFX_VOLUME_KEY, value);
    SetMixerVolume(AudioVolumnParamName::SFX, value);
}

float AudioManager::BGMusicVolume() const {
    return engine::PlayerPrefs::GetFloat(BG_MUSIC_VOLUME_KEY, defaultBGMusicVolume);
}

void AudioManager::SetBGMusicVolume(float value) {
    engine::PlayerPrefs::SetFloat(BG_MUSIC_VOLUME_KEY, value);
    SetMixerVolume(AudioVolumnParamName::BG_MUSIC, value);
}

bool AudioManager::IsSFXOn() const { return PlayerPrefsExtension::GetBool(IS_SFX_ON_KEY, true); }
// Writes the store only; the mixer follows when TurnOnOffSFX sets it or ApplyStoredLevels next
// runs.
void AudioManager::SetIsSFXOn(bool value) { PlayerPrefsExtension::SetBool(IS_SFX_ON_KEY, value); }
bool AudioManager::IsMusicOn() const { return PlayerPrefsExtension::GetBool(IS_MUSIC_ON_KEY, true); }
void AudioManager::SetIsMusicOn(bool value) { PlayerPrefsExtension::SetBool(IS_MUSIC_ON_KEY, value); }
bool AudioManager::IsAllOn() const { return PlayerPrefsExtension::GetBool(IS_ALL_ON_KEY, true); }
void AudioManager::SetIsAllOn(bool value) { PlayerPrefsExtension::SetBool(IS_ALL_ON_KEY, value); }

void AudioManager::Start() {
    ApplyStoredLevels(true);
    for (int i = 0; i < defaultAudioItemAmout; ++i) {
        AudioItem* item = NewAudioItem();
        // A missing template fails on every try, so stopping at the first failure logs one error
        // instead of one per player.
        if (!item) break;
        RecycleAudioItem(item);
    }
}

// A switch that is off counts as level 0, while its stored level stays as it was. With effects on
// at 0.5 and music off, the effects parameter gets about -6 dB and the music parameter -120 dB.
void AudioManager::ApplyStoredLevels(bool master) {
    const float sfx = IsSFXOn() ? SFXVolume() : 0.0f;
    const float music = IsMusicOn() ? BGMusicVolume() : 0.0f;
    SetMixerVolume(AudioVolumnParamName::SFX, sfx);
    SetMixerVolume(AudioVolumnParamName::BG_MUSIC, music);
    if (master) SetMixerVolume(AudioVolumnParamName::MASTER, IsAllOn() ? 1.0f : 0.0f);
}

void AudioManager::SetSilent(bool silent) {
    if (!silent) {
        // The master parameter is left out because silencing does not change it either.
        ApplyStoredLevels(false);
        return;
    }
    SetMixerVolume(AudioVolumnParamName::SFX, 0.0f);
    SetMixerVolume(AudioVolumnParamName::BG_MUSIC, 0.0f);
}

AudioItem* AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, AudioMixerGroupType mixerType,
                                   bool isLoop) {
    // Checked before a player is taken, so a null clip does not drain the pool.
    if (!clip) return nullptr;
    AudioItem* item = GetAudioItem();
    if (!item) return nullptr;
    // A pooled player keeps whatever its last user set: start every sound from
    // 2D, and let a one-shot find its way back to the pool by itself.
    item->Set2DSound();
    if (isLoop) {
        // Clears the action left by an earlier one-shot, which would otherwise still be attached
        // while the caller owns the loop.
        item->SetFinishAction(nullptr);
        item->PlaySoundLoop(std::move(clip));
    } else {
        item->SetFinishAction([item] { item->Recyle(); });
        item->PlaySoundOnce(std::move(clip));
    }
    item->SetMixer(GetMixerGroup(mixerType));
    return item;
}

void AudioManager::PlaySFX(int index, bool is3D, engine::Transform* pos3D) {
    if (index < 0 || index >= static_cast<int>(SFXClips.size())) {
        engine::Debug::Log("Index out of clips count");
        return;
    }
    AudioItem* item = PlaySound(SFXClips[static_cast<std::size_t>(index)], AudioMixerGroupType::SFX, false);
    // Null when this slot of SFXClips holds no clip or no player could be made.
    if (!item) return;
    if (is3D && pos3D) {
        item->transform().SetPosition(pos3D->position());
        item->Set3DSound(AudioItem::kDistance3D);
    } else {
        item->Set2DSound();
    }
    item->SetFinishAction([item] { item->Recyle(); });
}

AudioItem* AudioManager::PlaySFX(std::shared_ptr<engine::AudioClip> clip) {
    AudioItem* item = PlaySound(std::move(clip), AudioMixerGroupType::SFX, false);
    if (item) item->SetFinishAction([item] { item->Recyle(); });
    return item;
}

void AudioManager::PlayButtonClickSFX() {
    AudioItem* item = PlaySound(buttonClickAudio, AudioMixerGroupType::SFX, false);
    if (!item) return;
    item->Set2DSound();
    item->SetFinishAction([item] { item->Recyle(); });
}

void AudioManager::PlayDelaySFX(std::shared_ptr<engine::AudioClip> clip, float timeDelay) {
    if (!clip) return;
    // Limiters are kept per clip id, so one clip's gap does not hold back another clip.
    SoundPlayer& player = GetSoundPlayer(clip->id());
    player.PlaySound(clip);
    // Set after the play, so this call is still judged by the previous gap: a clip's first call
    // with 0.5 is checked against kDefaultRepeatGap (0.1), the next against 0.5.
    player.delayTime = timeDelay;
}

SoundPlayer& AudioManager::GetSoundPlayer(int id) {
    // Builds a limiter only for a new id; a known one keeps its last play time and gap. References
    // to unordered_map elements survive a rehash, so the result stays valid as other clips are
    // added.
    return soundPlayers.try_emplace(id, kDefaultRepeatGap).first->second;
}

void AudioManager::ChangeBGMusic(int index) {
    if (index < 0 || index >= static_cast<int>(BGMusicClips.size())) {
        engine::Debug::Log("Index out of music clip count");
        return;
    }
    // Returning here keeps the current track running from where it is instead of restarting it.
    if (index == playingBGMusicIndex) return;
    playingBGMusicIndex = index;
    PlayBGMusic(BGMusicClips[static_cast<std::size_t>(index)]);
}

void AudioManager::ChangeBGMusic(std::shared_ptr<engine::AudioClip> clip) {
    // A null clip leaves the current music and its recorded id untouched.
    if (!clip || clip->id() == playingBGMusicID) return;
    playingBGMusicID = clip->id();
    PlayBGMusic(std::move(clip));
}

void AudioManager::PlayBGMusic(std::shared_ptr<engine::AudioClip> clip) {
    // Swapping the clip on the same player keeps old and new tracks from sounding together and
    // takes nothing more from the pool.
    if (AudioItem* item = bgAudioItem.Get()) {
        item->PlaySoundLoop(std::move(clip));
        return;
    }
    // If PlaySound returns null the handle stays empty, and the next change of music tries to get
    // a player again.
    bgAudioItem = engine::Handle<AudioItem>(PlaySound(std::move(clip), AudioMixerGroupType::BgMusic, true));
}

void AudioManager::PauseBGMusic() {
    if (AudioItem* item = bgAudioItem.Get()) item->PauseSound();
}

void AudioManager::UnPauseBGMusic() {
    if (AudioItem* item = bgAudioItem.Get()) item->UnPauseSound();
}

bool AudioManager::TurnOnOffSFX() {
    const bool on = !IsSFXOn();
    SetIsSFXOn(on);
    // Both values are already decibels, so they go straight to the mixer; SetMixerVolume would
    // treat -80 as a linear level and take the logarithm of a negative number.
    if (mainMixer) mainMixer->SetFloat(AudioVolumnParamName::SFX, on ? 0.0f : kSwitchedOffDb);
    return on;
}

bool AudioManager::TurnOnOffMusic() {
    const bool on = !IsMusicOn();
    SetIsMusicOn(on);
    if (mainMixer) mainMixer->SetFloat(AudioVolumnParamName::BG_MUSIC, on ? 0.0f : kSwitchedOffDb);
    return on;
}

bool AudioManager::TurnOnOffAll() {
    const bool on = !IsAllOn();
    SetIsAllOn(on);
    if (mainMixer) mainMixer->SetFloat(AudioVolumnParamName::MASTER, on ? 0.0f : kSwitchedOffDb);
    return on;
}

// The small offset keeps log10 away from zero, where it would give minus infinity; at audible
// levels it hardly counts: 0.5 still gives about -6.02 dB.
float AudioManager::ToDecibel(float level) { return 20.0f * std::log10(level + 0.000001f); }

void AudioManager::SetMixerVolume(const std::string& key, float value) {
    if (mainMixer) mainMixer->SetFloat(key, ToDecibel(value));
}

std::shared_ptr<engine::AudioMixerGroup> AudioManager::GetMixerGroup(AudioMixerGroupType type) const {
    if (!mainMixer) return nullptr;
    const char* path = type == AudioMixerGroupType::BgMusic ? AudioGroupName::BG_MUSIC
                       : type == AudioMixerGroupType::SFX   ? AudioGroupName::SFX
                                                            : AudioGroupName::MASTER;
    auto groups = mainMixer->FindMatchingGroups(path);
    return groups.empty() ? nullptr : groups.front();
}

AudioItem* AudioManager::GetAudioItem() {
    while (!UnuseAudioItems.empty()) {
        AudioItem* idle = UnuseAudioItems.front().Get();
        // Removed from the queue before it is handed out, so two callers cannot get the same
        // player. A handle that yields null is dropped and the search goes on.
        UnuseAudioItems.pop_front();
        if (idle) return idle;
    }
    return NewAudioItem();
}

AudioItem* AudioManager::NewAudioItem() {
    if (!audioItemPrefab) {
        engine::Debug::LogError("AudioManager: no player template, no sound");
        return nullptr;
    }
    return engine::Instantiate<AudioItem>(audioItemPrefab, &transform());
}

void AudioManager::RecycleAudioItem(AudioItem* item) {
    if (!item) return;
    const engine::Handle<AudioItem> handle(item);
    // A second entry for the same player would let GetAudioItem hand it to two owners at once.
    if (std::find(UnuseAudioItems.begin(), UnuseAudioItems.end(), handle) != UnuseAudioItems.end()) return;
    UnuseAudioItems.push_back(handle);
    item->gameObject()->SetActive(false);
    // A loop its owner attached to itself comes home, so it never goes with its last owner.
    item->transform().SetParent(&transform(), true);
}
