#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

// Keeps one clip from being repeated more often than once per `delayTime`
// seconds of real time (the game's time scale does not matter).
class SoundPlayer {
public:
    explicit SoundPlayer(float delayTime) : delayTime(delayTime) {}

    // Real time in seconds of the last accepted play.
    float lastTimePlaySound = 0.0f;
    // The least gap between two plays, in seconds.
    float delayTime;

    // Plays the clip through AudioManager::PlaySFX when more than `delayTime`
    // has passed since the last accepted play; else nothing.
    SoundPlayer& PlaySound(std::shared_ptr<engine::AudioClip> clip);
    SoundPlayer& SetTimeDelay(float time);
};
