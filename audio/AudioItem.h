#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

// One reusable sound player: a component beside an AudioSource, handed out by
// AudioManager. Active while in use, inactive while idle in the manager's queue.
// Whoever was handed it owns it until it is recycled.
class AudioItem : public engine::Behaviour {
public:
    // Distance at which positioned effects fall silent, in metres.
    static constexpr float kDistance3D = 30.0f;
    // Hearing distance of a 2D sound, in metres (it does not fade with distance anyway).
    static constexpr float kDistance2D = 500.0f;
    // A one-shot has ended when its playing position is this close to the clip's length, in seconds.
    static constexpr float kEndTolerance = 0.01f;

    // The source on the same object; fetched on first use (null without one).
    engine::AudioSource* source = nullptr;
    // Runs once when a one-shot sound has ended, then is cleared. May be empty.
    std::function<void()> finished;

    engine::AudioSource* Source();
    bool IsPlaying();

    // Nothing with no clip. Otherwise activates the object and plays the clip
    // once from its start; `finished` runs when it has ended (checked once a
    // frame, so it may be set right after this call). A paused item keeps
    // waiting; a deactivated one never runs it.
    void PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip);
    // Activates the object and plays the clip looping (no finish action ever runs).
    void PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip);
    // Activates the object and plays the current clip.
    void Play();
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    void SetFinishAction(std::function<void()> callback);
    // Back to the manager's pool (or only deactivated when there is no manager).
    void Recyle();
    void SetMixer(std::shared_ptr<engine::AudioMixerGroup> group);
    // Positioned: heard up to `distance` metres (linear roll-off), spread 360 degrees.
    void Set3DSound(float distance);
    // Not positioned; the roll-off mode is left as it was.
    void Set2DSound();

private:
    engine::Coroutine WaitForEnd(float length);
    engine::CoroutineHandle oneShot_;
};
