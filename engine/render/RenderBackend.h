#pragma once

#include "engine/render/FramePacket.h"

namespace engine {

// Draws a frame from its packet alone. The packet and everything it points
// to are valid only during the call.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void Render(const FramePacket& frame) = 0;
    // False: nothing reads the frames, so the render system builds none (a
    // headless game; rendering never drives game logic).
    virtual bool wantsFrames() const { return true; }
};

}  // namespace engine
