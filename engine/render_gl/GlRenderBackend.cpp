// The OpenGL 3.3 core / OpenGL ES 3.0 backend: one renderer, two version
// lines in front of the same shaders, loaded through epoxy.
//
// Pipeline. Render() draws one FramePacket and reads nothing else of the
// scene: for each camera pass in the packet's order (render-texture cameras
// first, then the screen's, each by depth) it binds the pass's target (a
// render texture's GPU image from the GpuTextureCache, the off-screen screen
// target, or the window), clears as the camera says, draws the opaque items
// (those with equal packed material state merged by DrawBatcher), the sky
// behind them, then the transparent items back to front. A pass that would
// change no pixel is skipped. The UI (UiRendererGl, sharing the texture
// cache) is drawn last, over the finished 3D picture. Every
// GlRenderTunables::kDrawsPerFlush items the work is flushed, so llvmpipe's
// threads rasterise while the main thread sets up the rest.
//
// Shader variants. One surface shader, lit per vertex (the packet's light
// plus an ambient blended from ground to sky colour by the normal), compiled
// eight ways, indexed by bits: 1 ALPHA_TEST (discards under the cutoff),
// 2 PREMULTIPLY (colour times alpha), both from MaterialState::variant, and
// 4 TEXTURED (samples the base map; most materials have none and skip the
// sampling). A second shader paints the gradient sky at the far plane.
//
// Passes, per camera: clear (Skybox: depth, or with land showing the land's
// lit colour and depth; SolidColor: colour and depth; Depth; Nothing) ->
// on the screen, the depth of the near plane where the UI will draw opaque
// (UiDrawPlan's occluders: nothing under them is drawn) -> opaque queues
// (up to 2500, nearest first) -> sky (the whole viewport, or with land only
// above the horizon; depth-tested, so only where nothing else is) ->
// transparent queues -> read back into the render texture's CPU pixels when
// it asks for that. A render texture cleared whole to an opaque colour keeps
// alpha 1 (its draws write colour only), so an image showing it is opaque.
//
// State. Materials arrive packed (MaterialState, compiled when a property
// changes); the backend remembers what it last set in GL (program, blending,
// depth writes, culling, texture, per-program uniforms) and sets only what
// differs from one draw to the next.
#include "engine/render_gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkyRegion.h"
#include "engine/render/Texture2D.h"
#include "engine/render_gl/DrawBatcher.h"
#include "engine/render_gl/FrameKey.h"
#include "engine/render_gl/GlFramebuffer.h"
#include "engine/render_gl/GlRenderTunables.h"
#include "engine/render_gl/GlShader.h"
#include "engine/render_gl/GpuTextureCache.h"
#include "engine/render_gl/UiDrawPlan.h"
#include "engine/render_gl/UiRendererGl.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Lighting is per vertex: the software rasteriser pays for every fragment
// instruction, and the models are low-poly and flat-coloured anyway.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uLit;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uBaseColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + max(dot(n, uLightDirection), 0.0) * uLightColor;
    }
    // The material colour first: merged draws carry it in aColor (with a white
    // uBaseColor), and the same order of products gives the same pixels.
    vec4 color = aColor * uBaseColor;
    vColor = vec4(color.rgb * light, color.a);
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Variants by define: ALPHA_TEST (only it may discard, which costs the early
// depth test), PREMULTIPLY, and TEXTURED (most materials have no texture, and
// sampling the white stand-in is the costliest fragment work on llvmpipe).
const char* kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uBaseMap;
uniform float uCutoff;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = texture(uBaseMap, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
#ifdef ALPHA_TEST
    if (c.a < uCutoff) discard;
#endif
#ifdef PREMULTIPLY
    c.rgb *= c.a;
#endif
    fragColor = c;
}
)";

