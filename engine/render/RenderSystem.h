#pragma once

#include "engine/render/FramePacket.h"

namespace engine {

class Engine;
class RenderBackend;

// Plugs a backend into an engine's render phase: every frame the scene is
// turned into a frame packet and handed to the backend. The backend must
// outlive this object; removing it unhooks.
class RenderSystem {
public:
    RenderSystem(Engine& engine, RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderBackend& backend() { return backend_; }
    void RenderNow();

private:
    Engine& engine_;
    RenderBackend& backend_;
    int hook_ = 0;
    FramePacket frame_;  // rebuilt every frame; kept for its storage
};

}  // namespace engine
