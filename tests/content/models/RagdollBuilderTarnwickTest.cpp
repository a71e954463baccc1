/*
 * Checks the ragdoll models end to end: prefabs are built by name, their RagDollTarnwick component
 * is compared with a table of expected parts, then it is switched on and dropped. While the
 * ragdoll is off, its bodies are kinematic, its colliders are disabled and the animator drives the
 * pose. TurnOnOff(true) hands the parts over to physics, and AddForce is called only after that.
 * The physics tests place a floor whose top is y = 0 and measure shapes and joints in world space
 * as the world steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "characters/RagDollTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

const glm::vec3 kDeathImpulse{0, 5, -5};  // what a killed bot's body is pushed with, N·s

// What one prefab is expected to hold. The order of parts after the root is free, since the test
// sorts both lists before comparing, but pushed must match mainRigids in order.
struct Template {
    const char* name;
    std::vector<std::string> parts;  // joints with a body, the root first
    std::vector<std::string> pushed;
};
const Template kTemplates[] = {
    {"HiderFullBody", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}, {"Body", "Head"}},
    {"SeekerPumpkinFullBody", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}, {"Body", "Head"}},
    {"SeekerSlimeFullBody", {"Body"}, {"Body"}},
    {"SeekerStalkerFullBody", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}, {"Body", "Head"}},
    {"SeekerWraithFullBody", {"Body", "Head", "ArmL", "ArmR"}, {"Body", "Head"}},
};

// The lowest point of a collision shape in world space, from its object's pose.
float Lowest(const engine::Collider& c) {
    const engine::Transform& t = c.transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    const glm::vec3 d = c.dimensions();
    const glm::vec3 centre = t.TransformPoint(c.center());
    switch (c.shape()) {
        case engine::Collider::Shape::Box: {
            float low = 1e9f;
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i choose the sign on x, y and z, so 0 to 7 visit the eight
                // corners: i = 5 gives (+, -, +). Sending the corner through TransformPoint
                // accounts for rotation as well as scale.
                glm::vec3 corner = c.center() + 0.5f * d * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                low = std::min(low, t.TransformPoint(corner).y);
            }
            return low;
        }
        case engine::Collider::Shape::Sphere: return centre.y - d.x * std::max({s.x, s.y, s.z});
        case engine::Collider::Shape::Capsule:
        default: {
            const float r = d.x * std::max(s.x, s.z);
            // half runs from the centre to the middle of an end cap, with d.y as the full height.
            // Radius 0.2 and height 1 give 0.3, so an upright capsule reaches 0.3 + 0.2 = 0.5
            // below its centre and a level one 0.2. The clamp at zero turns a capsule shorter than
            // its two caps into a sphere.
            const float half = std::max(0.0f, d.y * s.y * 0.5f - r);
            return centre.y - std::fabs(t.up().y) * half - r;
        }
    }
}

class RagdollBuilderTest : public testing_support::WorldTest {
protected:
    void SetUp() override { ModelKitTarnwick::RegisterAll(); }
};

GameObject* Build(const std::string& name) {
    engine::Prefab* p = engine::PrefabRegistry::Get(name);
    return p ? engine::Instantiate(*p) : nullptr;
}

// Puts the model's lowest shape `gap` metres above y = 0.
void SetOnFloor(GameObject& model, const RagDollTarnwick& ragdoll, float gap) {
    float low = 1e9f;
    for (engine::Collider* c : ragdoll.allColliders) low = std::min(low, Lowest(*c));
    // With the lowest point at -0.3 and a gap of 0.02 the model rises by 0.32. World space matters
    // here because the model may already be rotated.
    model.transform().Translate({0, gap - low, 0}, engine::Space::World);
}

GameObject* Floor() {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 m thick, so centring it at -0.5 puts its top at y = 0, the level that
    // SetOnFloor and the depth check count from.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
    return floor;
}

TEST_F(RagdollBuilderTest, EveryFullBodyHasItsJointedPartsSwitchedOff) {
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.name);
        GameObject* model = Build(t.name);
        ASSERT_NE(model, nullptr);
        auto* ragdoll = model->GetComponent<RagDollTarnwick>();
        ASSERT_NE(ragdoll, nullptr);
        std::vector<std::string> parts, pushed;
        for (Rigidbody* rb : ragdoll->rigids) parts.push_back(rb->name());
        for (Rigidbody* rb : ragdoll->mainRigids) pushed.push_back(rb->name());
        ASSERT_FALSE(parts.empty());
        EXPECT_EQ(parts.front(), "Body");  // the root comes first
        std::sort(parts.begin(), parts.end());
        std::vector<std::string> expected = t.parts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(parts, expected);
        EXPECT_EQ(pushed, t.pushed);
        EXPECT_EQ(ragdoll->mainAnimator, model->GetComponent<engine::Animator>());
        EXPECT_EQ(ragdoll->allColliders.size(), t.parts.size());
        EXPECT_FALSE(ragdoll->active);
        for (engine::Collider* c : ragdoll->allColliders) EXPECT_FALSE(c->enabled());
        for (Rigidbody* rb : ragdoll->rigids) {
            EXPECT_TRUE(rb->isKinematic());
            // Every part but the root hangs from the root by a joint.
            auto* joint = rb->GetComponent<engine::Joint>();
            if (rb == ragdoll->rigids.front()) {
                EXPECT_EQ(joint, nullptr);
            } else {
                ASSERT_NE(joint, nullptr) << rb->name();
                EXPECT_EQ(joint->connectedBody(), ragdoll->rigids.front());
            }
        }
    }
}

TEST_F(RagdollBuilderTest, AliveTheModelIsAnimatedAndNotHit) {
    GameObject* model = Build("HiderFullBody");
    auto* ragdoll = model->GetComponent<RagDollTarnwick>();
    auto* animator = model->GetComponent<engine::Animator>();
    animator->SetInteger("StateType", 1);  // run
    animator->SetTrigger("OnChangeState");
    world.Step(10);
    // The ray runs along +z at 1.2 m through the model's column and misses because the part
    // colliders are disabled. The same ray hits at the end of the test, which shows that the miss
    // was not a matter of aim.
    EXPECT_FALSE(engine::Physics::Raycast({0, 1.2f, -5}, {0, 0, 1}));
    const glm::quat before = model->transform().Find("Body")->Find("LegL")->localRotation();
    world.Step(5);
    EXPECT_NE(model->transform().Find("Body")->Find("LegL")->localRotation(), before);  // the pose still moves
    ragdoll->TurnOnOff(true);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(engine::Physics::Raycast({0, 1.2f, -5}, {0, 0, 1}));
}

TEST_F(RagdollBuilderTest, FallsAndComesToRestOnTheFloorWithItsPartsTogether) {
    struct Start {
        const char* name;
        glm::vec3 euler;  // of the model
        bool pushed;
    };
    const Start starts[] = {
        {"standing", {0, 0, 0}, false},
        {"standing, pushed as a bot dies", {0, 30, 0}, true},
        {"lying on its back", {-90, 0, 0}, false},
        {"lying on its side, pushed", {0, 0, 90}, true},
    };
    for (const Template& t : kTemplates) {
        for (const Start& s : starts) {
            SCOPED_TRACE(std::string(t.name) + ", " + s.name);
            testing_support::TestWorld local;
            ModelKitTarnwick::RegisterAll();
            Floor();
            GameObject* model = Build(t.name);
            auto* ragdoll = model->GetComponent<RagDollTarnwick>();
            model->transform().SetEulerAngles(s.euler);
            // Done after the rotation, since turning the model changes which shape is lowest.
            SetOnFloor(*model, *ragdoll, 0.02f);
            local.Step(2);
            ragdoll->TurnOnOff(true);
            if (s.pushed) ragdoll->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
            const auto joints = model->GetComponentsInChildren<engine::Joint>();
            // Both extremes are gathered over the whole fall, so a deep sink into the floor or a
            // joint pulled apart for one frame fails even if the model ends well.
            float lowest = 1e9f, widestGap = 0;
            for (int frame = 0; frame < 360; ++frame) {  // six seconds
                local.Step(1);
                for (engine::Collider* c : ragdoll->allColliders) lowest = std::min(lowest, Lowest(*c));
                // The two anchors of a joint coincide in world space while it holds; their
                // distance is how far the parts have come apart.
                for (engine::Joint* j : joints)
                    widestGap = std::max(widestGap, glm::length(j->anchorWorld() - j->connectedAnchorWorld()));
            }
            EXPECT_GT(lowest, -0.06f);  // a landing at several m/s sinks a few cm in for a step, no more
            EXPECT_LT(widestGap, 0.06f);
            for (Rigidbody* rb : ragdoll->rigids) {
                EXPECT_LT(glm::length(rb->velocity()), 0.05f) << rb->name();
                EXPECT_LT(glm::length(rb->angularVelocity()), 0.2f) << rb->name();
                // Low speed alone would also be met by a part hanging in the air, hence the height
                // limit.
                EXPECT_LT(rb->transform().position().y, 2.0f) << rb->name();
            }
        }
    }
}

TEST_F(RagdollBuilderTest, AReusedModelStandsAgainInItsPose) {
    Floor();
    GameObject* model = Build("SeekerStalkerFullBody");
    auto* ragdoll = model->GetComponent<RagDollTarnwick>();
    std::vector<glm::vec3> pose;
    for (Rigidbody* rb : ragdoll->rigids) pose.push_back(rb->transform().localPosition());
    // The second round starts from a model that has already fallen once, which catches state left
    // over from the first life.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        ragdoll->TurnOnOff(true);
        ragdoll->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
        world.Advance(1.5);
        EXPECT_LT(ragdoll->rigids.front()->transform().position().y, 0.8f);  // down
        // No TurnOnOff(false) is called: the reset has to come from the deactivation and
        // reactivation alone.
        model->SetActive(false);  // back to the pool
        world.Step(1);
        model->SetActive(true);
        EXPECT_FALSE(ragdoll->active);
        EXPECT_TRUE(model->GetComponent<engine::Animator>()->enabled());
        for (std::size_t i = 0; i < pose.size(); ++i) {
            EXPECT_LT(glm::length(ragdoll->rigids[i]->transform().localPosition() - pose[i]), 1e-4f);
            EXPECT_TRUE(ragdoll->rigids[i]->isKinematic());
        }
        world.Step(3);
    }
}

}  // namespace
