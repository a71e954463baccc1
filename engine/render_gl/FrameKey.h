#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/CameraPass.h"

namespace engine {

struct FramePacket;
class Texture2D;
class UiDrawList;

// Everything that decides the pixels of one part of a frame (a render
// texture's passes, or the screen's passes with the UI over them), flattened
// into words: two equal keys draw the same picture. Meshes and textures
// count by address and version (versions are unique in the process), so a
// key never holds a pointer that must stay alive. Floats are compared by
// their bits: a matrix recomputed to the same value is the same key.
class FrameKey {
public:
    void Clear() { words_.clear(); }
    // The sky, ambient light, land and light of the packet, and its screen size.
    void AddFrame(const FramePacket& frame);
    // One camera pass: its target, viewport, clear, matrices and items.
    void AddPass(const CameraPass& pass);
    // The UI drawn over the screen, with the versions of its textures.
    void AddUi(const UiDrawList& list);
    // Any word, for state a caller adds (an off-screen size, a drawn mark).
    void AddWord(std::uint64_t w) { Add64(w); }

    bool operator==(const FrameKey& other) const { return words_ == other.words_; }
    bool empty() const { return words_.empty(); }

    // The serial of the image a render texture holds: bumped each time one
    // of its passes is drawn, so a key that samples it changes with it.
    // Stored by the caller; 0 when unknown.
    using SerialOf = std::uint64_t (*)(const void* context, const Texture2D* texture);
    void SetSerials(SerialOf serialOf, const void* context) {
        serialOf_ = serialOf;
        context_ = context;
    }

private:
    void Add(std::uint32_t w) { words_.push_back(w); }
    void Add64(std::uint64_t w);
    void AddFloats(const float* f, int n);
    void AddTexture(const Texture2D* texture);
    void AddItem(const DrawItem& item);

    std::vector<std::uint32_t> words_;
    SerialOf serialOf_ = nullptr;
    const void* context_ = nullptr;
};

}  // namespace engine
