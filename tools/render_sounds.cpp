// Writes every synthesiser preset as a 16-bit mono WAV file, for listening
// and for checking with sox: render_sounds OUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSynth.h"

namespace {
// Writes the low bytes of v, least significant first, as WAV requires on any host: 0x1234 in 2
// bytes goes out as 34 12.
void Put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t data = static_cast<std::uint32_t>(clip.samplesCount()) * 2;
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put(f, 36 + data, 4);
    f << "WAVEfmt ";
    Put(f, 16, 4);
    Put(f, 1, 2);  // PCM
    Put(f, 1, 2);  // mono
    Put(f, static_cast<std::uint32_t>(clip.frequency()), 4);
    Put(f, static_cast<std::uint32_t>(clip.frequency()) * 2, 4);
    Put(f, 2, 2);
    Put(f, 16, 2);
    f << "data";
    Put(f, data, 4);
    for (float x : clip.samples()) {
        // Clamping first keeps loud samples from wrapping in 16 bits: 1.5 becomes 32767 and -1.5
        // becomes -32767.
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f);
        Put(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffffu, 2);
    }
    // Stream errors stick, so this one test also covers a failed open.
    return static_cast<bool>(f);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: render_sounds OUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code overload does not throw; an unusable directory shows up below as failed
    // writes.
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (const std::string& name : engine::AudioSynth::PresetNames()) {
        auto clip = engine::AudioSynth::Render(name);
        const auto path = dir / (name + ".wav");
        if (!clip || !WriteWav(path, *clip)) {
            std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
            ++failed;
            // One bad preset does not stop the rest, but the exit code becomes 1.
            continue;
        }
        std::printf("%-16s %6.3f s  %s\n", name.c_str(), clip->length(), path.c_str());
    }
    return failed ? 1 : 0;
}
