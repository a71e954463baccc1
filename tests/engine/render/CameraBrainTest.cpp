/*
 * Drives a real camera through a CameraBrain that picks one active VirtualCamera and moves the
 * camera to it, by a cut or by a blend over time. Tests change the virtual cameras or their
 * targets, then step the world so that the brain can act, and read the result from the camera's
 * transform. The two targets differ only in x, at 0 and 10, so the camera's x tells how far a
 * blend has come.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A real camera with a brain and two set-ups following two anchors 10 m apart.
class CameraBrainTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        GameObject* cam = world.NewObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraBrain>();
        anchorA = world.NewObject("A");
        anchorB = world.NewObject("B");
        anchorB->transform().SetPosition({10, 0, 0});
        a = Setup("CamA", anchorA);
        b = Setup("CamB", anchorB);
        // With b inactive, a is the only candidate at the first step; tests that need b activate
        // it themselves.
        b->gameObject()->SetActive(false);
    }
    VirtualCamera* Setup(const char* name, GameObject* target) {
        auto* v = world.NewObject(name)->AddComponent<VirtualCamera>();
        v->SetFollow(&target->transform());
        return v;
    }
    float CameraX() const { return camera->transform().position().x; }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject *anchorA = nullptr, *anchorB = nullptr;
    VirtualCamera *a = nullptr, *b = nullptr;
};

TEST_F(CameraBrainTest, FirstSetupIsACut) {
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(CameraBrainTest, SwitchingBlendsOverTheDefaultTime) {
    world.Step();
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    world.Step();
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    world.Advance(0.5);
    EXPECT_GT(CameraX(), 3.0f);  // half way in time, eased
    EXPECT_LT(CameraX(), 7.0f);
    // Together with the earlier 0.5 s this makes 1.05 s, just past the default blend time of 1 s,
    // so x must be exactly at the target.
    world.Advance(0.55);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
}

TEST_F(CameraBrainTest, RetargetingTheLiveSetupIsImmediate) {
    world.Step();
    // The active virtual camera stays the same and only its target changes, so no blend starts and
    // the camera jumps the 10 m in one step.
    a->SetFollow(&anchorB->transform());
    world.Step();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
}

TEST_F(CameraBrainTest, BlendTimeIsReadableAndAdjustable) {
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 1.0f);
    brain->defaultBlendTime = 0.2f;
    world.Step();
    // Disabling the component takes a out of the choice just as deactivating its object does. The
    // 0.25 s that follow outlast the shortened blend of 0.2 s.
    a->SetEnabled(false);
    b->gameObject()->SetActive(true);
    world.Advance(0.25);
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
}

TEST_F(CameraBrainTest, LookAtTurnsTheCameraAndFollowOffsetIsInTheTargetsFrame) {
    anchorA->transform().SetEulerAngles({0, 90, 0});  // forward is +X
    // The quarter turn maps the target's +Z to world +X, so 4 m behind becomes x = -4 while the
    // height stays 2.
    a->followOffset = {0, 2, -4};                       // behind and above
    a->SetLookAt(&anchorB->transform());
    world.Step();
    glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    glm::vec3 toB = glm::normalize(anchorB->transform().position() - p);
    // Both vectors have unit length, so 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(camera->transform().forward(), toB), 0.999f);
}

TEST_F(CameraBrainTest, DestroyedTargetReadsAsNullAndTheCameraStays) {
    world.Step();
    Destroy(anchorA);
    world.Step();
    EXPECT_EQ(a->follow(), nullptr);
    // One more frame with a null target: the virtual camera must stay the active one even with
    // nothing to follow.
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), a);
}

TEST_F(CameraBrainTest, HigherPriorityWinsOverLaterActivation) {
    a->priority = 20;
    b->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), a);
}

}  // namespace
