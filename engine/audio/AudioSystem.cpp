/*
 * Turns the registered sources into stereo voices once per frame, in the Render phase. Update
 * first applies the backend's progress to the sources, then publishes a new snapshot, so changes
 * made by an ended handler go out in the same frame. Sources are held as raw pointers and not
 * owned, so each has to be unregistered before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;

float Attenuation(const AudioSource& s, float distance) {
    // The floor keeps minD above zero, so any distance that gets past the next line is safe to
    // divide by.
    const float minD = std::max(s.minDistance, 0.0001f);
    if (distance <= minD) return 1.0f;
    if (s.rolloffMode == AudioRolloffMode::Linear) {
        // An empty or inverted range would make the division below meaningless.
        if (s.maxDistance <= minD) return 0.0f;
        // With minD 1 and maxDistance 5, a distance of 2 gives 0.75.
        return std::clamp(1.0f - (distance - minD) / (s.maxDistance - minD), 0.0f, 1.0f);
    }
    // With minD 1, a distance of 4 gives 0.25; at maxDistance the level drops straight to zero.
    return distance >= s.maxDistance ? 0.0f : minD / distance;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), previous_(g_current) {
    // The static local makes the reset register once, however many systems are constructed.
    static const int resetId = Statics::Register([] { g_current = nullptr; });
    (void)resetId;
    g_current = this;
    hook_ = engine_.AddHook(FramePhase::Render, [this] { Update(engine_.time().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    engine_.RemoveHook(hook_);
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::ClearListener(AudioListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

void AudioSystem::Update(double realDelta) {
    backend_->Progress(realDelta, progress_);
    // A source's ended handler may stop, start or deactivate sources.
    const std::vector<AudioSource*> sources = sources_;
    for (const AudioVoiceProgress& p : progress_)
        for (AudioSource* s : sources)
            if (s->voiceId() == p.id && std::find(sources_.begin(), sources_.end(), s) != sources_.end()) {
                s->ApplyProgress(p);
                break;
            }
    backend_->Publish(Snapshot());
}

std::vector<AudioVoice> AudioSystem::Snapshot() const {
    std::vector<AudioVoice> voices;
    voices.reserve(sources_.size());  // one allocation a frame, not one per doubling
    glm::vec3 ears(0.0f), right(1.0f, 0.0f, 0.0f);
    if (listener_) {
        ears = listener_->transform().position();
        right = listener_->transform().right();
    }
    for (const AudioSource* s : sources_) {
        // A paused source still passes, and its voice is published with the paused flag set.
        if (!s->audible()) continue;
        float gain = s->volume * (s->outputAudioMixerGroup ? s->outputAudioMixerGroup->Gain() : 1.0f);
        // Without a listener there is no point to measure from, so every source is treated as 2D.
        const float blend = listener_ ? std::clamp(s->spatialBlend, 0.0f, 1.0f) : 0.0f;
        float left = 1.0f, rightGain = 1.0f;
        if (blend > 0.0f) {
            const glm::vec3 offset = s->transform().position() - ears;
            const float distance = glm::length(offset);
            const float att = Attenuation(*s, distance);
            // A source at the ears has no direction; it is centred, which also avoids dividing by
            // zero.
            float pan = distance > 1e-4f ? glm::dot(offset / distance, right) : 0.0f;
            // Spread 0 multiplies pan by 1, 180 by 0, and 360 by -1, which swaps the sides.
            pan *= std::cos(std::clamp(s->spread, 0.0f, 360.0f) * std::numbers::pi_v<float> / 360.0f);
            // Equal power, 1 on both sides at the centre.
            const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
            // Pan 0 gives an angle of pi/4 and 1 on both sides; pan 1 gives pi/2, so left is 0 and
            // right about 1.414, both times att.
            const float l3 = att * std::cos(angle) * std::numbers::sqrt2_v<float>;
            const float r3 = att * std::sin(angle) * std::numbers::sqrt2_v<float>;
            left = (1.0f - blend) + blend * l3;
            rightGain = (1.0f - blend) + blend * r3;
        }
        voices.push_back(s->Voice(gain * left, gain * rightGain));
    }
    return voices;
}

}  // namespace engine
