#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render_gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 90;
constexpr int kPreviewLayer = 12;

// A still scene (floor, box, light, a UI panel) and a render texture's camera
// looking at a ball the main camera does not see, its picture shown on a
// quad in the world. Pictures of the backend keeping unchanged frames are
// compared with the same frame drawn in full.
class FrameReuseGlTest : public testing_support::WorldTest, public testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        std::string why;
        if (!gl.Open(GetParam(), kWidth, kHeight, why)) GTEST_SKIP() << why;
        backend = gl.backend.get();
        system = std::make_unique<RenderSystem>(world.engine(), *backend);
        GameObject* camObj = world.NewObject("Main Camera");
        camObj->transform().SetPosition({0, 2.5f, -9});
        camObj->transform().LookAt({0, 1, 0});
        camera = camObj->AddComponent<Camera>();
        camera->cullingMask = ~(1u << kPreviewLayer);
        sun = world.NewObject("Sun")->AddComponent<Light>();
        sun->transform().SetEulerAngles({50, 30, 0});
        Solid("Floor", Mesh::Plane(), {0, 0, 0}, {3, 1, 3}, {0.6f, 0.6f, 0.6f, 1});
        box = Solid("Box", Mesh::Box(), {-1.5f, 0.5f, 0}, {1, 1, 1}, {0.2f, 0.4f, 0.9f, 1});

        preview = std::make_shared<RenderTexture>(32, 32);
        GameObject* eye = world.NewObject("Preview Camera");
        eye->transform().SetPosition({0, 100, -3});
        auto* previewCamera = eye->AddComponent<Camera>();
        previewCamera->cullingMask = 1u << kPreviewLayer;
        previewCamera->clearFlags = CameraClearFlags::SolidColor;
        previewCamera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        previewCamera->targetTexture = preview;
        ball = Solid("Ball", Mesh::Sphere(), {0, 100, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
        ball->gameObject()->SetLayer(kPreviewLayer);
        MeshRenderer* screen = Solid("Screen", Mesh::Box(), {1.5f, 1, 0}, {1.5f, 1.5f, 0.1f}, {1, 1, 1, 1});
        screen->material()->SetMainTexture(preview->texture());
        screen->material()->SetShading(Shading::Unlit);

        GameObject* root = world.NewObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* p = world.NewObject("Panel", &root->transform());
        auto* rt = p->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({30, 20});
        rt->SetAnchoredPosition({5, 5});
        panel = p->AddComponent<Image>();
        panel->SetColor({0.9f, 0.8f, 0.1f, 0.8f});
    }
    void TearDown() override {
        system.reset();
        world.engine().Shutdown();
        gl.Close();
        backend = nullptr;
    }

    MeshRenderer* Solid(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 colour) {
        GameObject* g = world.NewObject(name);
        g->transform().SetPosition(at);
        g->transform().SetLocalScale(scale);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        auto m = std::make_shared<Material>(name);
        m->SetColor(colour);
        r->SetSharedMaterial(m);
        return r;
    }
    std::vector<std::uint8_t> Frame() {
        world.Step();
        int w = 0, h = 0;
        return backend->ReadScreen(w, h);
    }
    // The same frame drawn in full, without anything kept.
    std::vector<std::uint8_t> FullFrame() {
        backend->SetReuse(false);
        auto px = Frame();
        backend->SetReuse(true);
        return px;
    }

    testing_support::OffscreenGl gl;
    GlRenderBackend* backend = nullptr;  // gl's
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    MeshRenderer* box = nullptr;
    MeshRenderer* ball = nullptr;
    Image* panel = nullptr;
    std::shared_ptr<RenderTexture> preview;
};

