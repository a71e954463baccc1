#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

// Plays one clip at a time, from its object's position. Heard only while
// active and enabled; deactivating it stops it. Positions advance on the
// backend's clock (real time), never on game time.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    float volume = 1.0f;          // linear, 0..1
    bool loop = false;
    float spatialBlend = 0.0f;    // 0 fully 2D .. 1 fully 3D
    float minDistance = 1.0f;     // metres; full level inside
    float maxDistance = 500.0f;   // metres; silent beyond (linear roll-off)
    float spread = 0.0f;          // degrees, 0..360: 0 full panning, 180 none, 360 reversed
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the listener

    // Raised once each time a non-looping play reaches the end of its clip
    // (not on Stop). The source is then not playing and `time` is the clip's length.
    Event<> ended;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays from the current position (from the start after Stop or a finished play).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    // Seconds into the clip, 0..length.
    float time() const;
    void SetTime(float seconds);

    // For the audio system.
    std::uint64_t voiceId() const { return voiceId_; }
    bool audible() const { return playing_ && clip_; }
    AudioVoice Voice(float gainLeft, float gainRight) const;
    void ApplyProgress(const AudioVoiceProgress& p);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    double frame_ = 0;
    std::uint64_t generation_ = 1;
    std::uint64_t voiceId_;
    bool registered_ = false;
};

}  // namespace engine