// The sky: a polygon at the far plane over the part of the viewport that
// needs it (all of it, or only what is above the horizon when the land's
// colour was cleared), its colour from the height of the view direction. Few large triangles: the software rasteriser is fastest on
// triangles that cover whole tiles.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;  // normalised device coordinates
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = aPosition;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float h = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    fragColor = vec4(mix(uHorizon, h >= 0.0 ? uTop : uBottom, sqrt(abs(h))), 1.0);
}
)";

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// A surface variant with its uniform locations, found once at link time,
// and the values it last received (uniforms persist per program).
struct SurfaceProgram {
    GLuint id = 0;
    GLint viewProjection = -1, model = -1, normalMatrix = -1, lit = -1, lightDirection = -1, lightColor = -1,
          ambientSky = -1, ambientGround = -1, baseColor = -1, baseMap = -1, cutoff = -1;
    long framePass = -1;  // the pass whose per-pass uniforms it holds
    int litSet = -1;
    float cutoffSet = std::numeric_limits<float>::quiet_NaN();  // never equal: the first draw sets it
};

struct SkyProgram {
    GLuint id = 0;
    GLint inverseViewProjection = -1, top = -1, horizon = -1, bottom = -1;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei count = 0;
    long lastUsed = 0;
};


// The GL state the surface draws change, as last set; -1: not known (someone
// else, the sky or the UI, may have changed it).
struct GlState {
    int blend = -1, depthWrite = -1, cull = -1;
    GLenum src = 0, dst = 0;
    GLuint texture = 0;
    bool textureKnown = false;

    void Forget() { *this = GlState{}; }
    void Blend(bool on, GLenum s, GLenum d) {
        if (blend != on) {
            on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blend = on;
        }
        if (on && (s != src || d != dst)) {
            glBlendFunc(s, d);
            src = s;
            dst = d;
        }
    }
    void DepthWrite(bool on) {
        if (depthWrite == on) return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        depthWrite = on;
    }
    void Cull(bool on) {
        if (cull == on) return;
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cull = on;
    }
    void Texture(GLuint id) {
        if (textureKnown && texture == id) return;
        glBindTexture(GL_TEXTURE_2D, id);
        texture = id;
        textureKnown = true;
    }
};

GLuint Compile(const std::string& header, const char* vs, const char* fs) { return GlShader::Link(header + vs, header + fs); }

SurfaceProgram LinkSurface(const std::string& header) {
    SurfaceProgram p;
    p.id = Compile(header, kSurfaceVertex, kSurfaceFragment);
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.model = glGetUniformLocation(p.id, "uModel");
    p.normalMatrix = glGetUniformLocation(p.id, "uNormalMatrix");
    p.lit = glGetUniformLocation(p.id, "uLit");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambientSky = glGetUniformLocation(p.id, "uAmbientSky");
    p.ambientGround = glGetUniformLocation(p.id, "uAmbientGround");
    p.baseColor = glGetUniformLocation(p.id, "uBaseColor");
    p.baseMap = glGetUniformLocation(p.id, "uBaseMap");
    p.cutoff = glGetUniformLocation(p.id, "uCutoff");
    return p;
}

SkyProgram LinkSky(const std::string& header) {
    SkyProgram p;
    p.id = Compile(header, kSkyVertex, kSkyFragment);
    p.inverseViewProjection = glGetUniformLocation(p.id, "uInverseViewProjection");
    p.top = glGetUniformLocation(p.id, "uTop");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    p.bottom = glGetUniformLocation(p.id, "uBottom");
    return p;
}

// A pass that draws nothing and clears at most depth changes no pixel, unless
// a later pass into the same target keeps that depth (clears nothing). The
// scan camera is such a pass in most frames, and a depth clear costs a
// full-screen write.
bool Invisible(const std::vector<CameraPass>& passes, std::size_t i) {
    const CameraPass& pass = passes[i];
    if (!pass.opaque.empty() || !pass.transparent.empty()) return false;
    if (pass.clear != CameraClearFlags::Depth && pass.clear != CameraClearFlags::Nothing) return false;
    if (pass.target && pass.target->readback) return false;
    for (std::size_t j = i + 1; j < passes.size(); ++j) {
        if (passes[j].target != pass.target) continue;
        if (passes[j].clear == CameraClearFlags::Nothing) return false;
        break;  // that pass clears depth again
    }
    return true;
}

