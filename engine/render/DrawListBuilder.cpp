/*
 * Turns the scene's enabled cameras, main light and renderers into one sorted CameraPass per
 * camera. BuildFrame orders the cameras and sets each pass's viewport, matrices and position; Fill
 * then reads those to cull, prepare meshes and sort, so it must run last.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Planes of the view volume as (normal, d) with the inside where dot(n, p) + d >= 0.
struct Frustum {
    glm::vec4 planes[6];
    // glm stores columns, so r0 to r3 collect the rows. A point is inside when -w <= x <= w, and
    // the left half of that is r3 + r0 >= 0. The same holds for y and z, as clip z also runs from
    // -1.
    explicit Frustum(const glm::mat4& vp) {
        glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
        glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
        glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
        glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // With unit normals the plane test gives metres, which can be compared with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // A centre 2 m outside a plane is kept with radius 3 and dropped with radius 1. Near a corner
    // a sphere may pass without touching the volume, which costs a draw but loses nothing visible.
    bool Touches(const glm::vec3& c, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
        return true;
    }
};

void Fill(CameraPass& pass) {
    Frustum frustum(pass.projection * pass.view);
    RenderView view{pass.position, pass.camera->transform().rotation()};
    glm::vec3 forward = pass.camera->transform().forward();
    for (Renderer* r : RenderScene::renderers()) {
        // The mask has 32 bits, so a layer must be 0 to 31.
        if (!((pass.camera->cullingMask >> r->layer()) & 1u)) continue;
        glm::vec3 centre;
        float radius;
        bool bounded = r->GetBoundingSphere(centre, radius);
        // A renderer without bounds is not culled.
        if (bounded && !frustum.Touches(centre, radius)) continue;
        glm::mat4 model;
        // Prepared after culling, so hidden renderers cost nothing here. The view is passed in
        // because a mesh may depend on where the camera is.
        const Mesh* mesh = r->PrepareMesh(view, model);
        if (!mesh) continue;
        // Without a sphere the model's origin stands in for the centre when sorting.
        if (!bounded) centre = glm::vec3(model[3]);
        // Distance along the view axis, so items side by side sort as the eye sees them.
        float distance = glm::dot(centre - pass.position, forward);
        for (const auto& m : r->sharedMaterials()) {
            // Each filled material slot adds an item with the same mesh; empty slots are skipped.
            if (!m) continue;
            const MaterialState& state = m->state();
            (state.transparentQueue ? pass.transparent : pass.opaque)
                .push_back(DrawItem{mesh, m.get(), r, model, state.queue, distance});
        }
    }
    // Near items go first so the depth test can reject what they hide. Being stable, the sort
    // keeps ties in scene order from frame to frame.
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    // Blending needs what lies behind to be drawn first. sortingOrder decides only between equal
    // distances, the lower one first.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
}
}  // namespace

void DrawListBuilder::BuildFrame(FramePacket& frame) {
    std::vector<const Camera*> cams;
    for (const Camera* c : RenderScene::cameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Texture cameras come first so that screen cameras can show their pictures in the same frame.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    frame.screenWidth = RenderScene::screenWidth();
    frame.screenHeight = RenderScene::screenHeight();
    frame.settings = RenderSettings::Current();
    if (const Light* l = Light::main()) {
        frame.toLight = -l->transform().forward();
        frame.lightColor = l->color * l->intensity;
    } else {
        // Without a light the direction is still a unit vector, and the black colour removes its
        // effect.
        frame.toLight = {0.0f, 1.0f, 0.0f};
        frame.lightColor = glm::vec3(0.0f);
    }
    // Passes are reused in place so their item lists keep their storage.
    frame.passes.resize(cams.size());
    for (std::size_t i = 0; i < cams.size(); ++i) {
        const Camera* c = cams[i];
        CameraPass& pass = frame.passes[i];
        pass.camera = c;
        pass.target = c->targetTexture.get();
        // The viewport is a share of the pass's own target: x 0.5 on a 1280-pixel target starts at
        // 640.
        int fullW = pass.target ? pass.target->width() : frame.screenWidth;
        int fullH = pass.target ? pass.target->height() : frame.screenHeight;
        pass.x = static_cast<int>(c->rect.x * static_cast<float>(fullW));
        pass.y = static_cast<int>(c->rect.y * static_cast<float>(fullH));
        pass.width = c->pixelWidth();
        pass.height = c->pixelHeight();
        pass.clear = c->clearFlags;
        pass.clearColor = c->backgroundColor;
        pass.view = c->worldToCameraMatrix();
        pass.projection = c->projectionMatrix();
        pass.position = c->transform().position();
        pass.opaque.clear();
        pass.transparent.clear();
        Fill(pass);
    }
}

std::vector<CameraPass> DrawListBuilder::Build() {
    FramePacket frame;
    BuildFrame(frame);
    // The move is needed because a member is returned, which would otherwise be copied.
    return std::move(frame.passes);
}

}  // namespace engine
