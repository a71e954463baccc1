/*
 * Builds a render target once per size and keeps it until the size changes, so the backend can
 * call Make whenever it needs the screen target.
 */
#include "engine/render_gl/GlFramebuffer.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"

namespace engine {

void GlFramebuffer::Make(int w, int h) {
    if (fbo && width == w && height == h) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    // Must run before the size is stored, since it resets the whole struct.
    Free();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // Null allocates storage only; the pixels are undefined until something clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Depth alone: nothing draws with stencil, and without it the software
    // rasteriser writes and clears depth without keeping stencil bits.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("[Render] off-screen target {}x{} is incomplete", w, h);
}

// Resetting the ids to 0 makes a second call do nothing and the next Make build afresh.
void GlFramebuffer::Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) glDeleteTextures(1, &color);
    *this = GlFramebuffer{};
}

}  // namespace engine
