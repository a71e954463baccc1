#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

// The sound of one engine: the enabled sources, the listener and the backend.
// Once per frame (render phase) it takes the backend's positions into the
// sources, raising one-shot ends, and publishes a fresh snapshot. The last one
// made is current; it must not outlive its engine.
class AudioSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void SetListener(AudioListener* listener) { listener_ = listener; }
    void ClearListener(AudioListener* listener);
    AudioListener* listener() const { return listener_; }

    void Update(double realDelta);
    // The voices of every audible source with their final gains. Without a
    // listener the 3D part is heard as 2D.
    std::vector<AudioVoice> Snapshot() const;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    AudioListener* listener_ = nullptr;
    int hook_;
    AudioSystem* previous_;
    std::vector<AudioVoiceProgress> progress_;
};

}  // namespace engine
