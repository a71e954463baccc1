#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

namespace engine {

class GpuTextureCache;
class Texture2D;
class UiDrawList;
class UiDrawPlan;

// Draws UI draw lists with OpenGL 3.3 core or OpenGL ES 3.0 over whatever the
// target already holds: straight-alpha blending, no depth test, no culling,
// one draw per batch, a scissor for clipped batches. Textures come from a
// GpuTextureCache: an image showing a render texture draws the GPU image its
// camera drew. Needs a current context when constructed, for every call and
// when destroyed.
class UiRendererGl {
public:
    // With `textures` (which must outlive this) the GPU copies are shared
    // with whoever else uses that cache, and its owner counts the frames;
    // without, this keeps a cache of its own and every Draw is a frame.
    explicit UiRendererGl(bool gles, GpuTextureCache* textures = nullptr);
    ~UiRendererGl();
    UiRendererGl(const UiRendererGl&) = delete;
    UiRendererGl& operator=(const UiRendererGl&) = delete;

    // Draws into `framebuffer` (0: the window), whose size in pixels is
    // width x height; the list's positions are pixels of that target.
    // Leaves blending and the scissor test off.
    // Batches before `firstBatch` are left out (a later opaque layer hides them).
    void Draw(const UiDrawList& list, unsigned framebuffer, int width, int height, std::size_t firstBatch = 0);
    // Draw in two halves, for a caller that draws under the UI in between:
    // Prepare plans `list` (which must stay unchanged until DrawPrepared)
    // and uploads it; DrawOccluders writes the depth of the nearest plane
    // (nothing else) into the bound framebuffer where the UI will draw
    // opaque, so depth-tested drawing there is left out; DrawPrepared draws
    // it into `framebuffer`. `opaqueImages` (may be null) holds render
    // textures whose images are opaque everywhere.
    const UiDrawPlan& Prepare(const UiDrawList& list, int width, int height, std::size_t firstBatch = 0,
                              const std::unordered_set<const Texture2D*>* opaqueImages = nullptr);
    void DrawOccluders(int width, int height);
    void DrawPrepared(unsigned framebuffer, int width, int height);
    // Solid runs and occluders (on by default); off draws every triangle textured.
    void SetShortcuts(bool on);

    // Lays out every active root canvas and draws them (nothing when there are none).
    void DrawCanvases(unsigned framebuffer, int width, int height);
    // Lays out every active root canvas into one draw list, kept until the
    // next call (empty when there are none); Draw it to show it.
    const UiDrawList& BuildCanvases();

    // Texture uploads made so far, and GPU copies held, by the cache in use (tests).
    std::uint64_t uploadCount() const;
    std::size_t textureCount() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
