#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "foundation/ListExtension.h"
#include "foundation/ObjectsSort.h"
#include "foundation/TransformExtension.h"
#include "foundation/Vector3Extension.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using FerroExtension::ListExtension;
using FerroExtension::TransformExtension;
using FerroExtension::Vector3Extension;

namespace {

class GeometryHelpersTest : public testing_support::WorldTest {};

TEST_F(GeometryHelpersTest, SortChildCentresARowOrAColumnAndKeepsEachZ) {
    struct Case {
        bool horizontal;
        std::vector<glm::vec3> expected;
    };
    const Case cases[] = {
        {true, {{-10, 0, 1}, {0, 0, 2}, {10, 0, 3}}},
        {false, {{0, 10, 1}, {0, 0, 2}, {0, -10, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        engine::GameObject* parent = world.NewObject("Row");
        for (int i = 0; i < 3; ++i)
            world.NewObject("Child", &parent->transform())->transform().SetLocalPosition({7, 7, float(i + 1)});
        auto* sorter = parent->AddComponent<FerroExtension::ObjectsSort>();
        sorter->distanceBetweenList = 10;
        sorter->isHorizontal = c.horizontal;
        sorter->Sort();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(parent->transform().GetChild(i)->localPosition(), c.expected[i]);
    }
}

TEST_F(GeometryHelpersTest, OneCoordinateSettersKeepTheOthers) {
    engine::GameObject* parent = world.NewObject("Parent");
    parent->transform().SetPosition({100, 0, 0});
    engine::Transform& t = world.NewObject("T", &parent->transform())->transform();
    t.SetPosition({1, 2, 3});
    TransformExtension::SetXPos(t, 5);
    TransformExtension::SetYPos(t, 6);
    EXPECT_EQ(t.position(), glm::vec3(5, 6, 3));
    TransformExtension::SetZLocalPos(t, 9);
    EXPECT_EQ(t.localPosition(), glm::vec3(-95, 6, 9));
    TransformExtension::SetYLocalScale(t, 4);
    EXPECT_EQ(t.localScale(), glm::vec3(1, 4, 1));
    TransformExtension::SetZEulerAngle(t, 30);
    EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3);
}

TEST_F(GeometryHelpersTest, ConeDirectionsRepeatThePositiveEdge) {
    engine::Transform& t = world.NewObject("Shooter")->transform();  // facing +z, right is +x
    auto angleOf = [](const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); };
    struct Case {
        float catchAngle;
        int numOfRay;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {30, 2, {-30, 30, 0, 30}},
        {45, 3, {-45, 45, -15, 15, 45}},
        {30, 0, {-30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numOfRay);
        const auto dirs = TransformExtension::GetConeDirectionVectors(t, c.catchAngle, c.numOfRay);
        ASSERT_EQ(dirs.size(), c.angles.size());
        for (std::size_t i = 0; i < dirs.size(); ++i) {
            EXPECT_NEAR(angleOf(dirs[i]), c.angles[i], 1e-3);
            EXPECT_NEAR(glm::length(dirs[i]), 1, 1e-5);
        }
    }
    // Turned to face +x, a positive angle turns towards its right (-z).
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(TransformExtension::GetConeDirectionVectors(t, 90, 0)[1].z, -1, 1e-5);
}

TEST_F(GeometryHelpersTest, PathMagnitudeIsTheWalkingLengthOnTheRealMesh) {
    engine::GameObject* level = world.NewObject("Level");
    testing_support::ThreeRoomNavMesh::Build(level);
    engine::Transform& t = world.NewObject("Walker")->transform();
    t.SetPosition({-10, 0, 0});
    struct Case {
        const char* name;
        glm::vec3 destination;
        float atLeast, atMost;
    };
    const Case cases[] = {
        {"straight across the room", {-7, 0, 0}, 2.99f, 3.01f},
        {"around the wall's end", {0, 0, 0}, 12.0f, 13.5f},
        {"through the closed door (all areas)", {10, 0, 0}, 20.0f, 24.0f},
        {"the same point: one corner", {-10, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float d = TransformExtension::TotalNavmeshPathMagnitude(t, c.destination);
        EXPECT_GE(d, c.atLeast);
        EXPECT_LE(d, c.atMost);
    }
    t.SetPosition({0, 40, 0});  // off the mesh: no path
    EXPECT_EQ(TransformExtension::TotalNavmeshPathMagnitude(t, {-7, 0, 0}), 0);
}

TEST(Vector3ExtensionTest, RoundsHalvesToEvenInDoublePrecision) {
    EXPECT_EQ(Vector3Extension::Round({1.25f, 2.5f, -0.125f}, 1), glm::vec3(1.2f, 2.5f, -0.1f));
    EXPECT_EQ(Vector3Extension::Round({2.5f, 3.5f, -2.5f}, 0), glm::vec3(2, 4, -2));
    EXPECT_EQ(Vector3Extension::Round({1.23456f, 0, 0}, -3), glm::vec3(1, 0, 0));  // places below 0 act as 0
}

TEST(Vector3ExtensionTest, ToVector3ParsesThreeNumbersOrGivesZero) {
    struct Case {
        const char* text;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"(1.5,2,3)", {1.5f, 2, 3}},     {"1.5,2,3", {1.5f, 2, 3}},   {"(1.5, 2, 3)", {1.5f, 2, 3}},
        {"1,2,3,4", {1, 2, 3}},          {"1.5,2", {0, 0, 0}},        {"(1,x,3)", {0, 0, 0}},
        {"", {0, 0, 0}},                 {"(1,2,3", {0, 0, 0}},       {"1,2,", {0, 0, 0}},
        {"1e40,0,0", {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector3Extension::ToVector3(c.text), c.expected) << c.text;
}

class RandomHelpersTest : public testing_support::WorldTest {};

TEST_F(RandomHelpersTest, RandomInRangeStaysInItsBoxAndZeroKeepsACoordinate) {
    const glm::vec3 pos(10, 20, 30);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = Vector3Extension::GetRandomInRange(pos, 2, 0, 0.5f);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_GE(lo.x, 8);
    EXPECT_LE(hi.x, 12);
    EXPECT_LT(lo.x, 8.1f);
    EXPECT_GT(hi.x, 11.9f);
    EXPECT_EQ(lo.y, 20);
    EXPECT_EQ(hi.y, 20);
    EXPECT_GE(lo.z, 29.5f);
    EXPECT_LE(hi.z, 30.5f);
}

TEST_F(RandomHelpersTest, RandomElementPicksOnlyCandidatesAndNoneWhenThereAreNone) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ListExtension::RandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtension::RandomElement<int>(list, [](const int& v) { return v > 10; }), 0);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 600; ++i) ++seen[ListExtension::RandomElement<int>(list, [](const int& v) { return v % 2 == 0; })];
    EXPECT_EQ(seen[1] + seen[3] + seen[5], 0);
    for (int v : {2, 4, 6}) EXPECT_GT(seen[v], 150);
    std::vector<int*> pointers;
    EXPECT_EQ(ListExtension::RandomElement(pointers), nullptr);
    EXPECT_EQ(ListExtension::Clone(list), list);
}

}  // namespace
