/*
 * Checks the conversion between world points and screen pixels in both projections, and which
 * camera counts as the main one.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class CameraTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        RenderScene::SetScreenSize(800, 600);
        camera = world.NewObject("Camera")->AddComponent<Camera>();
    }
    // The screen size is static state that outlives the fixture, so it is set back to keep 800 x
    // 600 from reaching later tests.
    void TearDown() override { RenderScene::SetScreenSize(1280, 720); }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsAreFromTheBottomLeftAndRaysGoBack) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
        EXPECT_NEAR(centre.x, 400, 1e-3);
        EXPECT_NEAR(centre.y, 300, 1e-3);
        // z is the distance in front of the camera in world units, not a depth scaled to 0..1.
        EXPECT_NEAR(centre.z, 10, 1e-4);
        glm::vec3 upRight = camera->WorldToScreenPoint({1, 1, 10});
        EXPECT_GT(upRight.x, 400);  // +X is right
        EXPECT_GT(upRight.y, 300);  // +Y is up
        glm::vec3 origin, dir;
        camera->ScreenPointToRay({upRight.x, upRight.y}, origin, dir);
        // Follows the ray to the plane z = 10. Dividing by dir.z makes this work for a direction
        // of any length and for an origin that isn't at the camera's position, as long as the ray
        // isn't parallel to the plane.
        glm::vec3 hit = origin + dir * ((10 - origin.z) / dir.z);
        EXPECT_NEAR(hit.x, 1, 1e-3);
        EXPECT_NEAR(hit.y, 1, 1e-3);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    EXPECT_EQ(Camera::main(), camera);
    auto* tagged = world.NewObject("Main")->AddComponent<Camera>();
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera doesn't count even with the tag, so the untagged one is main again.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
}
}  // namespace
