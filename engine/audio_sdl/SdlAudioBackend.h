#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// Plays through an SDL audio device. The device thread mixes the latest
// snapshot the game thread published and reports its cursors back; the two
// threads share only the snapshot pointer and the cursor list, under a mutex
// held for a copy.
class SdlAudioBackend final : public AudioBackend {
public:
    // The SDL backend, or the null one (with one log line) when no device opens.
    static std::unique_ptr<AudioBackend> Create();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string name() const override { return "sdl"; }
    void Progress(double realDelta, std::vector<AudioVoiceProgress>& out) override;
    void Publish(std::vector<AudioVoice> voices) override;

private:
    explicit SdlAudioBackend(int rate) : mixer_(rate) {}
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    VoiceMixer mixer_;  // device thread only
    std::mutex mutex_;
    std::shared_ptr<const std::vector<AudioVoice>> snapshot_;
    std::vector<AudioVoiceProgress> progress_;
};

}  // namespace engine
