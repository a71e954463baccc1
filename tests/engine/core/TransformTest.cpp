/*
 * Checks how transforms compose, convert and report placement, using objects created in the test
 * world that the shared fixture supplies. Each test sets local or world values through one call
 * and reads them back through another, so setters and getters have to agree across a parent link.
 * Vectors are compared through one tolerance helper. The later tests turn to the hierarchy itself:
 * reparenting, refused cycles, change versions and lookup by path.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    // The difference must be below eps on every axis, so one axis that is off, or a NaN, fails the
    // whole comparison.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}
using TransformTest = WorldTest;
}  // namespace

TEST_F(TransformTest, AxesFollowYawAndPitch) {
    Transform& t = world.NewObject()->transform();
    // An unrotated transform looks along +Z; the expectations below are turns away from that.
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0})) << "a positive yaw turns toward +X (right)";
    EXPECT_TRUE(Near(t.right(), {0, 0, -1}));
    t.SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t.forward(), {0, -1, 0})) << "a positive pitch looks down";
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    Transform& t = world.NewObject()->transform();
    // 270 and 350 must come back as such and not as -90 and -10, so angles are reported as
    // positive turns.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {0, 0, 0}};
    for (const glm::vec3& e : cases) {
        t.SetEulerAngles(e);
        EXPECT_TRUE(Near(t.eulerAngles(), e, 1e-2f));
    }
}

TEST_F(TransformTest, ChildWorldValuesComposeParentPlacement) {
    auto* parent = world.NewObject("p");
    auto* child = world.NewObject("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // The child's offset is scaled first, then turned, then moved: (0, 0, 1) doubles to (0, 0, 2),
    // the yaw of 90 makes it (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
    child->transform().SetPosition({10, 4, 0});
    // A world position is converted back into the parent's space: (10, 4, 0) less (10, 0, 0)
    // leaves 4 up, halved by the parent's scale of 2.
    EXPECT_TRUE(Near(child->transform().localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsOrResetsWorldPlacement) {
    auto* a = world.NewObject("a");
    a->transform().SetPosition({5, 0, 0});
    auto* b = world.NewObject("b");
    b->transform().SetPosition({1, 1, 1});
    // With true the world position holds and the local one is recomputed: 1 - 5 = -4 on x.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().localPosition(), {-4, 1, 1}));
    auto* c = world.NewObject("c");
    c->transform().SetPosition({1, 1, 1});
    // With false the local values are kept as they were, so (1, 1, 1) is now read relative to a
    // and lands at x = 6.
    c->transform().SetParent(&a->transform(), false);
    EXPECT_TRUE(Near(c->transform().position(), {6, 1, 1}));
    // Without the second argument the world position is kept, as with true.
    c->transform().SetParent(nullptr);
    EXPECT_TRUE(Near(c->transform().position(), {6, 1, 1}));
    EXPECT_EQ(c->transform().parent(), nullptr);
}

TEST_F(TransformTest, CannotBecomeItsOwnDescendant) {
    auto* a = world.NewObject("a");
    auto* b = world.NewObject("b", &a->transform());
    // This would close a loop a -> b -> a. The call is refused with a log message, and both
    // existing parent links stay as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_TRUE(world.log().Contains("descendant"));
}

TEST_F(TransformTest, WorldVersionNoticesAncestorMoves) {
    auto* a = world.NewObject("a");
    auto* b = world.NewObject("b", &a->transform());
    auto v = b->transform().worldVersion();
    (void)b->transform().position();
    EXPECT_EQ(b->transform().worldVersion(), v) << "reading does not count as moving";
    // Only the parent is touched, yet the child's version has to differ, since its world position
    // depends on the parent.
    a->transform().SetPosition({0, 1, 0});
    EXPECT_NE(b->transform().worldVersion(), v);
}

TEST_F(TransformTest, LookAtAndFindByPath) {
    auto* a = world.NewObject("a");
    a->transform().SetPosition({0, 0, 0});
    a->transform().LookAt({-3, 0, 0});
    EXPECT_TRUE(Near(a->transform().forward(), {-1, 0, 0}));
    auto* b = world.NewObject("b", &a->transform());
    auto* c = world.NewObject("c", &b->transform());
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    // Each path step looks among direct children, so a grandchild is not found by its bare name.
    EXPECT_EQ(a->transform().Find("c"), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
}
