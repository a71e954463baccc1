/*
 * Checks how the camera rig chooses among its virtual cameras and how the real camera follows that
 * choice. The rig enables one set-up at a time, and the brain on the main camera picks it up in
 * the next frame, either cutting or blending to it. Most rig tests therefore change the rig first,
 * check its own state, then step the world and check the brain or the camera position. The later
 * tests cover three independent pieces: following with an offset, copying the camera's
 * orientation, and scaling the view to the screen's shape.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"
#include "input/AutoSizeCamera.h"
#include "input/CameraControllerTarnwick.h"
#include "input/FollowPlayerTarnwick.h"
#include "input/ObjectLookAtCameraController.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::VirtualCamera;

namespace {

// A main camera with a brain, and a rig of `count` set-ups, each following an
// anchor of its own 10 m further along x.
class CameraRigTest : public testing_support::WorldTest {
protected:
    // Can be called again within a test, but it appends to both vectors, so the caller must
    // destroy the old objects and clear the vectors first.
    void Build(int count) {
        GameObject* cam = world.NewObject("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        brain = cam->AddComponent<engine::CameraBrain>();
        GameObject* rigObject = world.NewObject("CameraController");
        // The rig is kept inactive while its list is filled. Otherwise its set-up could run as
        // soon as the component is added and find no cameras.
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CameraControllerTarnwick>();
        for (int i = 0; i < count; ++i) {
            GameObject* anchor = world.NewObject("Anchor");
            // Anchors stand at x = 0, 10, 20 and so on, so the camera's position tells which
            // set-up is in use.
            anchor->transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
            anchors.push_back(anchor);
            auto* v = world.NewObject("Setup")->AddComponent<VirtualCamera>();
            v->SetFollow(&anchor->transform());
            setups.push_back(v);
            rig->cameras.push_back(v);
        }
        // Activating the object starts the rig with its list complete, and the step lets the brain
        // choose its first camera.
        rigObject->SetActive(true);
        world.Step();
    }
    // Returns positions in the list, so comparing with a single-element vector proves both that
    // the right set-up is on and that the others are off.
    std::vector<int> Enabled() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < setups.size(); ++i)
            if (setups[i]->enabled()) out.push_back(static_cast<int>(i));
        return out;
    }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }

    // Plain pointers to objects that live in the world; the fixture does not delete them.
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    CameraControllerTarnwick* rig = nullptr;
    std::vector<GameObject*> anchors;
    std::vector<VirtualCamera*> setups;
};

TEST_F(CameraRigTest, SetUpSwitchesOnOnlyTheFirstAndFindsTheBrain) {
    Build(3);
    EXPECT_EQ(CameraControllerTarnwick::Ins(), rig);
    EXPECT_EQ(rig->mainCamera.Get(), brain);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_EQ(rig->currentCamera.Get(), setups[0]);
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    EXPECT_EQ(brain->activeVirtualCamera(), setups[0]);
}

TEST_F(CameraRigTest, TimeChangeCameraIsTheBrainsBlendTime) {
    Build(1);
    EXPECT_FLOAT_EQ(rig->TimeChangeCamera(), 1.0f);
    // Changed after the rig was set up, so the rig must read the brain's value when asked and not
    // keep a copy from the start.
    brain->defaultBlendTime = 0.4f;
    EXPECT_FLOAT_EQ(rig->TimeChangeCamera(), 0.4f);
}

TEST_F(CameraRigTest, SwitchingCyclesThroughTheListAndWraps) {
    struct Case {
        // The index expected is the number of switches modulo the count: 4 switches over 3 set-ups
        // give 1, and a single set-up stays at 0.
        int count, switches, index;
    } cases[] = {{1, 1, 0}, {1, 3, 0}, {3, 1, 1}, {3, 2, 2}, {3, 3, 0}, {3, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " set-ups, " << c.switches << " switches");
        for (GameObject* a : anchors) engine::Destroy(a);
        for (VirtualCamera* v : setups) engine::Destroy(v->gameObject());
        // On the first pass nothing has been built, so the vectors are empty and both pointers are
        // null.
        if (rig) engine::Destroy(rig->gameObject());
        if (camera) engine::Destroy(camera->gameObject());
        // Lets the destruction finish before a new rig is built, since Ins() gives access to a
        // single rig.
        world.Step();
        anchors.clear();
        setups.clear();
        Build(c.count);
        // All switches happen without a frame between them, so the rig's own state must be right
        // at once; the brain is checked after the step.
        for (int i = 0; i < c.switches; ++i) rig->SwitchCamera();
        EXPECT_EQ(rig->currentCameraIndex, c.index);
        EXPECT_EQ(rig->currentCamera.Get(), setups[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(Enabled(), std::vector<int>{c.index});
        world.Step();
        EXPECT_EQ(brain->activeVirtualCamera(), setups[static_cast<std::size_t>(c.index)]);
    }
}

TEST_F(CameraRigTest, FollowWithoutSwitchingRetargetsTheActiveSetUpAtOnce) {
    Build(2);
    GameObject* target = world.NewObject("Target");
    target->transform().SetPosition({3, 4, 5});
    // The first flag also makes the set-up look at the target, and the second asks for a switch to
    // the next set-up.
    rig->SetCameraFollow(&target->transform(), true, false);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_EQ(setups[0]->follow(), &target->transform());
    EXPECT_EQ(setups[0]->lookAt(), &target->transform());
    world.Step();
    // The active set-up stays the same, so the brain has nothing to blend from and the camera is
    // at its new target after one frame.
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(3, 4, 5));
}

TEST_F(CameraRigTest, FollowWithSwitchingBlendsOverTimeChangeCamera) {
    Build(2);
    brain->defaultBlendTime = 0.5f;
    GameObject* target = world.NewObject("Target");
    target->transform().SetPosition({0, 0, 20});
    rig->SetCameraFollow(&target->transform(), false, true);
    EXPECT_EQ(rig->currentCameraIndex, 1);
    EXPECT_EQ(setups[1]->follow(), &target->transform());
    EXPECT_EQ(setups[0]->follow(), &anchors[0]->transform());  // the old set-up keeps its target
    world.Step();
    EXPECT_TRUE(brain->isBlending());
    // Halfway in time, a straight line from z = 0 to 20 would be at 10. The wide limits of 4 and
    // 16 accept an eased curve but reject both a jump and a standstill.
    world.Advance(rig->TimeChangeCamera() / 2);
    EXPECT_GT(CameraPosition().z, 4.0f);  // eased, part way
    EXPECT_LT(CameraPosition().z, 16.0f);
    // The extra 0.05 s goes past the end of the blend, so rounding in the frame steps cannot leave
    // it unfinished.
    world.Advance(rig->TimeChangeCamera() / 2 + 0.05);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(CameraPosition().z, 20.0f);
}

// With one set-up the next index wraps back to 0, so asking for a switch must not turn off the
// only camera or start a blend.
TEST_F(CameraRigTest, SwitchingASingleSetUpOnlyRetargetsIt) {
    Build(1);
    GameObject* target = world.NewObject("Target");
    target->transform().SetPosition({7, 0, 0});
    rig->SetCameraFollow(&target->transform(), false, true);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_TRUE(setups[0]->enabled());
    world.Step();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(7, 0, 0));
}

TEST_F(CameraRigTest, AnEmptyListIsReportedAndCallsAreSkipped) {
    // The rig still exists but has no current camera, so each call must notice the empty list
    // before using an index.
    Build(0);
    EXPECT_TRUE(world.log().Contains("no camera set-ups"));
    rig->SwitchCamera();
    rig->SetCameraFollow(&camera->transform(), false, true);
    EXPECT_FALSE(rig->currentCamera);
}

// The rig's smaller pieces, each on its own.
using CameraPieceTest = testing_support::WorldTest;

TEST_F(CameraPieceTest, FollowPlayerKeepsTheOffsetAfterTheFrameAndLeavesRotation) {
    GameObject* target = world.NewObject("Target");
    auto* follower = world.NewObject("Follower")->AddComponent<FollowPlayerTarnwick>();
    follower->transform().SetEulerAngles({0, 45, 0});
    // Taken before the target starts to turn, as the reference that shows the follower's rotation
    // is left alone.
    const glm::quat turned = follower->transform().rotation();
    follower->target = target;
    follower->offset = {0, 10, -3};
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(5, 1, -2), glm::vec3(-8, 0, 30)}) {
        target->transform().SetPosition(at);
        target->transform().SetEulerAngles({0, 90, 0});  // the target's turn does not move the offset
        world.Step();
        // The offset is added in world axes: (-8, 0, 30) + (0, 10, -3) gives (-8, 10, 27),
        // although the target has turned by 90 degrees.
        EXPECT_EQ(follower->transform().position(), at + glm::vec3(0, 10, -3));
        EXPECT_EQ(follower->transform().rotation(), turned);
    }
    engine::Destroy(target);
    // With its target destroyed, the follower must neither fail nor fall back to the origin.
    world.Step(2);
    EXPECT_EQ(follower->transform().position(), glm::vec3(-8, 10, 27));  // stays where it was
}

TEST_F(CameraPieceTest, ObjectLookAtFacesTheSameWayAsTheMainCamera) {
    GameObject* cam = world.NewObject("Main Camera");
    cam->AddComponent<engine::Camera>();
    auto* marker = world.NewObject("Marker")->AddComponent<ObjectLookAtCameraController>();
    marker->transform().SetPosition({4, 1, 9});
    for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(20, 90, 0), glm::vec3(-35, 200, 0)}) {
        cam->transform().SetEulerAngles(euler);
        world.Step();
        const engine::Transform& c = cam->transform();
        const engine::Transform& m = marker->transform();
        // A dot product above 0.9999 means the directions differ by less than about 0.8 degrees.
        // Checking forward alone would miss a roll, so up is compared as well.
        EXPECT_GT(glm::dot(m.forward(), c.forward()), 0.9999f);
        EXPECT_GT(glm::dot(m.up(), c.up()), 0.9999f);
        EXPECT_EQ(m.position(), glm::vec3(4, 1, 9));
    }
}

TEST_F(CameraPieceTest, AutoSizeCameraScalesByTheAspectRatioOnce) {
    struct Case {
        int width, height;
        // The factor is 16:9 divided by the screen's own ratio: at 2400x1080 it is 1.778 / 2.222 =
        // 0.8, which turns a field of view of 60 into 48.
        float factor;
    } cases[] = {
        {1920, 1080, 1.0f},          // the reference
        {1280, 720, 1.0f},           // same shape, other size
        {2400, 1080, 0.8f},           // wider: below 1
        {1440, 1080, 4.0f / 3.0f},   // 4:3
        {1080, 1920, 3.160494f},     // portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetResolution(c.width, c.height);
        GameObject* go = world.NewObject("Camera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView = 60;
        cam->orthographicSize = 5;
        auto* sizer = go->AddComponent<AutoSizeCamera>();
        sizer->mainCamera = cam;
        // Several frames are run to show that the scaling happens once; applied in every one of
        // three frames, 0.8 would become 0.512.
        world.Step(3);
        EXPECT_NEAR(cam->fieldOfView, 60 * c.factor, 1e-3f);
        EXPECT_NEAR(cam->orthographicSize, 5 * c.factor, 1e-4f);
        engine::Destroy(go);
        world.Step();
    }
}

}  // namespace
