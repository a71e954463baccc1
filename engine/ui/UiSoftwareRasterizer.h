#pragma once

namespace engine {

class Texture2D;
class UiDrawList;

// Draws a UI draw list into a CPU image (same pixel layout as the screen:
// row 0 at the bottom) with nearest texel sampling and straight-alpha
// blending. The headless path for screenshots and pixel tests; slow, not for
// per-frame use.
class UiSoftwareRasterizer {
public:
    static void Draw(const UiDrawList& list, Texture2D& target);
};

}  // namespace engine
