#pragma once

namespace engine {

// An off-screen target a camera draws into: an RGBA8 colour texture (linear,
// clamped, so it can be sampled) and a depth buffer (no stencil) behind one
// framebuffer. Needs the GL context current; the ids are GL names, 0 when unmade.
struct GlFramebuffer {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    // Makes it at this size (in pixels, >= 1), or keeps it when the size is
    // unchanged. The framebuffer is left bound.
    void Make(int width, int height);
    void Free();
};

}  // namespace engine
