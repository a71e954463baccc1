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
};

}  // namespace engine
