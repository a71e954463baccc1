/*
 * Places boxes and cameras in a small world, builds the draw lists and checks which renderers end
 * up in which pass, in which list and in what order. The fixture supplies one camera, one box mesh
 * and two materials, and a renderer's address serves as its identity in the expected lists. Early
 * tests call Build() and read the passes directly; the last two call BuildFrame() on a packet they
 * keep, to see what a packet copies and what a second build replaces. The world must be fully set
 * up before the build, since a result shows the scene as it was at that call.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A camera at the origin looking along +Z, and boxes placed in front of it.
class DrawListTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        camera = world.NewObject("Camera")->AddComponent<Camera>();
        opaque = std::make_shared<Material>("Opaque");
        glass = std::make_shared<Material>("Glass");
        // With no queue set on the material, a surface of 1 resolves to the transparent queue,
        // which puts these boxes in the transparent list.
        glass->SetFloat("_Surface", 1);
    }
    // Returns the renderer rather than the object, because tests compare its pointer with the
    // drawn items and go through it to reach the object. The material is shared, not copied, so
    // boxes given the same one also share later edits to it.
    MeshRenderer* Box(const glm::vec3& at, std::shared_ptr<Material> m, int layer = 0) {
        GameObject* g = world.NewObject("Box");
        g->transform().SetPosition(at);
        g->SetLayer(layer);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(box);
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // Reduces items to their renderer pointers so that one vector comparison checks both
    // membership and order.
    std::vector<const Renderer*> Order(const std::vector<DrawItem>& items) {
        std::vector<const Renderer*> out;
        for (const auto& i : items) out.push_back(i.renderer);
        return out;
    }
    std::shared_ptr<Mesh> box = Mesh::Box();
    Camera* camera = nullptr;
    std::shared_ptr<Material> opaque, glass;
};

// The boxes are created in an order that matches neither expected list, so creation order cannot
// pass by accident: opaque comes out as 5 then 20, glass as 12 then 6.
TEST_F(DrawListTest, OpaqueFrontToBackTransparentBackToFront) {
    auto* farOpaque = Box({0, 0, 20}, opaque);
    auto* nearOpaque = Box({0, 0, 5}, opaque);
    auto* nearGlass = Box({0, 0, 6}, glass);
    auto* farGlass = Box({0.5f, 0, 12}, glass);
    auto passes = DrawListBuilder::Build();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Order(passes[0].opaque), (std::vector<const Renderer*>{nearOpaque, farOpaque}));
    EXPECT_EQ(Order(passes[0].transparent), (std::vector<const Renderer*>{farGlass, nearGlass}));
}

TEST_F(DrawListTest, RenderQueueDecidesTheListBeforeDistance) {
    // A copy, because changing the queue on the shared material would move the plain box as well.
    auto late = std::make_shared<Material>(*opaque);
    late->SetRenderQueue(2450);  // still opaque, but after every 2000 item
    // At 3 units this box is nearer than the one at 30, so sorting by distance alone would put it
    // first; queue 2450 against 2000 must put it second.
    auto* lateNear = Box({0, 0, 3}, late);
    auto* plainFar = Box({0, 0, 30}, opaque);
    auto seeThrough = std::make_shared<Material>(*opaque);
    seeThrough->SetRenderQueue(3000);  // the queue alone makes it transparent
    auto* queued = Box({0, 0, 8}, seeThrough);
    auto passes = DrawListBuilder::Build();
    EXPECT_EQ(Order(passes[0].opaque), (std::vector<const Renderer*>{plainFar, lateNear}));
    EXPECT_EQ(Order(passes[0].transparent), (std::vector<const Renderer*>{queued}));
}

TEST_F(DrawListTest, CullingMaskAndViewVolumeDropRenderers) {
    // The only box that should survive; every other one below fails exactly one test.
    Box({0, 0, 10}, opaque, 0);
    Box({0, 0, 10}, opaque, 10);          // scan layer, masked out below
    Box({0, 0, -10}, opaque, 0);          // behind the camera
    Box({500, 0, 10}, opaque, 0);         // far to the side
    Box({0, 0, camera->farClipPlane + 50}, opaque, 0);  // beyond the far plane
    // Clears bit 10 and keeps all other bits, so layer 0 stays visible and only the layer 10 box
    // is masked out.
    camera->cullingMask = ~(1u << 10);
    auto passes = DrawListBuilder::Build();
    EXPECT_EQ(passes[0].opaque.size(), 1u);
}

// Three boxes, two of them switched off in different ways, leave one item. Enabling the renderer
// again gives two, while the box on the inactive object stays out.
TEST_F(DrawListTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    auto* off = Box({0, 0, 10}, opaque);
    auto* hidden = Box({0, 0, 11}, opaque);
    Box({0, 0, 12}, opaque);
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(DrawListBuilder::Build()[0].opaque.size(), 1u);
    off->SetEnabled(true);
    EXPECT_EQ(DrawListBuilder::Build()[0].opaque.size(), 2u);
}

// Depth alone would give -1, 5, 100. The camera with depth 100 still goes first because it draws
// into a texture, which later passes may show; the other two follow as -1, then 5.
TEST_F(DrawListTest, CamerasRunTexturesFirstThenByDepth) {
    auto* overlay = world.NewObject("Overlay")->AddComponent<Camera>();
    overlay->depth = 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    camera->depth = -1;
    auto* map = world.NewObject("MiniMap")->AddComponent<Camera>();
    map->depth = 100;
    map->targetTexture = std::make_shared<RenderTexture>(64, 32);
    auto passes = DrawListBuilder::Build();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].camera, map);
    // The pass takes its size from the target texture, not from the screen.
    EXPECT_EQ(passes[0].width, 64);
    EXPECT_EQ(passes[0].height, 32);
    EXPECT_EQ(passes[1].camera, camera);
    EXPECT_EQ(passes[2].camera, overlay);
    EXPECT_EQ(passes[2].clear, CameraClearFlags::Depth);
}

TEST_F(DrawListTest, EachMaterialIsOneDrawOfTheMesh) {
    auto* r = Box({0, 0, 10}, opaque);
    // Two materials on one box give two items, and each goes to the list its own material asks
    // for.
    r->SetSharedMaterials({opaque, glass});
    auto passes = DrawListBuilder::Build();
    EXPECT_EQ(passes[0].opaque.size(), 1u);
    EXPECT_EQ(passes[0].transparent.size(), 1u);
}

TEST_F(DrawListTest, OwnMaterialIsACopyTheSharedOneDoesNotSee) {
    auto* a = Box({0, 0, 10}, opaque);
    auto* b = Box({1, 0, 10}, opaque);
    // Asking for material() gives this renderer its own copy, so the red must reach neither the
    // other box nor the shared material, which keeps its default white.
    a->material()->SetColor({1, 0, 0, 1});
    EXPECT_EQ(b->sharedMaterial(), opaque);
    EXPECT_EQ(opaque->color(), glm::vec4(1.0f));
    // A second call must return the same object; a fresh copy on each call would lose earlier
    // edits.
    EXPECT_EQ(a->material(), a->material());  // copied once
}

// Stand-ins are chosen by distance in bounding radii, the farthest that
// applies, so a scaled-up object keeps its full mesh farther away.
TEST_F(DrawListTest, FarRenderersDrawTheirStandIns) {
    auto coarse = Mesh::Sphere(6, 4), coarser = Mesh::Sphere(4, 2);
    struct Case {
        float distance, scale;
        // A raw pointer is enough for comparison, as the meshes are owned by the fixture and the
        // locals above for the whole test.
        const Mesh* expected;
    };
    // The unit box's bounding radius is sqrt(3) / 2 (0.87 m): 10 radii is 8.7 m at scale 1, 20 radii 17.3 m.
    const Case cases[] = {{5, 1, box.get()},      {8, 1, box.get()},        {9.5f, 1, coarse.get()}, {16, 1, coarse.get()},
                          {18, 1, coarser.get()}, {400, 1, coarser.get()},  {9.5f, 2, box.get()},    {20, 2, coarse.get()},
                          {36, 2, coarser.get()}};
    // Doubling the scale doubles the radius to about 1.73 m: 9.5 m is then 5.5 radii and keeps the
    // full mesh, 20 m is 11.5 radii and takes the coarse one, 36 m is 20.8 radii and takes the
    // coarser one.
    for (const Case& c : cases) {
        auto* r = Box({0, 0, c.distance}, opaque);
        r->transform().SetLocalScale(glm::vec3(c.scale));
        // The empty entry would apply from 5 radii, so the case at 8 m and scale 1 (9.2 radii)
        // shows that it is skipped and the full mesh drawn.
        r->SetLods({{coarser, 20.0f}, {nullptr, 5.0f}, {coarse, 10.0f}});  // any order; empty ones are dropped
        auto passes = DrawListBuilder::Build();
        ASSERT_EQ(passes[0].opaque.size(), 1u);
        EXPECT_EQ(passes[0].opaque[0].mesh, c.expected) << c.distance << " m at scale " << c.scale;
        // Removed at once, so that the next case again finds a single item in the list.
        DestroyImmediate(r->gameObject());
    }
    Box({0, 0, 500}, opaque);  // no stand-ins: the full mesh at any distance
    EXPECT_EQ(DrawListBuilder::Build()[0].opaque[0].mesh, box.get());
}

}  // namespace

namespace {

// The packet carries what a backend needs besides the passes, copied when it
// is built, so a later change of the scene-wide values does not reach a
// frame already handed over.
TEST_F(DrawListTest, TheFramePacketCarriesLightSettingsAndScreenSize) {
    Box({0, 0, 5}, opaque);
    FramePacket frame;
    // With no light in the scene the packet still gets a usable direction, straight up, and a
    // black light colour.
    DrawListBuilder::BuildFrame(frame);
    EXPECT_EQ(frame.toLight, glm::vec3(0, 1, 0)) << "without a light";
    EXPECT_EQ(frame.lightColor, glm::vec3(0));

    GameObject* sun = world.NewObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f};
    light->intensity = 2;
    RenderSettings::Current().landColor = {0.1f, 0.2f, 0.3f};
    RenderSettings::Current().land = true;
    RenderScene::SetScreenSize(640, 360);
    // Refills the same packet, so the values from the build without a light must be replaced.
    DrawListBuilder::BuildFrame(frame);
    // Changed after the build on purpose: the checks below must still see the old land colour and
    // the 640 x 360 screen.
    RenderSettings::Current().landColor = {1, 1, 1};
    RenderScene::SetScreenSize(1280, 720);

    // The light shines down, so the direction towards it points up. The comparison allows for
    // rounding in the rotation.
    EXPECT_NEAR(frame.toLight.y, 1.0f, 1e-5f);
    // Colour times intensity: 1, 0.5 and 0.25, each doubled.
    EXPECT_EQ(frame.lightColor, glm::vec3(2, 1, 0.5f));
    EXPECT_TRUE(frame.settings.land);
    EXPECT_EQ(frame.settings.landColor, glm::vec3(0.1f, 0.2f, 0.3f)) << "a copy, not the live settings";
    EXPECT_EQ(frame.screenWidth, 640);
    EXPECT_EQ(frame.screenHeight, 360);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(frame.passes[0].width, 640) << "the pass sized by the same screen";
    // These settings are reached through a static accessor, so the land values written above are
    // reset before the test ends.
    RenderSettings::Reset();
}

// Passes are refilled in place: one frame's items must not leak into the next.
TEST_F(DrawListTest, ARebuiltPacketHoldsOnlyThisFramesItems) {
    Box({0, 0, 5}, opaque);
    MeshRenderer* second = Box({0, 0, 8}, glass);
    GameObject* other = world.NewObject("Other Camera");
    auto* otherCamera = other->AddComponent<Camera>();
    // A higher depth than the fixture's camera puts this pass second, so the pass that has to
    // disappear is the last one.
    otherCamera->depth = 1;
    FramePacket frame;
    DrawListBuilder::BuildFrame(frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].opaque.size() + frame.passes[0].transparent.size(), 2u);

    second->SetEnabled(false);
    otherCamera->SetEnabled(false);
    // The second build must shrink the packet both ways: from two passes to one, and from a filled
    // transparent list to an empty one in the pass that remains.
    DrawListBuilder::BuildFrame(frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(frame.passes[0].opaque.size(), 1u);
    EXPECT_TRUE(frame.passes[0].transparent.empty());
    EXPECT_EQ(frame.passes[0].camera, camera);
}

}  // namespace
