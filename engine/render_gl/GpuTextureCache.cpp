/*
 * Keeps GL objects for textures, keyed by the texture's address. Sampling and drawing into a
 * target both look up the entry first, which stamps it with the current frame, and then bring its
 * image up to date by uploading pixels or allocating a target. EndFrame advances the frame count
 * those stamps are compared with, so without it no entry would age or be swept.
 */
#include "engine/render_gl/GpuTextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render_gl/GlFramebuffer.h"
#include "engine/render_gl/GlRenderTunables.h"

namespace engine {

GpuTextureCache::GpuTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // There is only mip level 0, and GL's default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [tex, e] : entries_) Release(e);
    glDeleteTextures(1, &white_);
}

GpuTextureCache::Entry& GpuTextureCache::Use(const Texture2D& texture) {
    Entry& e = entries_[&texture];
    if (e.tracked && e.source.expired()) {  // a new texture at a freed one's address
        Release(e);
        e = Entry{};
    }
    // A texture with no shared owner gives an empty weak pointer and stays untracked, so only
    // idling can evict it. The attempt repeats on each use until an owner exists.
    if (!e.tracked) {
        e.source = texture.weak_from_this();
        e.tracked = !e.source.expired();
    }
    e.lastUsed = frame_;
    return e;
}

unsigned GpuTextureCache::Sample(const Texture2D* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    Entry& e = Use(*texture);
    if (const RenderTexture* rt = texture->renderTexture()) {
        MakeTarget(e, rt->width(), rt->height());
        return e.texture;
    }
    if (e.version != texture->version()) Upload(e, *texture);
    return e.texture;
}

unsigned GpuTextureCache::Framebuffer(const RenderTexture& target) {
    Entry& e = Use(*target.texture());
    MakeTarget(e, target.width(), target.height());
    return e.fbo;
}

void GpuTextureCache::Upload(Entry& e, const Texture2D& tex) {
    // Zeroing the size forces the glTexImage2D path below, since the new texture name has no
    // storage for glTexSubImage2D to fill.
    if (e.fbo) {  // was a render texture's image at this address
        Release(e);
        e.width = e.height = 0;
    }
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    ++uploads_;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (e.width == tex.width() && e.height == tex.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.width(), tex.height(), GL_RGBA, GL_UNSIGNED_BYTE, tex.data().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data().data());
    }
    e.version = tex.version();
    e.width = tex.width();
    e.height = tex.height();
    const GLint filter = tex.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = tex.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTextureCache::MakeTarget(Entry& e, int width, int height) {
    if (e.fbo && e.width == width && e.height == height) return;
    Release(e);
    // Version 0 marks that no CPU pixels are held, so a plain texture later found at this address
    // is uploaded.
    e.version = 0;
    e.width = width;
    e.height = height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GlFramebuffer target;
    target.Make(width, height);
    e.texture = target.color;
    e.depth = target.depth;
    e.fbo = target.fbo;
    // Sampled before any camera drew into it, it reads as the fresh CPU copy does.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // An enabled scissor would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Zeroes the names so that a second call deletes nothing; size and version are left to the caller.
void GpuTextureCache::Release(Entry& e) {
    if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    if (e.texture) glDeleteTextures(1, &e.texture);
    e.fbo = e.depth = e.texture = 0;
}

void GpuTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % GlRenderTunables::kCollectEvery == 0) Collect();
}

void GpuTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // The idle limit is tested only at sweeps: an entry last used at frame 10 survives the
        // sweep at 120 (110 idle) and goes at 180 (170 idle).
        if ((e.tracked && e.source.expired()) || frame_ - e.lastUsed > GlRenderTunables::kIdleFrames) {
            Release(e);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
