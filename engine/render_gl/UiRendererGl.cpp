/*
 * Prepare has the plan turn a list into steps, then uploads vertices and indices into one stream
 * buffer each. DrawOccluders and DrawPrepared both draw from these buffers, the first a tail of
 * occluder indices into depth alone, the second the steps into colour. `prepared` links the
 * halves: it is set only when there is something to draw, and DrawPrepared clears it, so one
 * Prepare serves one drawing. DrawOccluders therefore belongs between the two. GL calls are saved
 * by tracking which program, blending and scissor state the previous step left.
 */
#include "engine/render_gl/UiRendererGl.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/render_gl/GlShader.h"
#include "engine/render_gl/GpuTextureCache.h"
#include "engine/render_gl/UiDrawPlan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Maps pixels to clip space without flipping y: on a target 200 wide, x 50 becomes 50 / 200 * 2 -
// 1 = -0.5, and y 0 is GL's bottom edge. The scissor in DrawPrepared uses the same origin.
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

// The occluders' depth at the near plane: nothing drawn after them is nearer.
const char* const kMaskVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uTargetSize;
void main() {
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, -1.0, 1.0);
}
)";

// The colour is never seen, because DrawOccluders masks off all colour writes.
const char* const kMaskFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";

// Compiled twice, with and without SOLID. Both programs share the vertex shader, so a triangle
// covers the same pixels whichever one draws it.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef SOLID
    fragColor = vColor;
#else
    fragColor = texture(uTexture, vUv) * vColor;
#endif
}
)";

}  // namespace

// `textures` is the cache in use in either case and owns nothing; it points to `own` or to the
// caller's cache.
struct UiRendererGl::State {
    GLuint program = 0, solidProgram = 0, maskProgram = 0, vao = 0, vbo = 0, ibo = 0;
    // GL ignores a uniform set at location -1, so a uniform missing from a linked program does no
    // harm.
    GLint targetSize = -1, sampler = -1, solidTargetSize = -1, maskTargetSize = -1;
    UiDrawPlan plan;
    const UiDrawList* prepared = nullptr;  // between Prepare and DrawPrepared
    std::uint32_t maskFirst = 0, maskCount = 0;  // the occluders' indices, after the list's
    std::vector<std::uint32_t> indices;  // the list's and the occluders' indices, as uploaded
    std::unique_ptr<GpuTextureCache> own;  // when no shared cache was given
    GpuTextureCache* textures = nullptr;
    UiDrawList canvasList;
};

UiRendererGl::UiRendererGl(bool gles, GpuTextureCache* textures) : s_(std::make_unique<State>()) {
    if (!textures) s_->own = std::make_unique<GpuTextureCache>();
    s_->textures = textures ? textures : s_->own.get();
    // GLSL wants #version ahead of everything else, so the header leads each source and the SOLID
    // define comes after it.
    const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    s_->program = GlShader::Link(header + kUiVertex, header + kUiFragment);
    s_->targetSize = glGetUniformLocation(s_->program, "uTargetSize");
    s_->sampler = glGetUniformLocation(s_->program, "uTexture");
    // White texels sampled give the vertex colour: runs of them skip the sampling.
    s_->solidProgram = GlShader::Link(header + kUiVertex, header + "#define SOLID 1\n" + kUiFragment);
    s_->solidTargetSize = glGetUniformLocation(s_->solidProgram, "uTargetSize");
    s_->maskProgram = GlShader::Link(header + kMaskVertex, header + kMaskFragment);
    s_->maskTargetSize = glGetUniformLocation(s_->maskProgram, "uTargetSize");

    glGenVertexArrays(1, &s_->vao);
    glGenBuffers(1, &s_->vbo);
    glGenBuffers(1, &s_->ibo);
    // The vertex array records the attribute layout and the index buffer binding, so drawing later
    // needs only this one bind.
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
    // Unbound so that index buffers bound elsewhere don't replace the one recorded here.
    glBindVertexArray(0);
}

UiRendererGl::~UiRendererGl() {
    glDeleteBuffers(1, &s_->vbo);
    glDeleteBuffers(1, &s_->ibo);
    glDeleteVertexArrays(1, &s_->vao);
    glDeleteProgram(s_->program);
    glDeleteProgram(s_->solidProgram);
    glDeleteProgram(s_->maskProgram);
}

void UiRendererGl::SetShortcuts(bool on) { s_->plan.SetShortcuts(on); }

std::uint64_t UiRendererGl::uploadCount() const { return s_->textures->uploadCount(); }
std::size_t UiRendererGl::textureCount() const { return s_->textures->textureCount(); }

