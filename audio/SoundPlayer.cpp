/*
 * Drops repeats of a clip that come too soon and passes on the others.
 */
#include "audio/SoundPlayer.h"

#include "audio/AudioManager.h"
#include "engine/core/Time.h"

SoundPlayer& SoundPlayer::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
    const float now = engine::Time::realtimeSinceStartup();
    // Dropped calls don't move the mark: with gap 0.1 and a play at 5.0, 5.05 is dropped, 5.2
    // plays.
    if (now > lastTimePlaySound + delayTime) {
        lastTimePlaySound = now;
        if (AudioManager* manager = AudioManager::Ins()) manager->PlaySFX(std::move(clip));
    }
    return *this;
}

SoundPlayer& SoundPlayer::SetTimeDelay(float time) {
    delayTime = time;
    return *this;
}
