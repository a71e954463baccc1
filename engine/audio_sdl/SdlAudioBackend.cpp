/*
 * Opens an SDL device, or falls back to the null backend. Publish then swaps in an immutable
 * snapshot, Callback mixes it and stores the resulting cursors, and Progress copies those out.
 * Positions therefore follow what the device has consumed, not the time passed to Progress.
 */
#include "engine/audio_sdl/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<AudioBackend> SdlAudioBackend::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Write(LogType::Warning, std::string("[Audio] no audio device (") + SDL_GetError() + "): playing without sound");
        return std::make_unique<NullAudioBackend>();
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    // Created before the device opens, because the callback receives its address as userdata.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(want.freq));
    want.userdata = backend.get();
    // Only the buffer size may differ from the request; SDL converts the rest, so the mixer can
    // count on 44100 Hz stereo floats.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (backend->device_ == 0) {
        Debug::Write(LogType::Warning, std::string("[Audio] no audio device (") + SDL_GetError() + "): playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    Debug::Write(LogType::Log, std::string("[Audio] playing through ") + SDL_GetCurrentAudioDriver());
    // SDL opens a device paused, so callbacks begin only here.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    std::shared_ptr<const std::vector<AudioVoice>> voices;
    {
        std::lock_guard<std::mutex> lock(b->mutex_);
        // Holding a reference keeps this snapshot alive through the mix even if Publish replaces
        // it meanwhile, so mixing needs no lock.
        voices = b->snapshot_;
    }
    static const std::vector<AudioVoice> kNone;
    // Before the first Publish there is no snapshot, and an empty list mixes to silence. A stereo
    // frame takes 8 bytes, so 8192 bytes make 1024 frames.
    b->mixer_.Mix(voices ? *voices : kNone, reinterpret_cast<float*>(stream),
                  bytes / static_cast<int>(2 * sizeof(float)));
    std::lock_guard<std::mutex> lock(b->mutex_);
    b->mixer_.Report(b->progress_);
}

void SdlAudioBackend::Progress(double, std::vector<AudioVoiceProgress>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out = progress_;
}

void SdlAudioBackend::Publish(std::vector<AudioVoice> voices) {
    auto next = std::make_shared<const std::vector<AudioVoice>>(std::move(voices));
    std::lock_guard<std::mutex> lock(mutex_);
    snapshot_.swap(next);
    // The old snapshot is freed after the lock, or by the device thread if it still holds it.
}

}  // namespace engine
