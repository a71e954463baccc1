#pragma once
#include <vector>

#include "engine/render/CameraPass.h"

namespace engine {

// Turns the render scene into the frame's camera passes: render-texture
// cameras first, then screen cameras, each group by depth; per camera the
// renderers on its culling mask that lie in its view.
class DrawListBuilder {
public:
    static std::vector<CameraPass> Build();
};

}  // namespace engine