// True when a pass draws with a material that samples a render texture:
// its picture depends on a GPU image the keys cannot see into.
bool SamplesRenderTexture(const CameraPass& pass) {
    for (const auto* items : {&pass.opaque, &pass.transparent})
        for (const DrawItem& item : *items)
            if (item.material && item.material->state().baseMap && item.material->state().baseMap->renderTexture())
                return true;
    return false;
}

// The first batch of the last quad in the list that paints the whole screen
// opaque: untextured (white), unclipped, alpha 1 at every corner, a rectangle
// holding the target. With straight-alpha blending it leaves nothing of what
// was under it, so what was drawn before it need not be. The list's size
// when there is none.
std::size_t CoveringBatch(const UiDrawList& list, int width, int height) {
    for (std::size_t b = list.batches.size(); b-- > 0;) {
        const UiDrawList::Batch& batch = list.batches[b];
        if (batch.texture || batch.clipped) continue;
        // Rectangles are emitted as two triangles over four new vertices.
        for (std::uint32_t i = batch.firstIndex; i + 6 <= batch.firstIndex + batch.indexCount; i += 6) {
            float x0, y0, x1, y1;
            if (UiDrawPlan::OpaqueRectangle(list, i, x0, y0, x1, y1) && x0 <= 0 && y0 <= 0 &&
                x1 >= static_cast<float>(width) && y1 >= static_cast<float>(height))
                return b;
        }
    }
    return list.batches.size();
}

}  // namespace

struct GlRenderBackend::State {
    bool gles = false;
    SurfaceProgram surfaces[8];  // by variant: 1 alpha test, 2 premultiplied alpha, 4 textured
    SkyProgram sky;
    SurfaceProgram* bound = nullptr;  // null: another program (or none known) is in use
    GlState gl;
    GpuTextureCache textures;  // shared with the UI
    GLuint skyVao = 0, skyVbo = 0;  // the sky polygon's corners, rewritten per pass
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    GlFramebuffer offscreen;  // the screen when drawing off screen
    int offscreenWidth = 0, offscreenHeight = 0;
    int screenWidth = 0, screenHeight = 0;  // of the last packet
    const FramePacket* frame = nullptr;  // during Render only
    long frameCount = 0;
    long passSerial = 0;  // counts every pass drawn
    int drawsSinceFlush = 0;
    // Opaque draws sharing material state go out as one call (llvmpipe's
    // per-draw cost is most of the frame otherwise).
    bool batching = true;
    DrawBatcher batcher{GlRenderTunables::kMaxBatchVertices};
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    int drawCalls = 0, lastFrameDrawCalls = 0;
    std::unique_ptr<UiRendererGl> ui;
    // What the screen and each render texture last drew, and the serial of
    // each render texture's image (bumped when its passes draw).
    bool reuse = true;
    bool reusedLastFrame = false;
    FrameKey screenKey;
    FrameKey sceneKey;  // the screen's passes alone
    bool sceneCached = false;  // sceneCopy holds the picture of sceneKey
    GlFramebuffer sceneCopy;
    std::unordered_map<const RenderTexture*, FrameKey> targetKeys;
    // Work left out without changing a pixel: opaque render textures keep
    // alpha 1, screen passes skip what opaque UI will cover.
    bool shortcuts = true;
    // Render textures' images opaque everywhere: their cameras cleared the
    // whole target to an opaque colour and their draws keep its alpha.
    std::unordered_set<const Texture2D*> opaqueImages;
    bool lockAlpha = false;  // during such a target's passes
    bool occludeScreen = false;  // during the screen's passes: the UI's occluders go into depth
    std::unordered_map<const Texture2D*, std::uint64_t> targetSerials;

