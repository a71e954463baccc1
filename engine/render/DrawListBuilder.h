#pragma once
#include <vector>

#include "engine/render/CameraPass.h"
#include "engine/render/FramePacket.h"

namespace engine {

// Turns the render scene into the frame's camera passes: render-texture
// cameras first, then screen cameras, each group by depth; per camera the
// renderers on its culling mask that lie in its view.
class DrawListBuilder {
public:
    // Refills `frame` (its vectors keep their capacity from frame to frame)
    // with the passes, the light, the render settings and the screen size.
    static void BuildFrame(FramePacket& frame);
    // The passes alone.
    static std::vector<CameraPass> Build();
};

}  // namespace engine
