#include "engine/render_gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkyRegion.h"
#include "engine/render/Texture2D.h"
#include "engine/render_gl/DrawBatcher.h"
#include "engine/render_gl/GlShader.h"
#include "engine/render_gl/UiRendererGl.h"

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

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name);
        locations.emplace(name, loc);
        return loc;
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei count = 0;
    long lastUsed = 0;
};

struct GpuTexture {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
    std::uint64_t version = 0;
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

Program Link(const std::string& header, const char* vs, const char* fs) {
    Program p;
    p.id = GlShader::Link(header + vs, header + fs);
    return p;
}

void MakeTarget(Target& t, int width, int height) {
    if (t.fbo && t.width == width && t.height == height) return;
    if (t.fbo) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("[Render] off-screen target {}x{} is incomplete", width, height);
}

void FreeTarget(Target& t) {
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

}  // namespace

struct GlRenderBackend::State {
    bool gles = false;
    Program surfaces[8], sky;  // by variant: 1 alpha test, 2 premultiplied alpha, 4 textured
    Program* bound = nullptr;
    GLuint white = 0;
    GLuint skyVao = 0, skyVbo = 0;  // the sky polygon's corners, rewritten per pass
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, Target> targets;
    Target offscreen;
    int offscreenWidth = 0, offscreenHeight = 0;
    long frame = 0;
    static constexpr int kDrawsPerFlush = 40;  // measured on the largest level; 24 to 80 all help
    int drawsSinceFlush = 0;
    // Opaque draws sharing material state go out as one call (llvmpipe's
    // per-draw cost is most of the frame otherwise).
    bool batching = true;
    DrawBatcher batcher;
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    int drawCalls = 0, lastFrameDrawCalls = 0;
    std::unique_ptr<UiRendererGl> ui;

    GLuint MeshBuffers(const Mesh& mesh, GLsizei& count) {
        GpuMesh& g = meshes[&mesh];
        g.lastUsed = frame;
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

    GLuint TextureId(const std::shared_ptr<Texture2D>& tex) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return white;
        if (const RenderTexture* rt = RenderTexture::FromTexture(tex.get())) {
            auto it = targets.find(rt);
            return it != targets.end() ? it->second.color : white;
        }
        GpuTexture& g = textures[tex.get()];
        if (g.source.lock() != tex) {  // a new texture at a freed one's address
            g.source = tex;
            g.version = 0;
        }
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.version != tex->version()) {
            g.version = tex->version();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->data().data());
            GLint filter = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            GLint wrap = tex->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
        return g.id;
    }

