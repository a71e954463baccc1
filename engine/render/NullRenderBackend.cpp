/*
 * Overwrites the pass and item counts with each packet's totals, while the frame count
 * accumulates.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const FramePacket& frame) {
    passes_ = frame.passes.size();
    items_ = 0;
    for (const auto& p : frame.passes) items_ += p.opaque.size() + p.transparent.size();
    ++frames_;
}

}  // namespace engine
