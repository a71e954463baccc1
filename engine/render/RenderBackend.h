#pragma once
#include <vector>

#include "engine/render/CameraPass.h"

namespace engine {

// Draws a frame's camera passes. The passes and everything they point to
// are valid only during the call.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void Render(const std::vector<CameraPass>& passes) = 0;
};

}  // namespace engine