    // Drops GPU copies of meshes not drawn for a while and of freed textures.
    void Collect() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > 120) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Binds the surface variant a material needs; the per-frame uniforms are set on first use.
    Program& Use(const Material& m, bool textured, const glm::mat4& viewProjection) {
        Program& p = surfaces[(m.IsKeywordEnabled("_ALPHATEST_ON") ? 1 : 0) | (m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? 2 : 0) |
                              (textured ? 4 : 0)];
        if (bound != &p) {
            bound = &p;
            glUseProgram(p.id);
            SetFrameUniforms(p, viewProjection);
        }
        return p;
    }

    // Binds the program and sets the state and uniforms of the item's material.
    Program& SetMaterial(const Material& m, const glm::mat4& viewProjection) {
        GLuint texture = TextureId(m.mainTexture());
        Program& surface = Use(m, texture != white, viewProjection);
        if (m.blends()) {
            glEnable(GL_BLEND);
            glBlendFunc(ToGl(m.GetBlendFactor("_SrcBlend")), ToGl(m.GetBlendFactor("_DstBlend")));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(m.GetFloat("_ZWrite") >= 0.5f ? GL_TRUE : GL_FALSE);
        if (m.GetInt("_Cull") == 0)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);

        glUniform1i(surface["uLit"], m.shading() == Shading::Lit ? 1 : 0);
        glUniform1f(surface["uCutoff"], m.GetFloat("_Cutoff"));
        if (texture != white) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        return surface;
    }

    void SetModel(Program& surface, const glm::mat4& model, const glm::vec4& baseColor) {
        glUniformMatrix4fv(surface["uModel"], 1, GL_FALSE, glm::value_ptr(model));
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix3fv(surface["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(surface["uBaseColor"], 1, glm::value_ptr(baseColor));
    }

    void Draw(const DrawItem& item, const glm::mat4& viewProjection) {
        Program& surface = SetMaterial(*item.material, viewProjection);
        SetModel(surface, item.localToWorld, item.material->color());
        GLsizei count = 0;
        MeshBuffers(*item.mesh, count);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        Drawn(1);
    }

    // Merged vertices are in world space and already tinted.
    void DrawBatch(const DrawItem& first, const DrawBatcher::Step& step, const glm::mat4& viewProjection) {
        Program& surface = SetMaterial(*first.material, viewProjection);
        SetModel(surface, glm::mat4(1.0f), glm::vec4(1.0f));
        glBindVertexArray(batchVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(step.firstIndex) * sizeof(std::uint32_t)));
        Drawn(step.members);
    }

    // llvmpipe starts rasterising only what has been flushed: handing it the
    // frame in parts lets its threads shade while later draws are set up.
    void Drawn(int items) {
        ++drawCalls;
        drawsSinceFlush += items;
        if (drawsSinceFlush >= kDrawsPerFlush) {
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
    static glm::vec3 LandLit() {
        const RenderSettings& rs = RenderSettings::Current();
        return glm::clamp(rs.landColor * (rs.ambientSky + std::max(ToLight().y, 0.0f) * LightColor()), 0.0f, 1.0f);
    }
    static bool LandShown(const CameraPass& pass) {
        const RenderSettings& rs = RenderSettings::Current();
        return rs.land && pass.position.y > rs.landHeight;
    }

    // Fills what the opaque world left uncovered in `polygon` (normalised
    // device coordinates, convex); leaves depth untouched.
    void DrawSky(const glm::mat4& inverseViewProjection, const std::vector<glm::vec2>& polygon) {
        const RenderSettings& rs = RenderSettings::Current();
        glUseProgram(sky.id);
        glUniformMatrix4fv(sky["uInverseViewProjection"], 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
        glUniform3fv(sky["uTop"], 1, glm::value_ptr(rs.skyTop));
        glUniform3fv(sky["uHorizon"], 1, glm::value_ptr(rs.skyHorizon));
        glUniform3fv(sky["uBottom"], 1, glm::value_ptr(rs.skyBottom));
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(polygon.size() * sizeof(glm::vec2)), polygon.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
        bound = nullptr;
    }

    static glm::vec3 ToLight() {
        if (Light* l = Light::main()) return -l->transform().forward();
        return {0.0f, 1.0f, 0.0f};
    }
    static glm::vec3 LightColor() {
        if (Light* l = Light::main()) return l->color * l->intensity;
        return glm::vec3(0.0f);
    }

    void SetFrameUniforms(Program& surface, const glm::mat4& viewProjection) {
        glUniformMatrix4fv(surface["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        const RenderSettings& rs = RenderSettings::Current();
        const glm::vec3 toLight = ToLight(), color = LightColor();
        glUniform3fv(surface["uLightDirection"], 1, glm::value_ptr(toLight));
        glUniform3fv(surface["uLightColor"], 1, glm::value_ptr(color));
        glUniform3fv(surface["uAmbientSky"], 1, glm::value_ptr(rs.ambientSky));
        glUniform3fv(surface["uAmbientGround"], 1, glm::value_ptr(rs.ambientGround));
        glUniform1i(surface["uBaseMap"], 0);
    }

    GLuint ScreenFbo() {
        if (offscreenWidth > 0) {
            MakeTarget(offscreen, offscreenWidth, offscreenHeight);
            return offscreen.fbo;
        }
        return 0;
    }

    void RenderPass(const CameraPass& pass) {
        GLuint fbo = 0;
        if (pass.target) {
            Target& t = targets[pass.target];
            MakeTarget(t, pass.target->width(), pass.target->height());
            fbo = t.fbo;
        } else {
            fbo = ScreenFbo();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        // A scissored clear is a slow path on some drivers: only when the viewport is part of the target.
        int targetW = pass.target ? pass.target->width() : (offscreenWidth > 0 ? offscreenWidth : RenderScene::screenWidth());
        int targetH = pass.target ? pass.target->height() : (offscreenWidth > 0 ? offscreenHeight : RenderScene::screenHeight());
        bool partial = pass.x > 0 || pass.y > 0 || pass.width < targetW || pass.height < targetH;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(pass.x, pass.y, pass.width, pass.height);
        }
        // Stencil is cleared with depth: they share one buffer, and clearing
        // depth alone is a slow masked loop on the software rasteriser.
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
        bound = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glm::mat4 vp = pass.projection * pass.view;
        DrawOpaque(pass.opaque, vp);
        // After the opaque world, at the far plane: the depth test keeps the sky behind it.
        if (!skyPolygon.empty()) DrawSky(inverseViewProjection, skyPolygon);
        for (const auto& item : pass.transparent) Draw(item, vp);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (pass.target && pass.target->readback) {
            auto& tex = *pass.target->texture();
            glReadPixels(0, 0, tex.width(), tex.height(), GL_RGBA, GL_UNSIGNED_BYTE, tex.MutableData().data());
        }
    }
};

namespace {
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
}  // namespace

GlRenderBackend::GlRenderBackend(bool gles) : s_(std::make_unique<State>()) {
    s_->gles = gles;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Debug::Log("[Render] {} on {}", gles ? "OpenGL ES 3.0" : "OpenGL 3.3", renderer ? renderer : "an unnamed renderer");
    std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    for (int v = 0; v < 8; ++v) {
        std::string defines = std::string(v & 1 ? "#define ALPHA_TEST 1\n" : "") + (v & 2 ? "#define PREMULTIPLY 1\n" : "") +
                              (v & 4 ? "#define TEXTURED 1\n" : "");
        s_->surfaces[v] = Link(header + defines, kSurfaceVertex, kSurfaceFragment);
    }
    s_->sky = Link(header, kSkyVertex, kSkyFragment);
    s_->ui = std::make_unique<UiRendererGl>(gles);
    glGenVertexArrays(1, &s_->skyVao);
    glGenBuffers(1, &s_->skyVbo);
    glBindVertexArray(s_->skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, s_->skyVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glGenTextures(1, &s_->white);
    glBindTexture(GL_TEXTURE_2D, s_->white);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The engine's frame is left-handed, so front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

GlRenderBackend::~GlRenderBackend() {
    for (auto& [mesh, g] : s_->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [tex, g] : s_->textures) glDeleteTextures(1, &g.id);
    for (auto& [rt, t] : s_->targets) FreeTarget(t);
    FreeTarget(s_->offscreen);
    glDeleteTextures(1, &s_->white);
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
    s_->offscreenWidth = width;
    s_->offscreenHeight = height;
    if (width <= 0) FreeTarget(s_->offscreen);
}

void GlRenderBackend::SetBatching(bool on) { s_->batching = on; }
int GlRenderBackend::lastFrameDrawCalls() const { return s_->lastFrameDrawCalls; }

void GlRenderBackend::Render(const std::vector<CameraPass>& passes) {
    ++s_->frame;
    s_->drawCalls = 0;
    bool screenDrawn = false;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const CameraPass& pass = passes[i];
        screenDrawn |= pass.target == nullptr;
        if (Invisible(passes, i)) continue;
        s_->RenderPass(pass);
    }
    if (!screenDrawn) {  // no screen camera: show a plain background rather than stale pixels
        glBindFramebuffer(GL_FRAMEBUFFER, s_->ScreenFbo());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The UI over the finished 3D picture.
    const bool off = s_->offscreenWidth > 0;
    s_->ui->DrawCanvases(s_->ScreenFbo(), off ? s_->offscreenWidth : RenderScene::screenWidth(),
                         off ? s_->offscreenHeight : RenderScene::screenHeight());
    s_->lastFrameDrawCalls = s_->drawCalls;
    if (s_->frame % 60 == 0) s_->Collect();
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlRenderBackend::ReadScreen(int& width, int& height) const {
    width = s_->offscreenWidth > 0 ? s_->offscreenWidth : RenderScene::screenWidth();
    height = s_->offscreenWidth > 0 ? s_->offscreenHeight : RenderScene::screenHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, s_->offscreenWidth > 0 ? s_->offscreen.fbo : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace engine