// A still frame is drawn once; each change below draws the next frame again,
// and the picture is the one a full draw makes.
TEST_P(FrameReuseGlTest, AStillFrameIsKeptAndEveryChangeDrawsAgain) {
    struct Case {
        const char* what;
        std::function<void(FrameReuseGlTest&)> change;
    };
    const Case cases[] = {
        {"a material colour", [](FrameReuseGlTest& t) { t.box->material()->SetColor({0.9f, 0.9f, 0.1f, 1}); }},
        {"an object moved", [](FrameReuseGlTest& t) { t.box->transform().SetPosition({-1, 0.5f, -1}); }},
        {"the camera turned", [](FrameReuseGlTest& t) { t.camera->transform().LookAt({0.3f, 1, 0}); }},
        {"the light turned", [](FrameReuseGlTest& t) { t.sun->transform().SetEulerAngles({30, 60, 0}); }},
        {"the sky's colours", [](FrameReuseGlTest& t) { RenderSettings::Current().skyTop = {0.9f, 0.2f, 0.2f}; }},
        {"a mesh swapped", [](FrameReuseGlTest& t) { t.box->SetMesh(Mesh::Sphere()); }},
        {"a UI colour", [](FrameReuseGlTest& t) { t.panel->SetColor({0.1f, 0.9f, 0.9f, 1}); }},
        {"a texture's pixels", [](FrameReuseGlTest& t) {
             auto tex = std::make_shared<Texture2D>(2, 2, "Paint");
             tex->Fill({1, 1, 1, 1});
             t.box->material()->SetMainTexture(tex);
             t.Frame();
             tex->SetPixel(0, 0, {0, 0, 0, 1});
         }},
        {"only the render texture's ball moved", [](FrameReuseGlTest& t) { t.ball->transform().SetPosition({0.6f, 100, 0}); }},
        {"an object hidden", [](FrameReuseGlTest& t) { t.box->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();
        const auto kept = Frame();
        EXPECT_TRUE(backend->lastFrameReused());
        EXPECT_EQ(backend->lastFrameDrawCalls(), 0);
        c.change(*this);
        const auto drawn = Frame();
        EXPECT_FALSE(backend->lastFrameReused());
        EXPECT_NE(drawn, kept) << "the change shows";
        EXPECT_EQ(drawn, FullFrame()) << "the picture of a full draw";
    }
}

// A render texture whose camera sees the same as before keeps its image
// while the screen is drawn again; invalidating draws everything.
TEST_P(FrameReuseGlTest, ARenderTextureSeeingTheSameKeepsItsImage) {
    Frame();
    Frame();
    box->transform().SetPosition({-1, 0.5f, -1});  // only the screen changes
    const auto moved = Frame();
    EXPECT_FALSE(backend->lastFrameReused());
    const int screenOnly = backend->lastFrameDrawCalls();
    backend->Invalidate();
    const auto again = Frame();
    EXPECT_EQ(again, moved);
    EXPECT_GT(backend->lastFrameDrawCalls(), screenOnly) << "the ball drawn into its texture as well";
}

// A UI that changes every frame over a still 3D: the 3D is drawn twice (the
// second time kept), then copied back; the pictures are those of full draws,
// and a change of the 3D draws it again.
TEST_P(FrameReuseGlTest, AChangingUiOverAStill3DCopiesThe3DBack) {
    struct Step {
        bool move3D;
        bool drawsThe3D;
    };
    const Step steps[] = {{false, true}, {false, true}, {false, false}, {false, false}, {true, true}, {false, true}, {false, false}};
    // Played with the copies, then again drawn in full, frame by frame alike.
    std::vector<std::vector<std::uint8_t>> kept, full;
    for (bool reuse : {true, false}) {
        backend->SetReuse(reuse);
        box->transform().SetPosition({-1.5f, 0.5f, 0});
        float x = 5;
        for (const Step& step : steps) {
            SCOPED_TRACE(x);
            x += 3;
            panel->rectTransform()->SetAnchoredPosition({x, 5});
            if (step.move3D) box->transform().SetPosition({-1, 0.5f, x / 10});
            (reuse ? kept : full).push_back(Frame());
            EXPECT_FALSE(backend->lastFrameReused());
            if (reuse) EXPECT_EQ(backend->lastFrameDrawCalls() > 0, step.drawsThe3D);
        }
    }
    EXPECT_EQ(kept, full);
}

// A UI layer that paints the whole screen opaque hides the 3D: it is not
// drawn, and the picture is the layer's colour; any transparency draws it.
TEST_P(FrameReuseGlTest, AnOpaqueFullScreenLayerLeavesThe3DUndrawn) {
    GameObject* root = Canvas::ActiveRootCanvases().front()->gameObject();
    GameObject* cover = world.NewObject("Cover", &root->transform());
    auto* rt = cover->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* image = cover->AddComponent<Image>();
    image->SetColor({0.2f, 0.3f, 0.4f, 1});
    auto* group = root->AddComponent<CanvasGroup>();
    Frame();  // the render texture's image drawn once
    struct Case {
        float alpha;
        bool drawsThe3D;
    };
    for (const Case c : {Case{1.0f, false}, Case{0.99f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.alpha);
        group->alpha = c.alpha;
        const auto px = Frame();
        EXPECT_EQ(backend->lastFrameDrawCalls() > 0, c.drawsThe3D);
        if (!c.drawsThe3D) {
            const testing_support::Picture picture{kWidth, kHeight, px};
            EXPECT_EQ(picture.At(80, 45).r, 51);
            EXPECT_EQ(px, FullFrame());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FrameReuseGlTest, testing::Values(false, true), testing_support::BackendName);

}  // namespace
