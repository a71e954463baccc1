/*
 * Plays looping and one-shot sounds for characters through a supplied sink or, without one, the
 * audio manager. A sink takes over the whole request. Otherwise the clip is looked up, the manager
 * supplies a player, and a loop is wrapped in an object whose destruction hands that player back.
 */
#include "characters/CharacterSoundTarnwick.h"

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace {

// A loop on one of the audio manager's players, given back to it with the loop.
class ManagerLoop : public CharacterSoundTarnwick::Loop {
public:
    ManagerLoop(AudioItem* item, std::shared_ptr<engine::AudioClip> clip) : item_(item), clip_(std::move(clip)) {}
    ~ManagerLoop() override {
        // The player may be gone before the loop is, so it is looked up through the handle here
        // and in the calls below.
        if (AudioItem* item = item_.Get()) item->Recyle();
    }
    // Touches no running sound; the new clip is heard from the next Play.
    void SetClip(const std::string& clip) override { clip_ = SoundLibraryTarnwick::Get(clip); }
    void Play() override {
        if (AudioItem* item = item_.Get(); item && clip_) item->PlaySoundLoop(clip_);
    }
    void Pause() override {
        if (AudioItem* item = item_.Get()) item->PauseSound();
    }
    void UnPause() override {
        if (AudioItem* item = item_.Get()) item->UnPauseSound();
    }

private:
    engine::Handle<AudioItem> item_;
    std::shared_ptr<engine::AudioClip> clip_;
};
}  // namespace

std::unique_ptr<CharacterSoundTarnwick::Loop> CharacterSoundTarnwick::StartLoop(CharacterSoundTarnwick* sink,
                                                                                const std::string& clip,
                                                                                engine::Transform& owner, float distance) {
    if (sink) return sink->PlayLoop(clip, owner, distance);
    AudioManager* manager = AudioManager::Ins();
    // Without a manager the lookup is skipped and sound is null, so one test covers both a missing
    // manager and an unknown clip.
    auto sound = manager ? SoundLibraryTarnwick::Get(clip) : nullptr;
    if (!sound) return nullptr;
    AudioItem* item = manager->PlaySound(sound, AudioMixerGroupType::SFX, true);
    if (!item) return nullptr;
    // As a child of its owner the player moves with the character and needs no position updates.
    item->transform().SetParent(&owner, false);
    item->transform().SetLocalPosition(glm::vec3(0.0f));
    item->Set3DSound(distance);
    return std::make_unique<ManagerLoop>(item, sound);
}

void CharacterSoundTarnwick::OneShot(CharacterSoundTarnwick* sink, const std::string& clip, const glm::vec3& position,
                                     float distance) {
    if (sink) {
        sink->PlayOneShot(clip, position, distance);
        return;
    }
    AudioManager* manager = AudioManager::Ins();
    auto sound = manager ? SoundLibraryTarnwick::Get(clip) : nullptr;
    if (!sound) return;
    if (AudioItem* item = manager->PlaySFX(sound)) {
        item->transform().SetPosition(position);
        item->Set3DSound(distance);
    }
}
