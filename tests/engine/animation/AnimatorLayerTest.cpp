/*
 * Tests how an animator combines its layers into joint poses and what survives a change of
 * controller. Clips that hold one fixed pose make the result independent of time, so the expected
 * angles can be worked out by hand. The fixture builds a small joint tree with a rest pose on the
 * arm, and the poses are applied on top of that rest. Tests set a controller, advance the animator
 * and then read the transforms, since the pose is written during Advance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using Type = AnimatorControllerParameterType;
using Names = std::vector<std::string>;

// A clip holding every listed joint turned by `degrees` about X and raised by `lift`.
std::shared_ptr<AnimationClip> Hold(const std::string& name, std::vector<std::string> joints, float degrees,
                                    float lift = 0.0f, const char* event = nullptr) {
    auto c = std::make_shared<AnimationClip>(name, 1.0f, true);
    // The count is taken before the names are moved away, and the sampler uses it to write one
    // pose for each joint, in the order listed.
    const std::size_t n = joints.size();
    c->SetJoints(std::move(joints));
    c->SetSampler([n, degrees, lift](float, JointPose* out) {
        for (std::size_t i = 0; i < n; ++i) {
            out[i].rotation = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
            out[i].position = {0, lift, 0};
        }
    });
    // The clip lasts 1 s, so the event falls at 0.5 s; without a name the clip raises nothing.
    if (event) c->AddEventAtNormalizedTime(event, 0.5f);
    return c;
}

// A turn by angle a about X has x = sin(a/2) and w = cos(a/2), so twice the arc tangent gives a
// back with its sign. This holds only for rotations purely about X.
float DegreesAboutX(const Transform* t) {
    glm::quat q = t->localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

// Root -> Body -> ArmR, LegL; the arm rests turned 10 degrees and 0.5 m up.
class AnimatorLayerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The object names matter: clips and masks refer to joints by these names.
        root = world.NewObject("Model");
        body = world.NewObject("Body", &root->transform());
        arm = world.NewObject("ArmR", &body->transform());
        leg = world.NewObject("LegL", &body->transform());
        // The arm's rest differs from zero in both turn and height, so a pose that replaced the
        // rest instead of adding to it would show up in the results.
        arm->transform().SetLocalPosition({0, 0.5f, 0});
        arm->transform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
        animator = root->AddComponent<Animator>();
        animator->animationEvent.Add([this](const std::string& n) { events.push_back(n); });
    }
    // Base: "Run" holds legs and arm at 40 degrees. Overlay "Strike" on the arm only: "Empty" or "Swing" at -90.
    std::shared_ptr<AnimatorController> Layered(float overlayWeight) {
        auto c = std::make_shared<AnimatorController>("Layered");
        c->AddParameter("Go", Type::Trigger);
        c->AddLayer("Base");
        // "Missing" names no object in the tree: a clip may list a joint the model lacks, and its
        // other joints must still move.
        c->AddState(0, "Run", Hold("Run", {"LegL", "ArmR", "Missing"}, 40.0f, 0.0f, "Step"));
        int strike = c->AddLayer("Strike", overlayWeight, {"ArmR"});
        // Added first, so the layer starts in this state unless a test plays Swing.
        c->AddState(strike, "Empty", nullptr);
        // Swing also turns LegL, which the layer's mask leaves out, so the leg shows whether the
        // mask is kept.
        c->AddState(strike, "Swing", Hold("Swing", {"ArmR", "LegL"}, -90.0f, 0.25f, "Hit"));
        return c;
    }
    GameObject *root = nullptr, *body = nullptr, *arm = nullptr, *leg = nullptr;
    Animator* animator = nullptr;
    Names events;
};

TEST_F(AnimatorLayerTest, AMaskedLayerMovesOnlyItsJointsByItsWeight) {
    struct Case {
        float weight;
        bool swing;        // the overlay plays Swing (else Empty)
        float armDegrees;  // rest 10 then the blend of 40 and -90
        float armLift;
        Names events;
    };
    // At weight 0.5 the arm blends 40 and -90 to -25, and with its rest of 10 ends at -15 degrees.
    // The lift of 0.25 is halved to 0.125 and added to the rest height of 0.5, giving 0.625.
    const Case cases[] = {
        {1.0f, true, 10 - 90, 0.75f, {"Step", "Hit"}},
        {0.5f, true, 10 - 25, 0.625f, {"Step", "Hit"}},
        {0.0f, true, 10 + 40, 0.5f, {"Step"}},  // no events from a layer at weight 0
        {1.0f, false, 10 + 40, 0.5f, {"Step"}},  // an empty state lets the base layer show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << (c.swing ? " swing" : " empty"));
        events.clear();
        animator->SetController(Layered(c.weight));
        if (c.swing) animator->Play("Swing", 1);
        // Long enough to pass the events at 0.5 s in both clips; the base layer's is expected
        // first.
        animator->Advance(0.6f);
        EXPECT_NEAR(DegreesAboutX(&arm->transform()), c.armDegrees, 1e-3f);
        EXPECT_NEAR(arm->transform().localPosition().y, c.armLift, 1e-5f);
        EXPECT_NEAR(DegreesAboutX(&leg->transform()), 40.0f, 1e-3f);  // outside the mask: the base layer's
        EXPECT_EQ(events, c.events);
        // A direct change of controller keeps states that both sets share, so Swing could carry
        // over into the next case. Clearing the controller in between lets each case start anew.
        animator->SetController(nullptr);
    }
}

TEST_F(AnimatorLayerTest, LayerWeightsReadBackAndClamp) {
    animator->SetController(Layered(0.3f));
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Strike"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.3f);
    animator->SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(0, 0.0f);  // the base layer always plays fully
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorLayerTest, ASetWithoutAJointPutsItBackAtRest) {
    animator->SetController(Layered(1.0f));
    // The base layer turns the arm by 40 degrees here, so the return to rest checked below is a
    // real move.
    animator->Advance(0.1f);
    auto only = std::make_shared<AnimatorController>("LegsOnly");
    only->AddLayer("Base");
    only->AddState(0, "Kick", Hold("Kick", {"LegL"}, 20.0f));
    animator->SetController(only);
    animator->Advance(0.1f);
    EXPECT_NEAR(DegreesAboutX(&arm->transform()), 10.0f, 1e-3f);
    EXPECT_NEAR(arm->transform().localPosition().y, 0.5f, 1e-6f);
    EXPECT_NEAR(DegreesAboutX(&leg->transform()), 20.0f, 1e-3f);
}

TEST_F(AnimatorLayerTest, ReplacingTheSetKeepsSharedStatesAndValuesButNotTriggers) {
    // Both sets use the same state and parameter names; only Run's angle differs, which shows
    // whose clip is playing after the change.
    auto make = [](const std::string& name, float degrees) {
        auto c = std::make_shared<AnimatorController>(name);
        c->AddParameter("StateType", Type::Int);
        c->AddParameter("OnChangeState", Type::Trigger);
        c->AddLayer("Base");
        c->AddState(0, "Idle", Hold("Idle", {"LegL"}, 0.0f));
        c->AddState(0, "Run", Hold("Run", {"LegL"}, degrees));
        return c;
    };
    animator->SetController(make("Pistol", 30.0f));
    animator->Play("Run", 0, 0.25f);
    animator->SetInteger("StateType", 1);
    animator->SetTrigger("OnChangeState");
    animator->SetController(make("Rifle", 50.0f));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(animator->GetInteger("StateType"), 1);
    // Values carry over to the new set but a pending trigger does not, so a request made under the
    // old set cannot start a transition in the new one.
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("OnChangeState")));
    // A step of zero length writes the new set's pose without moving the time.
    animator->Advance(0.0f);
    EXPECT_NEAR(DegreesAboutX(&leg->transform()), 50.0f, 1e-3f);
}

TEST_F(AnimatorLayerTest, ABadSetSaysWhatIsWrong) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddParameter("Speed", Type::Float);
    c->AddLayer("Base");
    c->AddState(0, "A", nullptr);
    AnimatorStateTransition t;
    t.destination = 0;
    t.conditions = {{AnimatorConditionMode::Equals, "Speed", 1.0f}};  // Equals needs an int
    c->AddTransition(0, 0, t);
    EXPECT_FALSE(c->ok());
    EXPECT_TRUE(world.log().Contains("Broken"));
    auto d = std::make_shared<AnimatorController>("Unknown");
    d->AddLayer("Base");
    d->AddState(0, "A", nullptr);
    // The transition is used again with only its conditions replaced. Its destination 0 is a real
    // state in this set too, so the unknown parameter is the only thing wrong.
    t.conditions = {{AnimatorConditionMode::If, "Nowhere", 0}};
    d->AddAnyStateTransition(0, t);
    EXPECT_FALSE(d->ok());
    EXPECT_TRUE(world.log().Contains("Nowhere"));
}

}  // namespace

TEST_F(AnimatorLayerTest, AJointThePoseLeavesInPlaceKeepsItsChangeStamp) {
    animator->SetController(Layered(1.0f));
    animator->Advance(0.1f);  // the held pose is written once
    // The stamp also serves as a check on the parents, since a world position depends on them;
    // Root and Body have no pose in these clips and stay still.
    const std::uint64_t armStamp = arm->transform().worldVersion();
    const std::uint64_t legStamp = leg->transform().worldVersion();
    animator->Advance(0.1f);  // the same pose again: nothing moves, nothing is stamped
    EXPECT_EQ(arm->transform().worldVersion(), armStamp);
    EXPECT_EQ(leg->transform().worldVersion(), legStamp);
    // Moved away by something else, the joint is put back on the next step.
    leg->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The pose has not changed since the last step, so the animator cannot skip the write on that
    // ground alone: it has to notice that the leg itself is no longer where the pose puts it.
    animator->Advance(0.1f);
    EXPECT_NEAR(DegreesAboutX(&leg->transform()), 40.0f, 1e-3f);
    EXPECT_GT(leg->transform().worldVersion(), legStamp);
    // Putting the leg back must not touch its sibling, which was already in place.
    EXPECT_EQ(arm->transform().worldVersion(), armStamp);
}
