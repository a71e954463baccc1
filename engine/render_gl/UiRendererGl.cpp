#include "engine/render_gl/UiRendererGl.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/render_gl/GlShader.h"
#include "engine/render_gl/GpuTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

struct UiRendererGl::State {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint targetSize = -1, sampler = -1;
    std::unique_ptr<GpuTextureCache> own;  // when no shared cache was given
    GpuTextureCache* textures = nullptr;
    UiDrawList canvasList;
};

UiRendererGl::UiRendererGl(bool gles, GpuTextureCache* textures) : s_(std::make_unique<State>()) {
    if (!textures) s_->own = std::make_unique<GpuTextureCache>();
    s_->textures = textures ? textures : s_->own.get();
    const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    s_->program = GlShader::Link(header + kUiVertex, header + kUiFragment);
    s_->targetSize = glGetUniformLocation(s_->program, "uTargetSize");
    s_->sampler = glGetUniformLocation(s_->program, "uTexture");

    glGenVertexArrays(1, &s_->vao);
    glGenBuffers(1, &s_->vbo);
    glGenBuffers(1, &s_->ibo);
    glBindVertexArray(s_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->ibo);
    using V = UiDrawList::Vertex;
    const GLsizei stride = sizeof(V);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, color)));
    glBindVertexArray(0);
}

UiRendererGl::~UiRendererGl() {
    glDeleteBuffers(1, &s_->vbo);
    glDeleteBuffers(1, &s_->ibo);
    glDeleteVertexArrays(1, &s_->vao);
    glDeleteProgram(s_->program);
}

std::uint64_t UiRendererGl::uploadCount() const { return s_->textures->uploadCount(); }
std::size_t UiRendererGl::textureCount() const { return s_->textures->textureCount(); }

void UiRendererGl::DrawCanvases(unsigned framebuffer, int width, int height) {
    if (Canvas::ActiveRootCanvases().empty()) return;
    Draw(BuildCanvases(), framebuffer, width, height);
}

const UiDrawList& UiRendererGl::BuildCanvases() {
    if (Canvas::ActiveRootCanvases().empty())
        s_->canvasList.Clear();
    else
        Canvas::BuildDrawList(s_->canvasList);
    return s_->canvasList;
}

void UiRendererGl::Draw(const UiDrawList& list, unsigned framebuffer, int width, int height, std::size_t firstBatch) {
    if (s_->own) s_->own->EndFrame();
    if (list.batches.empty() || list.indices.empty() || width <= 0 || height <= 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // mirrored and rotated quads wind either way
    glEnable(GL_BLEND);
    // Straight alpha on colour; coverage accumulates in alpha so an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s_->program);
    glUniform2f(s_->targetSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s_->sampler, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(s_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s_->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiDrawList::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    bool scissor = false;
    for (std::size_t i = firstBatch; i < list.batches.size(); ++i) {
        const UiDrawList::Batch& b = list.batches[i];
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            const int x0 = static_cast<int>(std::floor(b.clip.x)), y0 = static_cast<int>(std::floor(b.clip.y));
            const int x1 = static_cast<int>(std::ceil(b.clip.x + b.clip.z));
            const int y1 = static_cast<int>(std::ceil(b.clip.y + b.clip.w));
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, s_->textures->Sample(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