    static std::uint64_t SerialOf(const void* self, const Texture2D* texture) {
        const auto& serials = static_cast<const State*>(self)->targetSerials;
        auto it = serials.find(texture);
        return it == serials.end() ? 0 : it->second;
    }
    void StartKey(FrameKey& key, const FramePacket& packet) const {
        key.Clear();
        key.SetSerials(&State::SerialOf, this);
        key.AddFrame(packet);
    }

    GLuint MeshBuffers(const Mesh& mesh, GLsizei& count) {
        GpuMesh& g = meshes[&mesh];
        g.lastUsed = frameCount;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            DescribeVertex();
        } else {
            glBindVertexArray(g.vao);
        }
        if (g.version != mesh.version()) {
            g.version = mesh.version();
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                         mesh.vertices().data(), GL_DYNAMIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                         mesh.indices().data(), GL_DYNAMIC_DRAW);
            g.count = static_cast<GLsizei>(mesh.indices().size());
        }
        count = g.count;
        return g.vao;
    }

    // Drops GPU copies of meshes not drawn for kIdleFrames frames (a freed
    // mesh is never drawn again; versions are unique, so a new mesh at its
    // address is uploaded anew either way).
    void CollectMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frameCount - it->second.lastUsed > GlRenderTunables::kIdleFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Uses the surface variant, GL state and uniforms of a packed material;
    // sets only what differs from the draw before.
    SurfaceProgram& Apply(const MaterialState& m, const glm::mat4& viewProjection) {
        const GLuint texture = textures.Sample(m.baseMap);
        const bool textured = texture != textures.white();
        SurfaceProgram& p = surfaces[m.variant | (textured ? 4 : 0)];
        if (bound != &p) {
            bound = &p;
            glUseProgram(p.id);
            if (p.framePass != passSerial) SetPassUniforms(p, viewProjection);
        }
        gl.Blend(m.blend, ToGl(m.srcBlend), ToGl(m.dstBlend));
        gl.DepthWrite(m.depthWrite);
        gl.Cull(m.cull);
        const int lit = m.lit ? 1 : 0;
        if (p.litSet != lit) {
            glUniform1i(p.lit, lit);
            p.litSet = lit;
        }
        if (!(p.cutoffSet == m.cutoff)) {
            glUniform1f(p.cutoff, m.cutoff);
            p.cutoffSet = m.cutoff;
        }
        if (textured) gl.Texture(texture);
        return p;
    }

    static void SetModel(const SurfaceProgram& surface, const glm::mat4& model, const glm::vec4& baseColor) {
        glUniformMatrix4fv(surface.model, 1, GL_FALSE, glm::value_ptr(model));
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix3fv(surface.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(surface.baseColor, 1, glm::value_ptr(baseColor));
    }

    void Draw(const DrawItem& item, const glm::mat4& viewProjection) {
        const MaterialState& m = item.material->state();
        SurfaceProgram& surface = Apply(m, viewProjection);
        SetModel(surface, item.localToWorld, m.baseColor);
        GLsizei count = 0;
        MeshBuffers(*item.mesh, count);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        Drawn(1);
    }

    // Merged vertices are in world space and already tinted.
    void DrawBatch(const DrawItem& first, const DrawBatcher::Step& step, const glm::mat4& viewProjection) {
        SurfaceProgram& surface = Apply(first.material->state(), viewProjection);
        SetModel(surface, glm::mat4(1.0f), glm::vec4(1.0f));
        glBindVertexArray(batchVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(step.firstIndex) * sizeof(std::uint32_t)));
        Drawn(step.members);
    }

    void Drawn(int items) {
        ++drawCalls;
        drawsSinceFlush += items;
        if (drawsSinceFlush >= GlRenderTunables::kDrawsPerFlush) {
            glFlush();
            drawsSinceFlush = 0;
        }
    }

    void DrawOpaque(const std::vector<DrawItem>& items, const glm::mat4& viewProjection) {
        if (!batching) {
            for (const auto& item : items) Draw(item, viewProjection);
            return;
        }
        batcher.Plan(items);
        if (!batcher.vertices().empty()) UploadBatches();
        for (const auto& step : batcher.steps()) {
            if (step.batched)
                DrawBatch(items[step.item], step, viewProjection);
            else
                Draw(items[step.item], viewProjection);
        }
    }

    void UploadBatches() {
        if (!batchVao) {
            glGenVertexArrays(1, &batchVao);
            glGenBuffers(1, &batchVbo);
            glGenBuffers(1, &batchIbo);
            glBindVertexArray(batchVao);
            glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
            DescribeVertex();
        }
        glBindVertexArray(batchVao);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher.vertices().size() * sizeof(Vertex)),
                     batcher.vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher.indices().size() * sizeof(std::uint32_t)),
                     batcher.indices().data(), GL_STREAM_DRAW);
    }

    // The Vertex layout for the bound VAO and array buffer.
    static void DescribeVertex() {
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    }

    // The land's colour as the surface shader would light a floor facing up.
    glm::vec3 LandLit() const {
        const RenderSettings& rs = frame->settings;
        return glm::clamp(rs.landColor * (rs.ambientSky + std::max(frame->toLight.y, 0.0f) * frame->lightColor), 0.0f, 1.0f);
    }
    bool LandShown(const CameraPass& pass) const {
        const RenderSettings& rs = frame->settings;
        return rs.land && pass.position.y > rs.landHeight;
    }

    // Fills what the opaque world left uncovered in `polygon` (normalised
    // device coordinates, convex); leaves depth untouched.
    void DrawSky(const glm::mat4& inverseViewProjection, const std::vector<glm::vec2>& polygon) {
        const RenderSettings& rs = frame->settings;
        glUseProgram(sky.id);
        bound = nullptr;
        glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
        glUniform3fv(sky.top, 1, glm::value_ptr(rs.skyTop));
        glUniform3fv(sky.horizon, 1, glm::value_ptr(rs.skyHorizon));
        glUniform3fv(sky.bottom, 1, glm::value_ptr(rs.skyBottom));
        gl.Blend(false, GL_ONE, GL_ZERO);
        gl.Cull(false);
        gl.DepthWrite(false);
        glBindVertexArray(skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(polygon.size() * sizeof(glm::vec2)), polygon.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
    }

    // The uniforms every draw of a pass shares, set once per pass per variant.
    void SetPassUniforms(SurfaceProgram& surface, const glm::mat4& viewProjection) {
        const RenderSettings& rs = frame->settings;
        glUniformMatrix4fv(surface.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(surface.lightDirection, 1, glm::value_ptr(frame->toLight));
        glUniform3fv(surface.lightColor, 1, glm::value_ptr(frame->lightColor));
        glUniform3fv(surface.ambientSky, 1, glm::value_ptr(rs.ambientSky));
        glUniform3fv(surface.ambientGround, 1, glm::value_ptr(rs.ambientGround));
        glUniform1i(surface.baseMap, 0);
        surface.framePass = passSerial;
    }

    // Copies the screen's colour into sceneCopy (store) or back (restore),
    // pixel for pixel.
    void CopyScene(bool store) {
        const int w = ScreenWidth(), h = ScreenHeight();
        const GLuint screen = ScreenFbo();
        if (store) sceneCopy.Make(w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, store ? screen : sceneCopy.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, store ? sceneCopy.fbo : screen);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }

    GLuint ScreenFbo() {
        if (offscreenWidth > 0) {
            offscreen.Make(offscreenWidth, offscreenHeight);
            return offscreen.fbo;
        }
        return 0;
    }
    int ScreenWidth() const { return offscreenWidth > 0 ? offscreenWidth : screenWidth; }
    int ScreenHeight() const { return offscreenWidth > 0 ? offscreenHeight : screenHeight; }

    void RenderPass(const CameraPass& pass) {
        ++passSerial;
        const GLuint fbo = pass.target ? textures.Framebuffer(*pass.target) : ScreenFbo();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        // A scissored clear is a slow path on some drivers: only when the viewport is part of the target.
        const int targetW = pass.target ? pass.target->width() : ScreenWidth();
        const int targetH = pass.target ? pass.target->height() : ScreenHeight();
        const bool partial = pass.x > 0 || pass.y > 0 || pass.width < targetW || pass.height < targetH;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(pass.x, pass.y, pass.width, pass.height);
        }
        // Our targets have depth alone; a window whose buffer holds stencil
        // too has it cleared with depth (depth alone is a slow masked loop
        // on the software rasteriser).
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        // With land to the horizon, the land's colour is cleared and the sky
        // drawn only above the horizon: a camera looking down draws no sky.
        glm::mat4 inverseViewProjection(1.0f);
        std::vector<glm::vec2> skyPolygon;
        switch (pass.clear) {
            case CameraClearFlags::Skybox:
                inverseViewProjection = glm::inverse(pass.projection * pass.view);
                if (LandShown(pass)) {
                    const glm::vec3 land = LandLit();
                    glClearColor(land.r, land.g, land.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                    skyPolygon = SkyAboveHorizon(inverseViewProjection);
                } else {  // the world and then the sky cover every pixel
                    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                    skyPolygon = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                }
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        glDisable(GL_SCISSOR_TEST);
        if (lockAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        if (occludeScreen && !pass.target) {
            ui->DrawOccluders(ScreenWidth(), ScreenHeight());
            glViewport(pass.x, pass.y, pass.width, pass.height);
        }
        // The UI and other passes' clears changed GL state behind our back.
        gl.Forget();
        gl.depthWrite = 1;
        bound = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const glm::mat4 vp = pass.projection * pass.view;
        DrawOpaque(pass.opaque, vp);
        // After the opaque world, at the far plane: the depth test keeps the sky behind it.
        if (!skyPolygon.empty()) DrawSky(inverseViewProjection, skyPolygon);
        for (const auto& item : pass.transparent) Draw(item, vp);
        if (lockAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.DepthWrite(true);
        gl.Blend(false, GL_ONE, GL_ZERO);
        if (pass.target && pass.target->readback) {
            auto& tex = *pass.target->texture();
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, tex.width(), tex.height(), GL_RGBA, GL_UNSIGNED_BYTE, tex.MutableData().data());
        }
    }
};

GlRenderBackend::GlRenderBackend(bool gles) : s_(std::make_unique<State>()) {
    s_->gles = gles;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Debug::Log("[Render] {} on {}", gles ? "OpenGL ES 3.0" : "OpenGL 3.3", renderer ? renderer : "an unnamed renderer");
    std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    for (int v = 0; v < 8; ++v) {
        std::string defines = std::string(v & 1 ? "#define ALPHA_TEST 1\n" : "") + (v & 2 ? "#define PREMULTIPLY 1\n" : "") +
                              (v & 4 ? "#define TEXTURED 1\n" : "");
        s_->surfaces[v] = LinkSurface(header + defines);
    }
    s_->sky = LinkSky(header);
    s_->ui = std::make_unique<UiRendererGl>(gles, &s_->textures);
    glGenVertexArrays(1, &s_->skyVao);
    glGenBuffers(1, &s_->skyVbo);
    glBindVertexArray(s_->skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, s_->skyVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    // The engine's frame is left-handed, so front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

GlRenderBackend::~GlRenderBackend() {
    s_->ui.reset();
    for (auto& [mesh, g] : s_->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    s_->offscreen.Free();
    s_->sceneCopy.Free();
    if (s_->batchVao) {
        glDeleteVertexArrays(1, &s_->batchVao);
        glDeleteBuffers(1, &s_->batchVbo);
        glDeleteBuffers(1, &s_->batchIbo);
    }
    glDeleteVertexArrays(1, &s_->skyVao);
    glDeleteBuffers(1, &s_->skyVbo);
    for (auto& p : s_->surfaces) glDeleteProgram(p.id);
    glDeleteProgram(s_->sky.id);
}

const char* GlRenderBackend::name() const { return s_->gles ? "OpenGL ES 3.0" : "OpenGL 3.3"; }
bool GlRenderBackend::gles() const { return s_->gles; }
void GlRenderBackend::Finish() const { glFinish(); }

void GlRenderBackend::SetOffscreenSize(int width, int height) {
    if (width != s_->offscreenWidth || height != s_->offscreenHeight) Invalidate();
    s_->offscreenWidth = width;
    s_->offscreenHeight = height;
    if (width <= 0) s_->offscreen.Free();
}

void GlRenderBackend::SetShortcuts(bool on) {
    if (on != s_->shortcuts) Invalidate();
    s_->shortcuts = on;
    s_->ui->SetShortcuts(on);
    if (!on) s_->opaqueImages.clear();
}

void GlRenderBackend::SetBatching(bool on) {
    if (on != s_->batching) Invalidate();
    s_->batching = on;
}
int GlRenderBackend::lastFrameDrawCalls() const { return s_->lastFrameDrawCalls; }
const GpuTextureCache& GlRenderBackend::textureCache() const { return s_->textures; }

void GlRenderBackend::Render(const FramePacket& frame) {
    State& s = *s_;
    s.frame = &frame;
    ++s.frameCount;
    s.drawCalls = 0;
    s.screenWidth = frame.screenWidth;
    s.screenHeight = frame.screenHeight;
    const UiDrawList& ui = s.ui->BuildCanvases();

    // Render textures first, one target at a time: a target whose passes
    // would draw what it already holds keeps its image.
    std::unordered_map<const RenderTexture*, FrameKey> seen;
    for (std::size_t i = 0; i < frame.passes.size(); ++i) {
        const CameraPass& pass = frame.passes[i];
        if (!pass.target || seen.count(pass.target)) continue;
        FrameKey& key = seen[pass.target];
        s.StartKey(key, frame);
        bool samplesTargets = false;
        for (std::size_t j = i; j < frame.passes.size(); ++j) {
            if (frame.passes[j].target != pass.target) continue;
            key.AddPass(frame.passes[j]);
            samplesTargets |= SamplesRenderTexture(frame.passes[j]);
        }
        auto last = s.targetKeys.find(pass.target);
        // A target read back to the CPU, or drawing from another target, is always drawn.
        const bool repeat = s.reuse && !pass.target->readback && !samplesTargets && last != s.targetKeys.end() &&
                            last->second == key;
        if (repeat) {
            s.textures.Framebuffer(*pass.target);  // keeps its GPU image alive
            continue;
        }
        // The first pass clearing the whole target to an opaque colour, and
        // alpha written by nothing after that clear: an opaque image.
        const bool whole = pass.x <= 0 && pass.y <= 0 && pass.width >= pass.target->width() && pass.height >= pass.target->height();
        bool opaque = s.shortcuts && whole && pass.clear == CameraClearFlags::SolidColor && pass.clearColor.a >= 1.0f;
        for (std::size_t j = i + 1; j < frame.passes.size(); ++j)
            if (frame.passes[j].target == pass.target && frame.passes[j].clear == CameraClearFlags::SolidColor)
                opaque &= frame.passes[j].clearColor.a >= 1.0f;
        const Texture2D* image = pass.target->texture().get();
        s.lockAlpha = opaque;  // each pass's clear writes alpha, its draws do not
        for (std::size_t j = i; j < frame.passes.size(); ++j)
            if (frame.passes[j].target == pass.target && !Invisible(frame.passes, j)) s.RenderPass(frame.passes[j]);
        s.lockAlpha = false;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (opaque)
            s.opaqueImages.insert(image);
        else
            s.opaqueImages.erase(image);
        ++s.targetSerials[image];
    }
    // Targets not drawn this frame lose their keys: a camera switched on again draws afresh.
    for (auto it = s.targetKeys.begin(); it != s.targetKeys.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        s.opaqueImages.erase(it->first->texture().get());
        it = s.targetKeys.erase(it);
    }
    for (auto& [target, key] : seen) s.targetKeys[target] = std::move(key);

    // The screen: its passes and the UI over them, drawn again only when they
    // changed; off screen, the 3D under a changing UI is copied back from the
    // last picture of it while it stays the same.
    FrameKey sceneKey;
    s.StartKey(sceneKey, frame);
    sceneKey.AddWord(static_cast<std::uint64_t>(s.offscreenWidth) << 32 | static_cast<std::uint32_t>(s.offscreenHeight));
    bool screenDrawn = false;
    for (const CameraPass& pass : frame.passes)
        if (!pass.target) {
            sceneKey.AddPass(pass);
            screenDrawn = true;
        }
    FrameKey screenKey = sceneKey;
    screenKey.AddUi(ui);
    s.reusedLastFrame = s.reuse && screenKey == s.screenKey;
    if (!s.reusedLastFrame) {
        s.screenKey = std::move(screenKey);
        // An opaque full-screen layer of the UI hides every screen pass: none is drawn.
        const std::size_t firstBatch = CoveringBatch(ui, s.ScreenWidth(), s.ScreenHeight());
        const bool covered = firstBatch < ui.batches.size();
        // Smaller opaque parts of the UI hide what the screen passes would draw under them.
        const UiDrawPlan& plan = s.ui->Prepare(ui, s.ScreenWidth(), s.ScreenHeight(), covered ? firstBatch : 0, &s.opaqueImages);
        s.occludeScreen = s.shortcuts && !covered && !plan.occluders().empty();
        if (s.occludeScreen)
            for (const UiDrawPlan::Occluder& o : plan.occluders()) {
                const float box[4] = {o.x0, o.y0, o.x1, o.y1};
                for (float f : box) sceneKey.AddWord(std::bit_cast<std::uint32_t>(f));
            }
        // Only off screen: there the copy is a plain memory copy, while the
        // window's buffer has another pixel layout and a copy into it is a
        // full-screen draw of its own (measured no cheaper than the 3D).
        const bool sameScene = s.reuse && !covered && s.offscreenWidth > 0 && sceneKey == s.sceneKey;
        if (covered) {
            s.sceneCached = false;
        } else if (sameScene && s.sceneCached) {
            s.CopyScene(false);
        } else {
            for (std::size_t i = 0; i < frame.passes.size(); ++i) {
                const CameraPass& pass = frame.passes[i];
                if (pass.target || Invisible(frame.passes, i)) continue;
                s.RenderPass(pass);
            }
            if (!screenDrawn) {  // no screen camera: show a plain background rather than stale pixels
                glBindFramebuffer(GL_FRAMEBUFFER, s.ScreenFbo());
                glDepthMask(GL_TRUE);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            // The second frame alike is kept, for the frames after it (a 3D
            // that changes every frame costs no copy).
            s.sceneCached = sameScene && !ui.batches.empty();
            if (s.sceneCached) s.CopyScene(true);
        }
        s.occludeScreen = false;
        s.sceneKey = covered ? FrameKey{} : std::move(sceneKey);
        // The UI over the finished 3D picture.
        s.ui->DrawPrepared(s.ScreenFbo(), s.ScreenWidth(), s.ScreenHeight());
    }
    s.lastFrameDrawCalls = s.drawCalls;
    if (s.frameCount % GlRenderTunables::kCollectEvery == 0) s.CollectMeshes();
    s.textures.EndFrame();
    glBindVertexArray(0);
    s.frame = nullptr;
}

bool GlRenderBackend::lastFrameReused() const { return s_->reusedLastFrame; }

void GlRenderBackend::Invalidate() {
    s_->opaqueImages.clear();
    s_->screenKey.Clear();
    s_->sceneKey.Clear();
    s_->sceneCached = false;
    s_->targetKeys.clear();
}

void GlRenderBackend::SetReuse(bool on) {
    s_->reuse = on;
    if (!on) Invalidate();
}

std::vector<std::uint8_t> GlRenderBackend::ReadScreen(int& width, int& height) const {
    width = s_->ScreenWidth();
    height = s_->ScreenHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, s_->offscreenWidth > 0 ? s_->offscreen.fbo : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace engine