void UiRendererGl::DrawCanvases(unsigned framebuffer, int width, int height) {
    // Returns before Prepare, so no GL state changes and no frame is counted.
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

// Passes no opaque images, so render textures are blended here and never act as occluders.
void UiRendererGl::Draw(const UiDrawList& list, unsigned framebuffer, int width, int height, std::size_t firstBatch) {
    Prepare(list, width, height, firstBatch);
    DrawPrepared(framebuffer, width, height);
}

const UiDrawPlan& UiRendererGl::Prepare(const UiDrawList& list, int width, int height, std::size_t firstBatch,
                                        const std::unordered_set<const Texture2D*>* opaqueImages) {
    // Ahead of the early returns, so that calls with nothing to draw still age the cached entries.
    // A shared cache is left to its owner.
    if (s_->own) s_->own->EndFrame();
    s_->plan.EndFrame();
    s_->prepared = nullptr;
    s_->maskCount = 0;
    if (list.batches.empty() || list.indices.empty() || width <= 0 || height <= 0) {
        // Planning an empty list clears the previous steps and occluders, which the returned plan
        // would otherwise still show.
        s_->plan.Plan(UiDrawList{}, width, height);
        return s_->plan;
    }
    const auto& steps = s_->plan.Plan(list, width, height, firstBatch, opaqueImages);
    if (steps.empty()) return s_->plan;
    s_->prepared = &list;
    // The order is the list's indices, the bands', then the occluders'. With 600, 18 and two
    // occluders, the mask starts at 618 and has 12 indices.
    s_->indices.assign(s_->plan.indices().begin(), s_->plan.indices().end());
    s_->maskFirst = static_cast<std::uint32_t>(s_->indices.size());
    for (const UiDrawPlan::Occluder& o : s_->plan.occluders())
        s_->indices.insert(s_->indices.end(), list.indices.begin() + o.firstIndex, list.indices.begin() + o.firstIndex + 6);
    s_->maskCount = static_cast<std::uint32_t>(s_->indices.size()) - s_->maskFirst;
    glBindVertexArray(s_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s_->vbo);
    const auto& extra = s_->plan.extraVertices();
    const std::size_t vertexBytes = list.vertices.size() * sizeof(UiDrawList::Vertex);
    // Allocates room for both vertex sets, then fills it in two parts; the extra ones must start
    // right after the list's, where the plan's numbering expects them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes + extra.size() * sizeof(UiDrawList::Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    if (!extra.empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexBytes),
                        static_cast<GLsizeiptr>(extra.size() * sizeof(UiDrawList::Vertex)), extra.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s_->indices.size() * sizeof(std::uint32_t)),
                 s_->indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    return s_->plan;
}

// Writes to whichever framebuffer is bound. It leaves the depth test on with GL_ALWAYS, so the
// caller has to set its own depth function before drawing the scene.
void UiRendererGl::DrawOccluders(int width, int height) {
    if (!s_->prepared || s_->maskCount == 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // GL writes no depth while the depth test is disabled, so it is enabled with a function that
    // always passes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(s_->maskProgram);
    glUniform2f(s_->maskTargetSize, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(s_->vao);
    // The last argument is an offset in bytes into the index buffer: index 618 lies at 2472.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s_->maskCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(s_->maskFirst) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    // Colour writes left off would make all later drawing invisible.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UiRendererGl::DrawPrepared(unsigned framebuffer, int width, int height) {
    if (!s_->prepared) return;
    // After this a second call draws nothing until the next Prepare.
    s_->prepared = nullptr;
    const auto& steps = s_->plan.steps();

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // mirrored and rotated quads wind either way
    glEnable(GL_BLEND);
    // Straight alpha on colour; coverage accumulates in alpha so an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the target size is set on both; the textured one goes last
    // and stays bound, as solidBound expects.
    glUseProgram(s_->solidProgram);
    glUniform2f(s_->solidTargetSize, static_cast<float>(width), static_cast<float>(height));
    glUseProgram(s_->program);
    glUniform2f(s_->targetSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s_->sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    // These mirror the GL state set just above and must change together with it, or a needed
    // switch would be skipped.
    bool solidBound = false, blending = true;
    glBindVertexArray(s_->vao);

    bool scissor = false;
    for (const UiDrawPlan::Step& step : steps) {
        if (step.clipped) {
            // Rounded outwards, as Hidden does: x 10.4 with width 20.2 runs from 10 to ceil(30.6)
            // = 31, a scissor 21 wide.
            const int x0 = static_cast<int>(std::floor(step.clip.x)), y0 = static_cast<int>(std::floor(step.clip.y));
            const int x1 = static_cast<int>(std::ceil(step.clip.x + step.clip.z));
            const int y1 = static_cast<int>(std::ceil(step.clip.y + step.clip.w));
            // glScissor rejects negative sizes, which would leave the previous step's rectangle in
            // force.
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // Equal values mean a mismatch: an opaque step with blending on, or a blended one with it
        // off.
        if (step.opaque == blending) {
            step.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
            blending = !step.opaque;
        }
        if (step.solid != solidBound) {
            glUseProgram(step.solid ? s_->solidProgram : s_->program);
            solidBound = step.solid;
        }
        // A solid run samples nothing: a texture drawn only in such runs needs no GPU copy.
        if (!step.solid) glBindTexture(GL_TEXTURE_2D, s_->textures->Sample(step.texture));
        // firstIndex counts in the plan's combined indices, so steps made of bands need no case of
        // their own.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(step.firstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depth in the
    // next frame.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
