/*
 * Holds the play state of one voice and trades it with the audio system: Voice copies the state
 * out, ApplyProgress brings the position back. Play, Pause, Stop and SetTime raise generation_, so
 * progress reported for an earlier state is dropped instead of overwriting a newer position.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextVoice{1};
}

AudioSource::AudioSource() : voiceId_(g_nextVoice++) {}

AudioSource::~AudioSource() {
    if (registered_)
        if (AudioSystem* s = AudioSystem::Current()) s->Unregister(this);
}

void AudioSource::OnEnable() {
    if (AudioSystem* s = AudioSystem::Current()) {
        s->Register(this);
        registered_ = true;
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_)
        if (AudioSystem* s = AudioSystem::Current()) s->Unregister(this);
    registered_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback undisturbed.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    // SetTime may leave frame_ exactly at the clip's end, where nothing remains to play.
    if (frame_ >= clip_->samplesCount()) frame_ = 0;
    playing_ = true;
    paused_ = false;
    ++generation_;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    ++generation_;  // the backend holds the voice where the game last saw it
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    frame_ = 0;
    ++generation_;
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(frame_ / clip_->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    // At 44100 Hz, 0.5 seconds becomes frame 22050; times outside the clip land on its nearest
    // end.
    frame_ = std::clamp(static_cast<double>(seconds) * clip_->frequency(), 0.0, static_cast<double>(clip_->samplesCount()));
    ++generation_;
}

AudioVoice AudioSource::Voice(float gainLeft, float gainRight) const {
    AudioVoice v;
    v.id = voiceId_;
    v.generation = generation_;
    v.clip = clip_;
    v.startFrame = frame_;
    v.loop = loop;
    v.paused = paused_;
    v.gainLeft = gainLeft;
    v.gainRight = gainRight;
    return v;
}

void AudioSource::ApplyProgress(const AudioVoiceProgress& p) {
    if (p.id != voiceId_ || p.generation != generation_ || !playing_) return;
    frame_ = p.frame;
    if (p.ended && !loop) {
        playing_ = false;
        paused_ = false;
        // Raised last, with the source already stopped, so a handler can call Play and its new
        // state is not overwritten here.
        ended.Invoke();
    }
}

}  // namespace engine
