/*
 * Draws a small 3D scene offscreen through the GL backend and checks the pixels read back. The
 * fixture opens a context, puts a render system on its backend and builds the scene, in that
 * order. A test then changes objects, cameras or the scene-wide settings, has the world stepped
 * and the screen read, and samples colours at fixed pixels or at world points projected through
 * the main camera. One test renders a hand-built packet instead, and another reads a render
 * texture. The whole suite runs once for each value of the bool parameter, which is handed to the
 * context when it opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "tests/support/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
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
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Size of the offscreen target. Row 0 is the bottom one, so a level camera has its horizon at row
// 90.
constexpr int kWidth = 320, kHeight = 180;
// Used as a bit number in the culling masks. The main camera leaves this bit out and the scan
// camera has no other, so moving an object to or from this layer changes which of the two draws
// it.
constexpr int kScanLayer = 10;

using testing_support::Rgb;

// One offscreen GL context per test, and a small scene: sky, a lit grey
// floor, a red and a see-through character in front of a green wall, and a
// scanned character hidden behind that wall.
class GlSmokeTest : public testing_support::WorldTest, public testing::WithParamInterface<bool> {
protected:
    // The render system takes the backend by reference, so the context has to be open first. If it
    // can't open, GTEST_SKIP returns at once: the test body is not run, but TearDown still is,
    // with system null.
    void SetUp() override {
        std::string why;
        if (!gl.Open(GetParam(), kWidth, kHeight, why)) GTEST_SKIP() << why;
        backend = gl.backend.get();
        system = std::make_unique<RenderSystem>(world.engine(), *backend);
        BuildScene();
    }
    void TearDown() override {
        // Undoes SetUp backwards: the render system goes while the backend it was built on still
        // exists, and the context closes last. The backend pointer leads into gl, so it is cleared
        // along with it.
        system.reset();
        world.engine().Shutdown();
        gl.Close();
        backend = nullptr;
    }

    // Gives the object a new material per call, so recolouring one character can't touch another.
    // Tests keep the returned renderer to reach the material, the transform and the layer.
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

    void BuildScene() {
        GameObject* camObj = world.NewObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 2.5f, -9});
        camObj->transform().LookAt({0, 1, 0});
        camera = camObj->AddComponent<Camera>();
        camera->cullingMask = ~(1u << kScanLayer);
        // A child of the main camera with no offset set here, so both look from the same place.
        // AtWorld projects through the main camera and still finds what this one drew.
        GameObject* overlay = world.NewObject("Scan Camera", &camObj->transform());
        scanCamera = overlay->AddComponent<Camera>();
        scanCamera->depth = 1;
        // Keeps the colours already drawn but drops their depth. The wall stays in the picture,
        // yet no longer hides the character behind it.
        scanCamera->clearFlags = CameraClearFlags::Depth;
        scanCamera->cullingMask = 1u << kScanLayer;
        GameObject* sun = world.NewObject("Sun");
        sun->transform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();

        // At scale 3 the plane reaches 15 units from the origin each way; the mini-map test relies
        // on that edge.
        Solid("Floor", Mesh::Plane(), {0, 0, 0}, {3, 1, 3}, {0.6f, 0.6f, 0.6f, 1});
        // The near face lies at z = 3 - 0.15 = 2.85, the depth at which the wall is sampled.
        // Moving or resizing these objects means changing the sample points too.
        Solid("Wall", Mesh::Box(), {0, 1.5f, 3}, {10, 3, 0.3f}, {0.1f, 0.7f, 0.1f, 1});
        // The capsule is 0.4 deep either side of its centre, so its near side is at z = -0.4. The
        // other characters are sampled the same way: 1.5 - 0.4 = 1.1 for the ghost and 6 - 0.4 =
        // 5.6 for the scanned one.
        red = Solid("Red", Mesh::Capsule(), {-2.5f, 1, 0}, {0.8f, 1, 0.8f}, {0.9f, 0.1f, 0.1f, 1});
        ghost = Solid("Ghost", Mesh::Capsule(), {0.5f, 1, 1.5f}, {0.8f, 1, 0.8f}, {1, 1, 1, 1});
        // The see-through look: premultiplied blending, no depth writes, transparent queue.
        Material* m = ghost->material();
        m->SetFloat("_Surface", 1);
        m->SetColor({1, 1, 1, 0.3f});
        m->SetFloat("_SrcBlend", 1);
        m->SetFloat("_DstBlend", 10);
        m->SetFloat("_ZWrite", 0);
        m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
        m->SetRenderQueue(3000);
        // Stands beyond the wall's far face at z = 3.15, so a camera that keeps the wall's depth
        // can't show it.
        scanned = Solid("Scanned", Mesh::Capsule(), {3, 1, 6}, {0.8f, 1, 0.8f}, {0.9f, 0.1f, 0.9f, 1});
        scanned->gameObject()->SetLayer(kScanLayer);
    }

    // One world step draws one frame, and the screen is read straight after it. A wrong size is
    // reported as a failure, but the pixels are still returned.
    std::vector<std::uint8_t> Frame() {
        world.Step();
        int w = 0, h = 0;
        auto px = backend->ReadScreen(w, h);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return px;
    }
    // Four bytes a pixel, rows from the bottom: (10, 2) starts at byte (2 x 320 + 10) x 4 = 2600.
    // Points off the screen are clamped to the nearest border pixel, so a badly placed sample
    // shows up as an odd colour, not as a read past the buffer.
    Rgb At(const std::vector<std::uint8_t>& px, glm::vec2 p) const {
        int x = glm::clamp(static_cast<int>(p.x), 0, kWidth - 1), y = glm::clamp(static_cast<int>(p.y), 0, kHeight - 1);
        const std::uint8_t* c = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {c[0], c[1], c[2]};
    }
    // Uses the camera as it stands at the call, so sample before moving it again. The colour is
    // that of whatever covers the point, so pass a point on the side of the object that faces the
    // camera.
    Rgb AtWorld(const std::vector<std::uint8_t>& px, glm::vec3 world) const {
        return At(px, glm::vec2(camera->WorldToScreenPoint(world)));
    }

    testing_support::OffscreenGl gl;
    GlRenderBackend* backend = nullptr;  // gl's
    // Declared after gl, so that it is also destroyed before it.
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    Camera* scanCamera = nullptr;
    MeshRenderer* red = nullptr;
    MeshRenderer* ghost = nullptr;
    MeshRenderer* scanned = nullptr;
};

TEST_P(GlSmokeTest, SkyFloorCharactersSeeThroughAndScan) {
    auto px = Frame();
    // Leaves the picture on disk for a person to look at; each parameter value has a file name of
    // its own, so the second run doesn't overwrite the first.
    PngFile::Write(std::string(TARNWICK_SMOKE_OUTPUT_DIR) + (GetParam() ? "/smoke_gles.png" : "/smoke_gl.png"), kWidth, kHeight,
                   px);

    Rgb sky = At(px, {kWidth / 2.0f, kHeight - 2.0f});
    EXPECT_GT(sky.b, 150) << "sky at the top";
    EXPECT_GT(sky.b, sky.r);

    Rgb floor = AtWorld(px, {-1.0f, 0, -3});
    EXPECT_GT(floor.r, 60) << "lit floor";
    EXPECT_NEAR(floor.r, floor.g, 12);
    EXPECT_NEAR(floor.g, floor.b, 12);

    Rgb red = AtWorld(px, {-2.5f, 1, -0.4f});
    EXPECT_GT(red.r, 120);
    EXPECT_LT(red.g, 60);

    Rgb wall = AtWorld(px, {-0.5f, 2.6f, 2.85f});
    // On the ghost's near side with the wall behind it, while the wall sample above is taken clear
    // of the ghost. White at 255 with alpha 0.3 adds about 77 to each channel, well over the 30
    // asked for in red.
    Rgb blended = AtWorld(px, {0.5f, 1.2f, 1.1f});
    EXPECT_GT(wall.g, 100);
    EXPECT_LT(wall.r, 60);
    // 30 % white over the green wall: green still shows, red and blue rise.
    EXPECT_GT(blended.r, wall.r + 30) << "see-through character blended";
    EXPECT_GT(blended.g, 100);
    EXPECT_LT(blended.r, 200);

    Rgb scan = AtWorld(px, {3, 1, 5.6f});
    EXPECT_GT(scan.r, 120) << "scanned character drawn over the wall";
    EXPECT_GT(scan.b, 120);
    EXPECT_LT(scan.g, 80);
}

// Samples the same point as the scan check above, which shows that the magenta there came from the
// second camera and not from a gap in the wall.
TEST_P(GlSmokeTest, WithoutTheScanCameraTheWallHidesTheScannedCharacter) {
    scanCamera->SetEnabled(false);
    auto px = Frame();
    Rgb scan = AtWorld(px, {3, 1, 5.6f});
    EXPECT_GT(scan.g, 100);
    EXPECT_LT(scan.r, 60);
}

TEST_P(GlSmokeTest, OpaqueAgainMeansNoBlend) {
    // Turns the see-through settings back one by one but leaves the colour's alpha at 0.3. If
    // blending were still on, the green wall would show through and red and blue would stay low.
    Material* m = ghost->material();
    m->SetFloat("_Surface", 0);
    m->SetFloat("_DstBlend", 0);
    m->SetFloat("_ZWrite", 1);
    m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m->SetRenderQueue(-1);
    auto px = Frame();
    Rgb c = AtWorld(px, {0.5f, 1.2f, 1.1f});
    EXPECT_GT(c.r, 150);  // alpha has no effect on an opaque surface
    EXPECT_GT(c.b, 150);
}

// Textured and untextured materials take different shader variants: each must
// still show texture x colour, side by side in one frame.
TEST_P(GlSmokeTest, TexturedMaterialShowsItsTextureTimesItsColour) {
    // One colour throughout, so the result doesn't depend on where on the capsule the sample
    // falls.
    auto cyan = std::make_shared<Texture2D>(2, 2, "Cyan");
    cyan->Fill({0.1f, 0.9f, 0.9f, 1});
    Material* m = scanned->material();
    // Layer 0 is in the main camera's mask, so the formerly hidden character is now drawn
    // normally. It takes the red one's place, and the red one moves aside to be the untextured
    // half of the pair.
    scanned->gameObject()->SetLayer(0);
    scanned->transform().SetPosition({-2.5f, 1, 0});
    ghost->gameObject()->SetActive(false);
    red->material()->SetColor({1, 1, 1, 1});
    red->transform().SetPosition({1.0f, 1, 0});
    // Before lighting this gives red 0.1 x 1, green 0.9 x 0.5 = 0.45 and blue 0.9 x 1. Green is
    // half of blue, inside the limit of 0.7 checked below; without the colour the two would be
    // equal.
    m->SetColor({1, 0.5f, 1, 1});
    m->SetMainTexture(cyan);
    auto px = Frame();
    Rgb textured = AtWorld(px, {-2.5f, 1, -0.4f});
    EXPECT_LT(textured.r, 40);
    EXPECT_GT(textured.b, 120);
    EXPECT_LT(textured.g, textured.b * 0.7) << "the colour's half green multiplies the texture";
    Rgb plain = AtWorld(px, {1.0f, 1, -0.4f});
    EXPECT_GT(plain.r, 150) << "an untextured white material stays white";
    EXPECT_NEAR(plain.r, plain.b, 12);
}

TEST_P(GlSmokeTest, RenderTextureCameraDrawsIntoItsTexture) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    // GetPixel below reads on the CPU, so the drawn pixels have to be copied back from the GPU.
    target->readback = true;
    GameObject* g = world.NewObject("MiniMap");
    g->transform().SetPosition({12, 20, 0});  // sees x from 4 to 20; the floor ends at 15
    g->transform().SetEulerAngles({90, 0, 0});
    auto* map = g->AddComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 8;
    map->clearFlags = CameraClearFlags::SolidColor;
    // Black, so a pixel the floor doesn't cover sums to about zero over its three channels.
    map->backgroundColor = {0, 0, 0, 1};
    map->targetTexture = target;
    Frame();
    // The view is 16 units over 64 pixels, or 0.25 a pixel. Pixel 4 is at about x = 4 + 4.5 x 0.25
    // = 5.1, on the floor; pixel 60 is at about 19.1, past its end at 15.
    glm::vec4 floor = target->texture()->GetPixel(4, 32);
    EXPECT_GT(floor.r, 0.2f);
    glm::vec4 beyond = target->texture()->GetPixel(60, 32);
    EXPECT_LT(beyond.r + beyond.g + beyond.b, 0.05f);
}

// Merging opaque draws that share material state must not change the
// picture: a many-part model (turned, squashed, mirrored, unlit, two-sided,
// textured, alpha-tested parts) drawn merged and unmerged.
TEST_P(GlSmokeTest, MergedDrawsShowTheSamePixelsAsSeparateDraws) {
    auto checker = std::make_shared<Texture2D>(2, 2, "Checker");
    checker->Fill({0.9f, 0.8f, 0.2f, 1});
    // Two texels get alpha 0.2 and two keep 1, so the alpha-tested fences below have two very
    // different values to test.
    checker->SetPixel(0, 0, {0.2f, 0.3f, 0.9f, 0.2f});
    checker->SetPixel(1, 1, {0.2f, 0.3f, 0.9f, 0.2f});
    // Hard texel edges make a small shift in texture coordinates visible as changed pixels, where
    // smoothing could hide it.
    checker->filterMode = FilterMode::Point;
    // Adds a turn to what Solid makes and hands back the material, so a part's state can be set in
    // the same statement.
    auto part = [&](const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 at, glm::vec3 euler, glm::vec3 scale, glm::vec4 colour) {
        MeshRenderer* r = Solid(name, std::move(mesh), at, scale, colour);
        r->transform().SetEulerAngles(euler);
        return r->material();
    };
    part("Body", Mesh::Capsule(), {-1, 1, -1}, {0, 20, 10}, {0.7f, 0.9f, 0.5f}, {0.2f, 0.4f, 0.9f, 1});
    part("Head", Mesh::Sphere(), {-1, 2.1f, -1}, {30, 45, 0}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.8f, 0.6f, 1});
    part("ArmL", Mesh::Box(), {-1.6f, 1.2f, -1}, {0, 0, 35}, {0.15f, 0.7f, 0.2f}, {0.9f, 0.5f, 0.1f, 1});
    // The negative x scale mirrors the part and so reverses the winding of its triangles. Merging
    // has to allow for that, or the part would show its inside.
    part("ArmR", Mesh::Box(), {-0.4f, 1.2f, -1}, {0, 0, -35}, {-0.15f, 0.7f, 0.2f}, {0.9f, 0.5f, 0.1f, 1});
    part("Eye", Mesh::Sphere(), {-0.85f, 2.2f, -1.4f}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, {1, 1, 1, 1})->SetShading(Shading::Unlit);
    part("Cape", Mesh::Plane(), {-1, 1.2f, -0.6f}, {-80, 0, 0}, {0.6f, 1, 0.8f}, {0.7f, 0.1f, 0.3f, 1})->SetFloat("_Cull", 0);
    // Two crates and two fences, so the textured and the alpha-tested state each have a partner to
    // merge with. The turns differ (36 and 60 degrees for the crates), so each part needs its own
    // transform.
    for (float x : {1.2f, 2.0f}) {
        part("Crate", Mesh::Box(), {x, 0.4f, -2}, {0, 30 * x, 0}, {0.6f, 0.6f, 0.6f}, {1, 0.9f, 0.9f, 1})->SetMainTexture(checker);
        Material* fence = part("Fence", Mesh::Box(), {x, 1.4f, -2}, {0, -20 * x, 0}, {0.6f, 0.6f, 0.1f}, {1, 1, 1, 1});
        fence->SetMainTexture(checker);
        fence->EnableKeyword("_ALPHATEST_ON");
    }
    backend->SetBatching(false);
    auto separate = Frame();
    // Counts the latest frame only, so it has to be read before the next Frame().
    int separateDraws = backend->lastFrameDrawCalls();
    backend->SetBatching(true);
    auto merged = Frame();
    int mergedDraws = backend->lastFrameDrawCalls();
    // At least seven draws fewer, which proves that merging took place; otherwise equal pictures
    // would say nothing.
    EXPECT_LT(mergedDraws, separateDraws - 6) << "same-state parts merged";
    ASSERT_EQ(separate.size(), merged.size());
    int differing = 0, worst = 0;
    for (std::size_t i = 0; i < separate.size(); i += 4) {
        int d = 0;
        // The bytes are promoted to int before subtracting, so the difference can be negative and
        // abs is right. Alpha is left out.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(separate[i + c] - merged[i + c]));
        differing += d > 0;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
}

// Land to the horizon is cleared in its lit colour and the sky drawn above the
// horizon only; from below the land's height there is no land.
TEST_P(GlSmokeTest, LandBelowTheHorizonSkyAbove) {
    // A reference to the live scene-wide settings: what is assigned here is picked up by the next
    // Frame().
    auto& rs = RenderSettings::Current();
    rs.land = true;
    rs.landColor = {0.9f, 0.3f, 0.6f};
    // Just under the floor at y = 0, so the floor still lies on top of the land.
    rs.landHeight = -0.03f;
    camera->transform().SetPosition({0, 2.5f, -9});
    camera->transform().SetEulerAngles({0, 0, 0});  // level: the horizon across the middle
    auto px = Frame();
    const Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    const glm::vec3 toLight = -sun->transform().forward();
    // The lit colour of level ground: ambient light plus the sun scaled by toLight.y, the cosine
    // between straight up and the way to the light. A sun under the horizon counts as 0, and the
    // clamp matches what a colour channel can hold.
    const glm::vec3 lit = glm::clamp(rs.landColor * (rs.ambientSky + std::max(toLight.y, 0.0f) * sun->color * sun->intensity), 0.0f, 1.0f);
    const Rgb expected{int(std::lround(lit.r * 255)), int(std::lround(lit.g * 255)), int(std::lround(lit.b * 255))};
    auto near = [](Rgb a, Rgb b) { return testing_support::Near(a, b, 2); };
    const float below = kHeight / 2.0f - 4;  // far beyond the floor's edge, and beside the wall
    for (float x : {3.0f, kWidth - 4.0f}) {
        EXPECT_TRUE(near(At(px, {x, below}), expected)) << "land at x " << x;
        Rgb sky = At(px, {x, kHeight - 3.0f});
        EXPECT_GT(sky.b, sky.r) << "sky at x " << x;
    }
    // Row 92, against row 86 for the land: the horizon has to fall within these six rows.
    Rgb justAbove = At(px, {3, kHeight / 2.0f + 2});
    EXPECT_FALSE(near(justAbove, expected)) << "the sky starts at the horizon";
    Rgb floor = AtWorld(px, {-1.0f, 0, -3});
    EXPECT_NEAR(floor.r, floor.g, 12) << "the grey floor is drawn over the land";

    rs.landHeight = 10;  // the camera is now below the land: the sky's own lower half
    px = Frame();
    EXPECT_FALSE(near(At(px, {3, below}), expected));
}

// The backend draws the packet it is handed: changing the scene-wide settings
// after the packet was built must not change that frame's picture.
TEST_P(GlSmokeTest, ThePacketNotTheLiveSettingsDecidesThePicture) {
    auto& rs = RenderSettings::Current();
    rs.land = true;
    rs.landColor = {0.9f, 0.3f, 0.6f};
    rs.landHeight = -0.03f;
    camera->transform().SetEulerAngles({0, 0, 0});
    Frame();
    FramePacket frame;
    // Builds the packet by hand from the scene the frame above has just drawn.
    DrawListBuilder::BuildFrame(frame);
    // Worked out from the packet's own settings before the live ones change. Its lightColor stands
    // where the test above multiplies the sun's colour by its intensity.
    const glm::vec3 lit = glm::clamp(frame.settings.landColor * (frame.settings.ambientSky + std::max(frame.toLight.y, 0.0f) * frame.lightColor), 0.0f, 1.0f);
    // Another colour and no land at all: a backend that looked at either live value would miss the
    // expected colour.
    rs.landColor = {0.1f, 0.9f, 0.9f};
    rs.land = false;
    // Bypasses Frame(), because a world step would draw the scene again with the changed settings.
    backend->Render(frame);
    int w = 0, h = 0;
    const auto px = backend->ReadScreen(w, h);
    ASSERT_EQ(w, kWidth);
    const Rgb expected{int(std::lround(lit.r * 255)), int(std::lround(lit.g * 255)), int(std::lround(lit.b * 255))};
    EXPECT_TRUE(testing_support::Near(At(px, {3, kHeight / 2.0f - 4}), expected, 2)) << "the packet's land";
}

// A pass with nothing to draw may be skipped only if no later pass relies on
// its depth clear: here a third camera that clears nothing draws a character
// behind the wall, which must show because the empty pass cleared depth.
TEST_P(GlSmokeTest, AnEmptyPassStillClearsDepthForALaterPass) {
    constexpr int kOverLayer = 11;
    scanned->gameObject()->SetLayer(kOverLayer);  // the scan camera now has nothing to draw
    // The main camera's mask leaves out only layer 10, so layer 11 has to be taken out too; the
    // third camera is then the only one that draws the character.
    camera->cullingMask &= ~(1u << kOverLayer);
    GameObject* g = world.NewObject("Over Camera", &camera->transform());
    auto* over = g->AddComponent<Camera>();
    over->depth = 2;
    // Depends on the depth the scan pass left behind. If that pass were dropped along with its
    // clear, the wall's depth would still stand and the sample would be green.
    over->clearFlags = CameraClearFlags::Nothing;
    over->cullingMask = 1u << kOverLayer;
    auto px = Frame();
    Rgb c = AtWorld(px, {3, 1, 5.6f});
    EXPECT_GT(c.r, 120) << "drawn over the wall";
    EXPECT_LT(c.g, 80);
}

INSTANTIATE_TEST_SUITE_P(Backends, GlSmokeTest, testing::Values(false, true), testing_support::BackendName);

}  // namespace
