/*
 * Draws UI over a small 3D scene offscreen and checks the pixels and the number of texture
 * uploads. The fixture opens a context, puts a render system on its backend and builds a camera, a
 * floor and a root canvas; tests hang rectangles under that canvas, step the world and read the
 * screen. Two tests also drive a UI renderer or a texture cache of their own inside the fixture's
 * context, so they too need it open. The suite runs for both values of the bool parameter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "tests/support/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render_gl/GlRenderBackend.h"
#include "engine/render_gl/GlRenderTunables.h"
#include "engine/render_gl/GpuTextureCache.h"
#include "engine/render_gl/UiRendererGl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180;
// As bytes this is 26, 51, 102, the colour expected wherever neither the floor nor any UI is
// drawn.
const glm::vec4 kClear{0.1f, 0.2f, 0.4f, 1};

using testing_support::Rgb;

// An offscreen context, a camera clearing to a known colour over a lit floor,
// and one root canvas (1 canvas unit = 1 pixel) drawn by the GL backend.
class UiRendererGlTest : public testing_support::WorldTest, public testing::WithParamInterface<bool> {
protected:
    // Opens the context before the render system is built on its backend. If it can't open, the
    // skip returns at once, and TearDown runs with system still null.
    void SetUp() override {
        std::string why;
        if (!gl.Open(GetParam(), kWidth, kHeight, why)) GTEST_SKIP() << why;
        backend = gl.backend.get();
        system = std::make_unique<RenderSystem>(world.engine(), *backend);

        GameObject* camObj = world.NewObject("Main Camera");
        camObj->transform().SetPosition({0, 2.5f, -9});
        camObj->transform().LookAt({0, 1, 0});
        auto* camera = camObj->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kClear;
        world.NewObject("Sun")->AddComponent<Light>();
        GameObject* floor = world.NewObject("Floor");
        floor->transform().SetLocalScale({3, 1, 3});
        auto* r = floor->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Plane());
        r->SetSharedMaterial(std::make_shared<Material>("Floor"));

        // Rect hangs parentless rectangles under the first active root canvas, so this one has to
        // exist before a test adds any.
        GameObject* root = world.NewObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    // Runs SetUp backwards: the render system and the engine end while the context is still open,
    // and gl, which holds the backend, closes last.
    void TearDown() override {
        system.reset();
        world.engine().Shutdown();
        gl.Close();
        backend = nullptr;
    }

    // A rectangle by its bottom-left corner (from its parent's) and size, in pixels.
    RectTransform* Rect(const char* name, glm::vec2 at, glm::vec2 size, Transform* parent = nullptr) {
        GameObject* go = world.NewObject(name, parent ? parent : &Canvas::ActiveRootCanvases().front()->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors and the pivot sit at the bottom-left corner. The anchored position is then
        // the corner itself and the size delta the full size, so nothing stretches with the
        // parent.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // Has no sprite until the caller sets one, so by itself it shows the plain colour.
    Image* Panel(const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 colour, Transform* parent = nullptr) {
        auto* img = Rect(name, at, size, parent)->gameObject()->AddComponent<Image>();
        img->SetColor(colour);
        return img;
    }

    // One world step draws the scene and the UI, and the screen is read straight after it. A wrong
    // size is reported, but the pixels are still returned.
    std::vector<std::uint8_t> Frame() {
        world.Step();
        int w = 0, h = 0;
        auto px = backend->ReadScreen(w, h);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return px;
    }
    // Four bytes a pixel, rows from the bottom. Nothing is clamped, so x has to be within 0..319
    // and y within 0..179.
    static Rgb At(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::uint8_t* c = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {c[0], c[1], c[2]};
    }

    testing_support::OffscreenGl gl;
    GlRenderBackend* backend = nullptr;  // gl's
    std::unique_ptr<RenderSystem> system;
};

TEST_P(UiRendererGlTest, PanelsTextAndClipDrawOverTheScene) {
    Panel("Panel", {20, 20}, {100, 60}, {0.9f, 0.5f, 0.1f, 1});
    Panel("Glass", {130, 20}, {40, 40}, {1, 1, 1, 0.5f});
    // Covers x 20..60 and y 140..160. Its child starts at the same corner but is 200 wide, so
    // unclipped it would reach x = 220. The samples at x = 40 and x = 100 fall on either side of
    // the cut.
    RectTransform* mask = Rect("Mask", {20, 140}, {40, 20});
    mask->gameObject()->AddComponent<RectMask2D>();
    Panel("Wide", {0, 0}, {200, 20}, {0.9f, 0.1f, 0.1f, 1}, &mask->transform());
    RectTransform* label = Rect("Label", {180, 90}, {136, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("击败全部后获胜");
    text->SetFontSize(18);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    // Comes after the text, so the draw has to go back from the glyph texture to a plain colour;
    // any texture left in use would spoil the green.
    Panel("SolidAfterText", {250, 20}, {40, 40}, {0.2f, 0.9f, 0.3f, 1});

    auto px = Frame();
    PngFile::Write(std::string(TARNWICK_SMOKE_OUTPUT_DIR) + (GetParam() ? "/ui_gles.png" : "/ui_gl.png"), kWidth, kHeight,
                   px);

    const Rgb clear{26, 51, 102};
    // Taken 35 rows below the glass sample, as the pixel under the glass can't be read itself. The
    // floor's shade may change between the two, hence the wide tolerance of 24 for that case.
    const Rgb floorBehindGlass = At(px, 150, 5);  // below the glass panel: the floor, or the clear colour
    struct Case {
        const char* what;
        int x, y;
        Rgb expected;
        int tolerance;
    };
    // Colours times 255, rounded: 0.9 gives 230, 0.5 gives 128 and 0.1 gives 26. Half-transparent
    // white is the mean of 255 and what lies under it.
    const Case cases[] = {
        {"panel colour over the floor", 70, 50, {230, 128, 26}, 3},
        {"clipped child inside its mask", 40, 150, {230, 26, 26}, 3},
        {"clipped child cut at the mask's edge", 100, 150, clear, 3},
        {"solid panel drawn after a textured batch", 270, 40, {51, 230, 77}, 3},
        {"untouched corner", 2, 177, clear, 3},
        {"half-transparent white blends",
         150,
         40,
         {(255 + floorBehindGlass.r) / 2, (255 + floorBehindGlass.g) / 2, (255 + floorBehindGlass.b) / 2},
         24},
    };
    for (const Case& c : cases) {
        const Rgb got = At(px, c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance) << c.what;
    }

    // Glyph pixels: near-white ones inside the label, on the clear colour, and none beyond it.
    int inside = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 180; x < 316; ++x) {
            const Rgb p = At(px, x, y);
            // Adds 1 for a pixel that is bright in all three channels, which the clear colour,
            // with a red of 26, is not.
            inside += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(inside, 150) << "the Chinese text drew";
    int above = 0;
    // Starts five rows over the label's top edge at 130. Red alone is enough here, since the clear
    // colour has little of it.
    for (int y = 135; y < 175; ++y)
        for (int x = 180; x < 316; ++x) above += At(px, x, y).r > 200;
    EXPECT_EQ(above, 0);
}

TEST_P(UiRendererGlTest, TexturesUploadOnceAndAgainOnlyWhenChanged) {
    auto texture = std::make_shared<Texture2D>(4, 4, "Swatch");
    texture->Fill({0, 1, 0, 1});
    auto* img = Panel("Swatch", {10, 10}, {20, 20}, {1, 1, 1, 1});
    img->SetSprite(std::make_shared<Sprite>(texture));
    UiDrawList list;
    // Built once and drawn three times below, so a second upload can only come from the change to
    // the texture.
    Canvas::BuildDrawList(list);
    // A renderer apart from the backend's, so its counts start from nothing.
    UiRendererGl ui(GetParam());
    ui.Draw(list, 0, kWidth, kHeight);
    ui.Draw(list, 0, kWidth, kHeight);
    EXPECT_EQ(ui.uploadCount(), 1u);
    EXPECT_EQ(ui.textureCount(), 1u);
    // No MarkChanged follows, so Fill by itself has to make the renderer notice the new contents.
    texture->Fill({1, 0, 0, 1});
    ui.Draw(list, 0, kWidth, kHeight);
    EXPECT_EQ(ui.uploadCount(), 2u);

    // Through the backend: the changed contents are what the next frame shows.
    texture->Fill({0, 1, 0, 1});
    // The centre of the swatch, which covers 10..30 both ways, away from its edges.
    Rgb before = At(Frame(), 20, 20);
    texture->Fill({1, 0, 0, 1});
    Rgb after = At(Frame(), 20, 20);
    EXPECT_GT(before.g, 240);
    EXPECT_LT(before.r, 15);
    EXPECT_GT(after.r, 240);
    EXPECT_LT(after.g, 15);
}

// The mini-map and the shop's previews: an image of a camera's render texture
// shows what the camera drew on the GPU, every frame, with no read-back.
TEST_P(UiRendererGlTest, AnImageOfARenderTextureShowsWhatItsCameraDrew) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    // Guards the point of the test: with read-back on, the image could also have come from a CPU
    // copy.
    ASSERT_FALSE(target->readback);
    GameObject* g = world.NewObject("Preview Camera");
    auto* preview = g->AddComponent<Camera>();
    preview->targetTexture = target;
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->cullingMask = 0;  // the clear colour alone tells what it drew
    auto* img = Panel("Preview", {200, 20}, {60, 60}, {1, 1, 1, 1});
    img->SetSprite(std::make_shared<Sprite>(target->texture()));
    // Two colours in turn, so an image stuck on the first frame's contents would fail on the
    // second.
    const struct {
        glm::vec4 drawn;
        Rgb expected;
    } frames[] = {{{0.9f, 0.2f, 0.1f, 1}, {230, 51, 26}}, {{0.1f, 0.8f, 0.3f, 1}, {26, 204, 77}}};
    for (const auto& f : frames) {
        preview->backgroundColor = f.drawn;
        // The colour was set just before this frame, so the camera has to draw its texture before
        // the UI samples it in the same step.
        const Rgb got = At(Frame(), 230, 50);
        EXPECT_TRUE(testing_support::Near(got, f.expected, 3))
            << "got " << got.r << " " << got.g << " " << got.b << " for " << f.expected.r << " " << f.expected.g << " "
            << f.expected.b;
    }
}

// Left-out work never shows: rounded panels drawn without sampling their
// centres, an opaque render texture's image and opaque panels hiding the 3D
// under them, a scroller's hidden page, all give the very pixels of drawing
// everything.
TEST_P(UiRendererGlTest, ShortcutsLeaveEveryPixelAsDrawingEverything) {
    auto target = std::make_shared<RenderTexture>(48, 40);
    GameObject* g = world.NewObject("Preview Camera");
    g->transform().SetPosition({0, 1, -4});
    auto* preview = g->AddComponent<Camera>();
    preview->targetTexture = target;
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = {0.14f, 0.18f, 0.28f, 1};
    preview->depth = -2;
    GameObject* cube = world.NewObject("Cube");
    cube->transform().SetPosition({0, 1, 0});
    auto* r = cube->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Box());
    r->SetSharedMaterial(std::make_shared<Material>("Cube"));

    // Drawn sliced, the corners keep their size while the middle stretches, which leaves large
    // plain centres that need no sampling.
    const auto rounded = SpriteFactory::RoundedRect(48, 48, 12);
    // Glass, at alpha 0.92, lets the scene show through; Card and Button are opaque and can hide
    // the 3D under them. Both kinds have to come out the same with the shortcuts on.
    const struct {
        const char* name;
        glm::vec2 at, size;
        glm::vec4 colour;
    } panels[] = {
        {"Glass", {10, 10}, {140, 120}, {0.2f, 0.25f, 0.4f, 0.92f}},
        {"Card", {170, 10}, {70, 90}, {0.3f, 0.3f, 0.35f, 1}},
        {"Button", {250, 120}, {60, 40}, {0.9f, 0.6f, 0.1f, 1}},
    };
    for (const auto& p : panels) {
        Image* img = Panel(p.name, p.at, p.size, p.colour);
        img->SetSprite(rounded);
        img->SetType(Image::Type::Sliced);
    }
    // Lies wholly on the glass panel, so an opaque image covers a translucent one.
    Image* view = Panel("Preview", {20, 20}, {110, 95}, {1, 1, 1, 1});
    view->SetSprite(std::make_shared<Sprite>(target->texture()));
    RectTransform* page = Rect("Page", {170, 110}, {70, 60});
    page->gameObject()->AddComponent<RectMask2D>();
    Panel("Shown", {5, 5}, {40, 40}, {0.1f, 0.7f, 0.3f, 1}, &page->transform())->SetSprite(rounded);
    // Starts at x = 170 + 200 = 370, past the mask's right edge at 240, so none of it can show and
    // its draw can be left out.
    Panel("NextPage", {200, 5}, {40, 40}, {0.7f, 0.1f, 0.3f, 1}, &page->transform())->SetSprite(rounded);
    RectTransform* label = Rect("Label", {250, 20}, {66, 30});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("商店");
    text->SetFontSize(20);
    text->SetColor({1, 0.85f, 0.2f, 1});

    backend->SetShortcuts(false);
    Frame();  // the preview's first image
    const auto everything = Frame();
    backend->SetShortcuts(true);
    const auto shortcut = Frame();
    ASSERT_EQ(shortcut.size(), everything.size());
    std::size_t differing = 0;
    // Compares every byte, alpha included, and demands equality: one channel that is one step off
    // fails the test.
    for (std::size_t i = 0; i < shortcut.size(); ++i) differing += shortcut[i] != everything[i];
    EXPECT_EQ(differing, 0u);
    // Two equal pictures would prove little if the preview had never appeared. The first point is
    // on its image, the second clear of all the panels.
    const Rgb inPreview = At(shortcut, 75, 60), clear = At(shortcut, 300, 5);
    EXPECT_FALSE(testing_support::Near(inPreview, clear, 3)) << "the preview shows over the scene";
}

// A render texture cleared to an opaque colour stays opaque under translucent
// draws: its image over a panel shows what its camera drew, with nothing of
// the panel showing through where a half-transparent quad lay.
TEST_P(UiRendererGlTest, ARenderTextureClearedOpaqueStaysOpaqueUnderTranslucentDraws) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    GameObject* g = world.NewObject("Map Camera");
    g->transform().SetPosition({0, 1, -30});
    // Looks away from the main scene. The marker stands five units ahead of it and behind the main
    // camera at z = -9, so only the map camera draws it.
    g->transform().LookAt({0, 1, -40});
    auto* mapCamera = g->AddComponent<Camera>();
    mapCamera->targetTexture = target;
    mapCamera->clearFlags = CameraClearFlags::SolidColor;
    mapCamera->backgroundColor = {0.9f, 0.85f, 0.75f, 1};
    GameObject* marker = world.NewObject("Marker");
    marker->transform().SetPosition({0, 1, -35});
    marker->transform().SetLocalScale({20, 20, 1});
    auto* r = marker->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Quad());
    auto glass = Material::UnlitTransparent("Glass");
    glass->SetColor({1, 0.9f, 0.1f, 0.5f});
    r->SetSharedMaterial(glass);
    // Reaches ten pixels beyond the map image on each side. If the translucent marker had lowered
    // the alpha stored in the render texture, this green would show through the image.
    Panel("Under", {190, 10}, {80, 80}, {0, 0.8f, 0, 1});
    Panel("Map", {200, 20}, {60, 60}, {1, 1, 1, 1})->SetSprite(std::make_shared<Sprite>(target->texture()));
    Frame();
    // Half marker over clear colour: red (0.9 + 1) / 2 = 0.95 or 242, green (0.85 + 0.9) / 2 =
    // 0.875 or 223, blue (0.75 + 0.1) / 2 = 0.425 or 108.
    const Rgb got = At(Frame(), 230, 50);
    // Half the marker's yellow over the cream clear colour, and no green.
    EXPECT_TRUE(testing_support::Near(got, {242, 223, 108}, 4)) << got.r << " " << got.g << " " << got.b;
}

// One GPU copy serves the 3D and the UI renderer: a texture on a material and
// on an image is uploaded once.
TEST_P(UiRendererGlTest, TheSceneAndTheUiShareOneCopyOfATexture) {
    auto texture = std::make_shared<Texture2D>(2, 2, "Shared");
    texture->Fill({0.2f, 0.4f, 0.9f, 1});
    GameObject::Find("Floor")->GetComponent<MeshRenderer>()->material()->SetMainTexture(texture);
    Panel("Swatch", {10, 10}, {20, 20}, {1, 1, 1, 1})->SetSprite(std::make_shared<Sprite>(texture));
    // Checked as a difference, so uploads made before this frame don't matter. The one frame draws
    // both the floor and the swatch, yet may add just 1.
    const auto before = backend->textureCache().uploadCount();
    const Rgb swatch = At(Frame(), 20, 20);
    EXPECT_EQ(backend->textureCache().uploadCount(), before + 1);
    EXPECT_EQ(backend->textureCache().textureCount(), 1u);
    EXPECT_TRUE(testing_support::Near(swatch, {51, 102, 230}, 3));
}

// The one eviction rule: a copy goes at the sweep after its texture is
// destroyed, or once it has gone unused for the idle frames; one in use stays.
TEST_P(UiRendererGlTest, TextureCopiesGoWhenTheirTextureDiesOrIdles) {
    GpuTextureCache cache;
    auto doomed = std::make_shared<Texture2D>(2, 2, "Doomed");
    auto kept = std::make_shared<Texture2D>(2, 2, "Kept");
    auto idle = std::make_shared<Texture2D>(2, 2, "Idle");
    Texture2D unowned(2, 2, "Unowned");  // no shared owner: only idling frees it
    const Texture2D* all[] = {doomed.get(), kept.get(), idle.get(), &unowned};
    // Each live texture has to get a copy of its own; the shared white one is what a null texture
    // gets, and it isn't in the count of 4 below.
    for (const Texture2D* t : all) EXPECT_NE(cache.Sample(t), cache.white());
    EXPECT_EQ(cache.Sample(nullptr), cache.white());
    EXPECT_EQ(cache.textureCount(), 4u);
    // The only owner lets go, so the texture is destroyed here. Its entry in the array above now
    // dangles, and the array isn't read again.
    doomed.reset();
    // Up to the first sweep only the destroyed texture's copy goes.
    for (long f = 0; f < GlRenderTunables::kCollectEvery; ++f) {
        cache.Sample(kept.get());
        cache.EndFrame();
    }
    EXPECT_EQ(cache.textureCount(), 3u);
    // A copy may pass its idle limit just after a sweep and wait up to kCollectEvery frames for
    // the next, so the loop runs for both spans together.
    for (long f = 0; f < GlRenderTunables::kIdleFrames + GlRenderTunables::kCollectEvery; ++f) {
        cache.Sample(kept.get());
        cache.EndFrame();
    }
    EXPECT_EQ(cache.textureCount(), 1u) << "idle copies freed, the one in use kept";
    const auto uploads = cache.uploadCount();
    // Only the GPU copy was freed; the texture itself still has its owner here, so it can be
    // sampled again.
    cache.Sample(idle.get());
    EXPECT_EQ(cache.uploadCount(), uploads + 1) << "an idle texture used again is uploaded anew";
}

// Runs each test for false and for true, and BackendName supplies the name that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(Backends, UiRendererGlTest, testing::Values(false, true), testing_support::BackendName);

}  // namespace
