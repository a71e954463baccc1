#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class RenderTexture;
class Texture2D;

// The GPU copies of textures, one per texture, shared by the 3D renderer and
// the UI renderer of a GL context. A plain texture is uploaded on first use
// and again only when its version changes; a render texture's texture is
// never uploaded: it stands for the GPU image its camera draws into (colour
// plus depth-stencil), so whoever samples it sees that image, read back or not.
//
// Eviction, one rule for every entry: at a sweep (every
// GlRenderTunables::kCollectEvery frames) an entry is freed when its texture
// has been destroyed (seen for textures owned by a shared_ptr) or when it has
// gone GlRenderTunables::kIdleFrames frames without being drawn or drawn into.
// A texture used again after that is simply uploaded (or allocated) anew.
//
// Needs the context current when constructed, for every call and when destroyed.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GL texture to sample for `texture` (may be null): a 1 x 1 white for
    // null or an empty texture; a render texture's GPU image (transparent
    // black until a camera draws into it); else the uploaded copy. May leave
    // the returned texture bound to GL_TEXTURE_2D of the active unit; keeps
    // the framebuffer binding.
    unsigned Sample(const Texture2D* texture);
    // The framebuffer of a render texture's GPU image, made or remade at the
    // render texture's size. Keeps the framebuffer binding.
    unsigned Framebuffer(const RenderTexture& target);
    unsigned white() const { return white_; }

    // Counts a frame; sweeps every kCollectEvery frames.
    void EndFrame();
    // Frees what the eviction rule frees, now.
    void Collect();

    // Uploads of CPU pixels made so far, and GPU copies held (render
    // textures' images included; the white stand-in not).
    std::uint64_t uploadCount() const { return uploads_; }
    std::size_t textureCount() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture2D> source;
        bool tracked = false;  // source was set from a shared owner
        unsigned texture = 0;
        std::uint64_t version = 0;  // of the uploaded pixels; 0: none yet
        int width = 0, height = 0;
        unsigned fbo = 0, depth = 0;  // a render texture's image
        long lastUsed = 0;
    };

    Entry& Use(const Texture2D& texture);
    void Upload(Entry& e, const Texture2D& texture);
    void MakeTarget(Entry& e, int width, int height);
    static void Release(Entry& e);

    std::unordered_map<const Texture2D*, Entry> entries_;
    unsigned white_ = 0;
    long frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
