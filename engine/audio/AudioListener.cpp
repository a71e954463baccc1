/*
 * Registers the listener with the current audio system on enable and withdraws it on disable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* s = AudioSystem::Current()) s->SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = AudioSystem::Current()) s->ClearListener(this);
}

}  // namespace engine
