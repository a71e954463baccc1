/*
 * Wraps one audio source for playing, pausing and recycling; the source is looked up on first use,
 * and calls on it are skipped when there is none. A one-shot starts a coroutine that watches the
 * playing position and then runs the finish action. Starting another sound stops that coroutine,
 * so at most one wait is alive.
 */
#include "audio/AudioItem.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

engine::AudioSource* AudioItem::Source() {
    if (!source) source = GetComponent<engine::AudioSource>();
    return source;
}

bool AudioItem::IsPlaying() {
    engine::AudioSource* s = Source();
    return s && s->isPlaying();
}

void AudioItem::PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    gameObject()->SetActive(true);
    engine::AudioSource* s = Source();
    if (!s) return;
    StopCoroutine(oneShot_);  // a new sound: the old one's end no longer matters
    s->loop = false;
    // Read before the clip is moved into the source, which leaves this pointer null.
    const float length = clip->length();
    s->SetClip(std::move(clip));
    s->SetTime(0.0f);
    s->Play();
    oneShot_ = StartCoroutine(WaitForEnd(length));
}

engine::Coroutine AudioItem::WaitForEnd(float length) {
    co_await engine::WaitUntil{[this, length] {
        engine::AudioSource* s = Source();
        // Compares positions, not elapsed time, so a pause simply prolongs the wait. A 2 s clip
        // counts as ended beyond 1.99 s.
        return s && std::fabs(length - s->time()) < kEndTolerance;
    }};
    // Cleared before it runs, so that the action may set the next one.
    std::function<void()> action = std::move(finished);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    finished = nullptr;
    if (action) action();
}

void AudioItem::PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip) {
    gameObject()->SetActive(true);
    engine::AudioSource* s = Source();
    if (!s) return;
    // Otherwise the wait of an earlier one-shot could run its finish action during the loop.
    StopCoroutine(oneShot_);
    s->SetClip(std::move(clip));
    s->loop = true;
    s->Play();
}

void AudioItem::Play() {
    gameObject()->SetActive(true);
    if (engine::AudioSource* s = Source()) s->Play();
}

void AudioItem::StopSound() {
    if (engine::AudioSource* s = Source()) s->Stop();
}

void AudioItem::PauseSound() {
    if (engine::AudioSource* s = Source()) s->Pause();
}

void AudioItem::UnPauseSound() {
    if (engine::AudioSource* s = Source()) s->UnPause();
}

void AudioItem::SetFinishAction(std::function<void()> callback) { finished = std::move(callback); }

void AudioItem::Recyle() {
    if (AudioManager* manager = AudioManager::Ins())
        manager->RecycleAudioItem(this);
    else
        gameObject()->SetActive(false);
}

void AudioItem::SetMixer(std::shared_ptr<engine::AudioMixerGroup> group) {
    if (engine::AudioSource* s = Source()) s->outputAudioMixerGroup = std::move(group);
}

void AudioItem::Set3DSound(float distance) {
    engine::AudioSource* s = Source();
    if (!s) return;
    s->maxDistance = distance;
    s->spatialBlend = 1.0f;
    s->rolloffMode = engine::AudioRolloffMode::Linear;
    s->spread = 360.0f;
}

void AudioItem::Set2DSound() {
    engine::AudioSource* s = Source();
    if (!s) return;
    s->maxDistance = kDistance2D;
    s->spatialBlend = 0.0f;
    s->spread = 0.0f;
}
