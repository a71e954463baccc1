/*
 * Tests hinge and character joints by hanging boxes from them, stepping the simulation and reading
 * back angles, anchor gaps and connection state. A joint that is given no connected body is held
 * by the world at its anchor. The tests that compare resting angles build a fresh TestWorld for
 * each case, so no body carries over, and they follow the extremes over all frames, because a
 * joint can stray on the way and still settle correctly. The rest cover switching a constraint on
 * and off, a jointed parent and child, which pose counts as angle zero, and the clamping of
 * limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/BoxAt.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

// A dynamic box of the given size at pos, optionally under parent.
Rigidbody* BodyAt(const char* name, glm::vec3 pos, glm::vec3 size, engine::Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(pos);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return g->AddComponent<Rigidbody>();
}

class PhysicsJointTest : public testing_support::WorldTest {};

TEST_F(PhysicsJointTest, HingeSwingsOnlyAboutItsAxisAndStopsAtItsLimits) {
    // A bar reaching along +Z from a pivot held by the world, turning about X:
    // gravity drives the angle towards +90 (the far end goes down).
    struct Case {
        const char* name;
        bool limits;
        float min, max;
        float rest;  // degrees it comes to rest at
    };
    // The bar starts at angle 0. In the last case that is 10 degrees above the range -60 to -10,
    // so the joint has to lift the bar against gravity to -10, and gravity then keeps it pressed
    // against that upper limit.
    const Case cases[] = {
        {"free: hangs straight down", false, 0, 0, 90},
        {"stops at the upper limit", true, 0, 40, 40},
        {"starting outside: pulled in, then held at the nearer limit", true, -60, -10, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        Rigidbody* bar = BodyAt("Bar", {0, 5, 0.5f}, {0.1f, 0.1f, 1.0f});
        bar->SetDrag(0.9f);  // a free swing dies down within the run
        bar->SetAngularDrag(0.9f);
        auto* hinge = bar->gameObject()->AddComponent<engine::HingeJoint>();
        // The bar is 1 m long and centred at z = 0.5, so a local z of -0.5 puts the pivot at its
        // near end, world (0, 5, 0).
        hinge->SetAnchor({0, 0, -0.5f});
        hinge->SetAxis({1, 0, 0});
        hinge->SetUseLimits(c.limits);
        hinge->SetLimits(c.min, c.max);
        float worstGap = 0, worstOffAxis = 0;
        for (int frame = 0; frame < 240; ++frame) {
            local.Step(1);
            worstGap = std::max(worstGap, glm::length(hinge->anchorWorld() - hinge->connectedAnchorWorld()));
            // Turning about X leaves the bar's right vector at (1, 0, 0), where the dot product is
            // 1 and this term is 0. A turn about another axis makes it grow: the 1e-3 allowed
            // below is a tilt of about 2.6 degrees.
            worstOffAxis = std::max(worstOffAxis, 1.0f - glm::dot(bar->transform().right(), glm::vec3(1, 0, 0)));
        }
        EXPECT_TRUE(hinge->isConnected());
        EXPECT_NEAR(hinge->angle(), c.rest, 4.0f);
        EXPECT_LT(worstGap, 0.05f);
        EXPECT_LT(worstOffAxis, 1e-3f);  // never turned about anything but X
    }
}

TEST_F(PhysicsJointTest, CharacterJointHoldsEachSwingLimitAboutItsOwnAxis) {
    // A bar reaching along +Z, twist axis along the bar; gravity swings it about X.
    struct Case {
        const char* name;
        glm::vec3 swingAxis;
        float swing1, swing2;
        float rest;  // swing it comes to rest at
    };
    // Gravity turns the bar about X in all the cases. With X as the swing axis, swing1 is the
    // limit that acts. With Y as the swing axis and Z as the twist axis, X is the third axis, so
    // swing2 (30) stops the fall and the wider swing1 (80) plays no part.
    const Case cases[] = {
        {"swing1 about X holds the fall", {1, 0, 0}, 30, 80, 30},
        {"the wide swing1 lets it fall further", {1, 0, 0}, 70, 20, 70},
        {"swing2 is the limit about the third axis", {0, 1, 0}, 80, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        Rigidbody* bar = BodyAt("Bar", {0, 5, 0.5f}, {0.1f, 0.1f, 1.0f});
        auto* joint = bar->gameObject()->AddComponent<engine::CharacterJoint>();
        joint->SetAnchor({0, 0, -0.5f});
        joint->SetAxis({0, 0, 1});
        joint->SetSwingAxis(c.swingAxis);
        joint->SetSwingLimits(c.swing1, c.swing2);
        float worstSwing = 0;
        for (int frame = 0; frame < 240; ++frame) {
            local.Step(1);
            worstSwing = std::max(worstSwing, joint->swingAngle());
        }
        EXPECT_NEAR(joint->swingAngle(), c.rest, 5.0f);
        // The bar reaches its limit while still moving, so a brief overshoot of up to 8 degrees is
        // accepted along the way, against 5 at rest.
        EXPECT_LT(worstSwing, c.rest + 8.0f);
        EXPECT_LT(glm::length(joint->anchorWorld() - joint->connectedAnchorWorld()), 0.02f);
    }
}

TEST_F(PhysicsJointTest, CharacterJointTwistStaysBetweenItsUnevenLimits) {
    // Sets the spin again in every fixed step, so the twist limit has to hold against a steady
    // drive and not just a single push. FixedUpdate uses body without a null check, so body must
    // be filled in before the first step.
    struct Spinner : engine::Behaviour {
        Rigidbody* body = nullptr;
        float rate = 0;
        void FixedUpdate() override { body->SetAngularVelocity(body->transform().up() * rate); }
    };
    struct Case {
        const char* name;
        float rate;  // radians per second about the twist axis (the bar's own Y)
        float rest;
    };
    // The range -10 to 50 is uneven so that swapped or mirrored limits would show: a positive rate
    // must end at 50 and a negative one at -10. At 2 radians per second, 50 degrees (0.87 radians)
    // take about 0.44 s.
    const Case cases[] = {{"turned one way: the high limit", 2.0f, 50}, {"the other way: the low limit", -2.0f, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        Rigidbody* bar = BodyAt("Bar", {0, 4.5f, 0}, {0.3f, 1.0f, 0.1f});
        auto* joint = bar->gameObject()->AddComponent<engine::CharacterJoint>();
        // The pivot is the top of the bar, at 4.5 + 0.5 = 5. The bar already hangs straight down
        // from it, so gravity adds no swing to the twist being measured.
        joint->SetAnchor({0, 0.5f, 0});
        joint->SetAxis({0, 1, 0});
        joint->SetSwingAxis({1, 0, 0});
        joint->SetTwistLimits(-10, 50);
        auto* spin = bar->gameObject()->AddComponent<Spinner>();
        spin->body = bar;
        spin->rate = c.rate;
        // Both start from the initial twist of 0 and only move outwards, so each case checks the
        // two limits, including the one it turns away from.
        float low = 0, high = 0;
        for (int frame = 0; frame < 120; ++frame) {
            local.Step(1);
            low = std::min(low, joint->twistAngle());
            high = std::max(high, joint->twistAngle());
        }
        EXPECT_NEAR(joint->twistAngle(), c.rest, 5.0f);
        EXPECT_GT(low, -10.0f - 6.0f);
        EXPECT_LT(high, 50.0f + 6.0f);
    }
}

TEST_F(PhysicsJointTest, JointedChildUnderItsParentFallsWithoutComingApart) {
    // The lower body is the upper one's child, as the parts of a model are:
    // both write their poses back after each step, and neither may undo the other.
    BoxAt("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* upper = BodyAt("Upper", {0, 3, 0}, {0.3f, 0.6f, 0.3f});
    // The two boxes meet at y = 2.7: the lower one's top is 2.4 + 0.3 and the upper one's bottom
    // is 3 - 0.3. The joint's anchor, 0.3 above the lower body's centre, sits on that seam.
    Rigidbody* lower = BodyAt("Lower", {0, 2.4f, 0}, {0.2f, 0.6f, 0.2f}, &upper->transform());
    // Turning the parent after the child has been placed carries the child along, so the pair is
    // already tilted as one when the joint is set up.
    upper->transform().SetEulerAngles({0, 0, 35});
    auto* joint = lower->gameObject()->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(upper);
    joint->SetAnchor({0, 0.3f, 0});
    joint->SetAxis({0, -1, 0});
    upper->SetVelocity({2, 0, 1});
    float worstGap = 0, lowest = 1e9f;
    for (int frame = 0; frame < 180; ++frame) {
        world.Step(1);
        worstGap = std::max(worstGap, glm::length(joint->anchorWorld() - joint->connectedAnchorWorld()));
        lowest = std::min({lowest, upper->transform().position().y, lower->transform().position().y});
    }
    EXPECT_LT(worstGap, 0.08f);  // the landing at 7 m/s strains it for a moment
    // The check above bounds the gap over the whole run; this one looks at the last frame, when
    // the bodies have settled and the strain must be gone.
    EXPECT_LT(glm::length(joint->anchorWorld() - joint->connectedAnchorWorld()), 0.005f);
    // The floor's top is at y = 0. A body lying on its side has its centre half its width above
    // that, 0.15 for the upper and 0.1 for the lower, so 0.05 leaves room for slight sinking only.
    EXPECT_GT(lowest, 0.05f);  // both lie on the floor, neither sank through it
    EXPECT_LT(glm::length(upper->velocity()) + glm::length(lower->velocity()), 0.1f);
}

TEST_F(PhysicsJointTest, ConstraintExistsOnlyWhileBothBodiesDoAndOneIsDynamic) {
    Rigidbody* holder = BodyAt("Holder", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    holder->SetKinematic(true);
    Rigidbody* hanging = BodyAt("Hanging", {0, 4, 0}, {0.2f, 1, 0.2f});
    auto* joint = hanging->gameObject()->AddComponent<engine::HingeJoint>();
    joint->SetConnectedBody(holder);
    joint->SetAnchor({0, 0.5f, 0});

    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas in the table must stay without captures; they
        // reach the bodies and the joint through their arguments.
        void (*change)(Rigidbody* holder, Rigidbody* hanging, engine::HingeJoint* joint);
        bool connected;
    };
    // The steps build on each other, as the same bodies go through all of them. Each change that
    // breaks the constraint is undone by the next row, so the order matters. Destroying the holder
    // has to stay last, because the holder pointer must not be used after it.
    const Step steps[] = {
        {"a dynamic body on a kinematic one", [](Rigidbody*, Rigidbody*, engine::HingeJoint*) {}, true},
        {"both kinematic: nothing to hold", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->SetKinematic(true); }, false},
        {"dynamic again", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->SetKinematic(false); }, true},
        {"its collider off", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->GetComponent<engine::BoxCollider>()->SetEnabled(false); }, false},
        {"its collider on", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->GetComponent<engine::BoxCollider>()->SetEnabled(true); }, true},
        {"the other body disabled", [](Rigidbody* o, Rigidbody*, engine::HingeJoint*) { o->SetEnabled(false); }, false},
        {"the other body enabled", [](Rigidbody* o, Rigidbody*, engine::HingeJoint*) { o->SetEnabled(true); }, true},
        {"the joint disabled", [](Rigidbody*, Rigidbody*, engine::HingeJoint* j) { j->SetEnabled(false); }, false},
        {"the joint enabled", [](Rigidbody*, Rigidbody*, engine::HingeJoint* j) { j->SetEnabled(true); }, true},
        {"its object inactive", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->gameObject()->SetActive(false); }, false},
        {"its object active", [](Rigidbody*, Rigidbody* h, engine::HingeJoint*) { h->gameObject()->SetActive(true); }, true},
        {"the other object destroyed", [](Rigidbody* o, Rigidbody*, engine::HingeJoint*) { engine::Destroy(o->gameObject()); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change(holder, hanging, joint);
        // The state is read after two frames, so a change need not take hold at the moment it is
        // made.
        world.Step(2);
        EXPECT_EQ(joint->isConnected(), s.connected);
    }
    // The joint lets go of a destroyed body and reports null. Null here does not mean held by the
    // world, as it does for a joint that never had a connected body: the checks expect it to stay
    // unconnected.
    EXPECT_EQ(joint->connectedBody(), nullptr);
    world.Step(10);  // still simulated, alone now, with no constraint left behind
    EXPECT_FALSE(joint->isConnected());
}

TEST_F(PhysicsJointTest, RestPoseSurvivesTheBodiesBeingMadeAgain) {
    // Configured at rest, then moved while kinematic (as an animation moves a
    // limb), then made dynamic: the limits still count from the first rest.
    Rigidbody* bar = BodyAt("Bar", {0, 5, 0.5f}, {0.1f, 0.1f, 1.0f});
    auto* hinge = bar->gameObject()->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({0, 0, -0.5f});
    hinge->SetAxis({1, 0, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits(-5, 5);
    // Without gravity, the limits are what must bring the bar back once it is dynamic again.
    bar->SetUseGravity(false);
    world.Step(1);
    bar->SetKinematic(true);
    // The turn is about the pivot itself, so the two anchors stay together and only the angle
    // changes.
    bar->transform().RotateAround({0, 5, 0}, {1, 0, 0}, -60);  // lifted 60 degrees
    world.Step(2);
    // The angle is still measured while the bar is kinematic, and from the first rest: a rest
    // taken again in the lifted pose would read 0. At -60 the bar is 55 degrees beyond the lower
    // limit of -5.
    EXPECT_NEAR(hinge->angle(), -60.0f, 0.5f);
    bar->SetKinematic(false);
    world.Advance(2.0);
    EXPECT_GT(hinge->angle(), -5.0f - 3.0f);
    EXPECT_LT(hinge->angle(), 5.0f + 3.0f);
}

TEST_F(PhysicsJointTest, LimitsAreKeptInRangeAndInOrder) {
    GameObject* g = world.NewObject("Joint");
    auto* hinge = g->AddComponent<engine::HingeJoint>();
    // Both values are out of range and in the wrong order: 200 becomes 180, -300 becomes -180, and
    // the smaller one ends up as the minimum.
    hinge->SetLimits(200, -300);
    EXPECT_FLOAT_EQ(hinge->minAngle(), -180);
    EXPECT_FLOAT_EQ(hinge->maxAngle(), 180);
    auto* cj = g->AddComponent<engine::CharacterJoint>();
    cj->SetTwistLimits(30, -20);
    EXPECT_FLOAT_EQ(cj->lowTwistLimit(), -20);
    EXPECT_FLOAT_EQ(cj->highTwistLimit(), 30);
    // Swing limits are held between 3 and 175 degrees, so 0 is raised to 3 and 500 is lowered to
    // 175.
    cj->SetSwingLimits(0, 500);
    EXPECT_FLOAT_EQ(cj->swing1Limit(), 3);
    EXPECT_FLOAT_EQ(cj->swing2Limit(), 175);
    // A zero vector has no direction, so the joint keeps the axis it had, here the default X.
    cj->SetAxis({0, 0, 0});  // ignored
    EXPECT_EQ(cj->axis(), glm::vec3(1, 0, 0));
    // Its length does not matter: a swing axis parallel to the twist axis leaves the third axis
    // undefined, so the default Y stays.
    cj->SetSwingAxis({2, 0, 0});  // along the axis: ignored
    EXPECT_EQ(cj->swingAxis(), glm::vec3(0, 1, 0));
}

}  // namespace

namespace {

TEST_F(PhysicsJointTest, RestIsTakenWhenConfiguredNotWhenTheObjectWakes) {
    // A template sets its joints up, then something turns the part before the
    // objects come alive: the rest is the configured pose.
    engine::HingeJoint* hinge = nullptr;
    {
        // Keeps the new objects from waking until the block ends, so the 50 degree turn falls
        // between configuring the hinge and waking it.
        engine::ConstructionScope scope;
        Rigidbody* bar = BodyAt("Bar", {0, 5, 0.5f}, {0.1f, 0.1f, 1.0f});
        hinge = bar->gameObject()->AddComponent<engine::HingeJoint>();
        hinge->SetAnchor({0, 0, -0.5f});
        hinge->SetAxis({1, 0, 0});
        bar->transform().RotateAround({0, 5, 0}, {1, 0, 0}, 50);
    }
    // A rest taken on waking would already include the turn and read 0.
    EXPECT_NEAR(hinge->angle(), 50.0f, 0.5f);
}

}  // namespace
