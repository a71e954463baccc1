#pragma once
#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

// Takes the same packets as a real backend and draws nothing; it keeps the
// counts of the last frame so headless tests can see what would be drawn.
class NullRenderBackend final : public RenderBackend {
public:
    // buildFrames false: the render system builds no packets for it at all
    // (a headless game, where the counts are of no use).
    explicit NullRenderBackend(bool buildFrames = true) : buildFrames_(buildFrames) {}
    const char* name() const override { return "null"; }
    void Render(const FramePacket& frame) override;
    bool wantsFrames() const override { return buildFrames_; }

    std::size_t lastPassCount() const { return passes_; }
    std::size_t lastItemCount() const { return items_; }
    long framesRendered() const { return frames_; }

private:
    bool buildFrames_;
    std::size_t passes_ = 0, items_ = 0;
    long frames_ = 0;
};

}  // namespace engine
