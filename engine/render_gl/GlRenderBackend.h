#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GpuTextureCache;

// Draws frame packets with OpenGL 3.3 core or OpenGL ES 3.0 (the same shaders
// with another version line). Needs a current context when constructed and
// for every call; owns every GL object it makes. How it draws is described at
// the top of GlRenderBackend.cpp.
class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(bool gles);
    ~GlRenderBackend() override;

    const char* name() const override;
    void Render(const FramePacket& frame) override;

    // Screen passes draw into an off-screen target of this size instead of
    // the window (screenshots, benchmarks); 0 x 0 goes back to the window.
    void SetOffscreenSize(int width, int height);
    // RGBA rows of the last drawn screen, bottom row first, at the off-screen
    // size or else the last packet's screen size (empty before any frame).
    std::vector<std::uint8_t> ReadScreen(int& width, int& height) const;
    bool gles() const;
    // Opaque draws with the same material state are merged into one draw
    // call (on by default); off draws every item alone.
    void SetBatching(bool on);
    // Mesh draw calls of the last Render (the sky and the UI not counted).
    int lastFrameDrawCalls() const;
    // The GPU textures shared by the 3D and the UI renderer (tests).
    const GpuTextureCache& textureCache() const;
    // True when the last Render found the screen's picture (its passes and
    // the UI) equal to the one before and drew nothing: the screen still
    // holds it, so a window need not present again.
    bool lastFrameReused() const;
    // Forgets what was drawn: the next Render draws everything (the window
    // was exposed or resized, or someone else drew into the targets).
    void Invalidate();
    // Work left out without changing a pixel (on by default): UI runs over
    // opaque white texels drawn without sampling, render textures cleared
    // opaque kept opaque, and the screen's passes not drawn under opaque UI.
    // Off draws it all, to compare pictures.
    void SetShortcuts(bool on);
    // Keeping unchanged pictures (on by default); off draws every frame.
    void SetReuse(bool on);
    // Blocks until the GPU has drawn everything asked so far (benchmarks).
    void Finish() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
