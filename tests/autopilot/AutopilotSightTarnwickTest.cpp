// What the autopilot can know: sight through the camera's view and past walls, the scan, the mini-map,
// memory that fades, the search of the floor not seen lately, and whom it goes for.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "autopilot/AutopilotRouteTarnwick.h"
#include "autopilot/AutopilotSightTarnwick.h"
#include "autopilot/AutopilotSkillTarnwick.h"
#include "autopilot/AutopilotTargetTarnwick.h"
#include "autopilot/AutopilotTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/BoxCollider.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace {

using characters_test::TestCharacter;
using Eye = AutopilotSightTarnwick::Eye;
using testing_support::ThreeRoomNavMesh;

// The three rooms with their walls standing as physics shapes too (what stops sight), and the doorway
// between B and C shut by a door leaf: a closed level.
class AutopilotSightTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        ThreeRoomNavMesh::Build(world.NewObject("Level"));
        for (const auto& source : ThreeRoomNavMesh::Sources())
            if (source.kind == engine::NavMeshBuildSource::Kind::Obstacle) Wall(glm::vec3(source.transform[3]), source.size);
        door = Wall({5, 1, 0}, {0.2f, 2, 2});  // the leaf in the doorway
        // The outer walls of the floor.
        Wall({0, 1.5f, 5.2f}, {30, 3, 0.4f});
        Wall({0, 1.5f, -5.2f}, {30, 3, 0.4f});
        Wall({15.2f, 1.5f, 0}, {0.4f, 3, 10});
        Wall({-15.2f, 1.5f, 0}, {0.4f, 3, 10});
    }
    engine::GameObject* Wall(glm::vec3 centre, glm::vec3 size) {
        engine::GameObject* g = world.NewObject("Wall");
        g->SetLayer(LayerConstantsTarnwick::OBSTACLE_LAYER);
        g->transform().SetPosition(centre);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
    TestCharacter* Opponent(glm::vec3 at) {
        auto* c = world.NewObject("Hider")->AddComponent<TestCharacter>();
        c->CurrentTeam = Team::Hider;
        c->transform().SetPosition(at);
        return c;
    }
    static Eye EyeAt(glm::vec3 feet, glm::vec3 forward) {
        Eye e;
        e.position = feet + glm::vec3(0, 1.6f, 0);
        e.forward = forward;
        return e;
    }
    void Look(const Eye& eye, const std::vector<CharacterTarnwick*>& opponents, float now,
              bool scanned = false) {
        sight.Look(eye, eye.position - glm::vec3(0, 1.6f, 0), opponents, {}, now,
                   [scanned](const CharacterTarnwick&) { return scanned; });
    }

    AutopilotSightTarnwick sight;
    engine::GameObject* door = nullptr;
};

TEST_F(AutopilotSightTest, AnOpponentIsSeenInTheViewUnlessAWallHidesIt) {
    struct Case {
        const char* name;
        glm::vec3 eyeFeet, forward, opponent;
        float viewMetres;
        bool seen;
    };
    const Case cases[] = {
        {"in view across the room", {-2, 0, -3}, {0, 0, 1}, {-2, 0, 3}, 30, true},
        {"behind the wall between A and B", {0, 0, -2}, {-1, 0, 0}, {-10, 0, -2}, 30, false},
        {"through the gap round that wall", {0, 0, 4}, {-1, 0, 0}, {-10, 0, 4}, 30, true},
        {"behind the closed door", {2, 0, 0}, {1, 0, 0}, {9, 0, 0}, 30, false},
        {"behind the looker's back", {-2, 0, -3}, {0, 0, -1}, {-2, 0, 3}, 30, false},
        {"out of the side of the view", {-4, 0, -4}, {0, 0, 1}, {4, 0, -3}, 30, false},
        {"farther than the eye makes out", {-4, 0, -4}, {1, 0, 1}, {4, 0, 4}, 8, false},
        {"underfoot, whatever the view", {0, 0, 0}, {0, 0, -1}, {1, 0, 0.5f}, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sight.Reset();
        sight.viewMetres = c.viewMetres;
        TestCharacter* o = Opponent(c.opponent);
        Look(EyeAt(c.eyeFeet, c.forward), {o}, 1.0f);
        EXPECT_EQ(sight.InSight(o), c.seen);
        EXPECT_EQ(sight.Find(o) != nullptr, c.seen);
        engine::DestroyImmediate(o->gameObject());
    }
}

TEST_F(AutopilotSightTest, TheScanAndTheMiniMapRevealWhatWallsHide) {
    TestCharacter* o = Opponent({9, 0, 0});  // room C, behind the door
    const Eye eye = EyeAt({2, 0, 0}, {1, 0, 0});
    Look(eye, {o}, 1.0f);
    ASSERT_FALSE(sight.InSight(o));
    // The scan draws it over the walls, in the view only.
    Look(eye, {o}, 1.1f, true);
    EXPECT_TRUE(sight.InSight(o));
    EXPECT_TRUE(sight.Find(o)->byScan);
    sight.Reset();
    Look(EyeAt({2, 0, 0}, {-1, 0, 0}), {o}, 1.2f, true);
    EXPECT_FALSE(sight.InSight(o)) << "scanned, but behind the looker";
    // The mini-map shows its marker: known at its place, though not in sight.
    sight.LookAtMiniMap({o}, 1.3f);
    ASSERT_NE(sight.Find(o), nullptr);
    EXPECT_EQ(sight.Find(o)->lastAt, glm::vec3(9, 0, 0));
    EXPECT_FALSE(sight.InSight(o));
}

TEST_F(AutopilotSightTest, MemoryKeepsTheLastPlaceSeenThenFades) {
    sight.memorySeconds = 10.0f;
    TestCharacter* o = Opponent({-2, 0, 3});
    const Eye eye = EyeAt({-2, 0, -3}, {0, 0, 1});
    Look(eye, {o}, 1.0f);
    ASSERT_TRUE(sight.InSight(o));
    // It walks off behind the wall: remembered where it was seen, not where it is.
    o->transform().SetPosition({-10, 0, -3});
    Look(eye, {o}, 3.0f);
    ASSERT_NE(sight.Find(o), nullptr);
    EXPECT_FALSE(sight.InSight(o));
    EXPECT_EQ(sight.Find(o)->lastAt, glm::vec3(-2, 0, 3));
    Look(eye, {o}, 10.9f);
    EXPECT_NE(sight.Find(o), nullptr) << "9.9 s after";
    Look(eye, {o}, 11.1f);
    EXPECT_EQ(sight.Find(o), nullptr) << "forgotten 10 s after";
    // Seen again, then the place is reached and it is not there: forgotten at once.
    o->transform().SetPosition({-2, 0, 3});
    Look(eye, {o}, 12.0f);
    o->transform().SetPosition({-10, 0, -3});
    Look(eye, {o}, 12.5f);
    sight.ArrivedAt(o);
    EXPECT_EQ(sight.Find(o), nullptr);
    // Seen dead: forgotten.
    o->transform().SetPosition({-2, 0, 3});
    o->IsAlive = false;
    Look(eye, {o}, 13.0f);
    EXPECT_EQ(sight.Find(o), nullptr);
}

// A seeker walks the floor it has not seen, looking ahead (and a little about) as it goes, and finds a
// hider standing still in the far corner of room A; the door leaf keeps room C closed to its sight.
TEST_F(AutopilotSightTest, TheSearchWalksRoomsNotSeenAndFindsAStillHider) {
    sight.BuildCells({0, 0, 0}, 15.0f);
    ASSERT_GT(sight.cells().size(), 30u);
    TestCharacter* hider = Opponent({-14, 0, -4.5f});
    glm::vec3 at{10, 0, 0};  // room C
    AutopilotRouteTarnwick route;
    const AutopilotSightTarnwick::Cell* goal = nullptr;
    float now = 0.0f;
    int goals = 0;
    glm::vec3 heading{-1, 0, 0};
    for (; now < 120.0f && !sight.Find(hider); now += 0.1f) {
        while (!goal || route.Arrived(at) || now - goal->seenAt < sight.revisitSeconds) {
            AutopilotSightTarnwick::Cell* next = sight.NextCell(at, now, 0.5f);
            ASSERT_NE(next, nullptr);
            goal = next;
            if (route.Plan(at, next->at, engine::NavMesh::AllAreas)) {
                ++goals;
                break;
            }
            next->unreachable = true;  // the ledge's top
        }
        const glm::vec3 to = route.Steer(at) - at;
        const glm::vec3 flat(to.x, 0, to.z);
        if (glm::length(flat) > 1e-3f) {
            heading = glm::normalize(flat);
            at += heading * std::min(0.5f, glm::length(flat));  // 5 m/s
        }
        // The view sweeps 45 degrees either way of the walk.
        const float sweep = 0.785f * std::sin(now * 1.57f);
        const glm::vec3 view{heading.x * std::cos(sweep) - heading.z * std::sin(sweep), 0,
                             heading.x * std::sin(sweep) + heading.z * std::cos(sweep)};
        Look(EyeAt(at, view), {hider}, now);
    }
    EXPECT_NE(sight.Find(hider), nullptr) << "not found in 120 s; " << goals << " parts of the floor walked to";
    EXPECT_GT(goals, 1);
    EXPECT_LT(at.x, -5.0f) << "found from room A";
}

// Whom it goes for: the nearest by the walk among those it knows, an unreachable one passed over.
TEST_F(AutopilotSightTest, TheChoiceIsTheShortestWalkAmongReachableOpponents) {
    engine::NavMeshHit ledge;
    ASSERT_TRUE(engine::NavMesh::SamplePosition({-12, 3.2f, -3}, &ledge, 1, engine::NavMesh::AllAreas));
    const glm::vec3 from{-11, 0, 1};
    using C = AutopilotTargetTarnwick::Candidate;
    struct Case {
        const char* name;
        glm::vec3 from;
        std::vector<C> candidates;
        int mask;
        int chosen;
    };
    const int all = engine::NavMesh::AllAreas, noDoors = engine::NavMesh::AllAreas & ~engine::NavMesh::DoorMask;
    const std::vector<C> five = {
        {1, ledge.position},    // nearest straight (2.5 m), on the ledge: unreachable
        {2, {-3, 0, -4}},       // 8.5 m straight, but the walk rounds the wall (about 15 m)
        {3, {-13, 0, 4}},       // 3.6 m straight and walked: the one
        {4, {10, 0, 0}},        // room C, behind the door
        {5, {0, 50, 80}},       // off the mesh
    };
    const Case cases[] = {
        {"five, some unreachable", from, five, all, 3},
        {"without the near one, the walk decides over the straight line", from, {five[0], five[1], five[3]}, all, 2},
        {"only the unreachable: the straight-nearest", from, {five[0], five[4]}, all, 1},
        {"behind a door it may not open: passed over", {3, 0, 0}, {{4, {7, 0, 0}}, {6, {-14, 0, -4}}}, noDoors, 6},
        {"behind a door it may open", {3, 0, 0}, {{4, {7, 0, 0}}, {6, {-14, 0, -4}}}, all, 4},
        {"none", from, {}, all, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float walk = 0.0f;
        EXPECT_EQ(AutopilotTargetTarnwick::Choose(c.from, c.candidates, c.mask, &walk), c.chosen);
        if (c.chosen > 0) {
            EXPECT_GT(walk, 0.0f);
        }
    }
}

TEST_F(AutopilotSightTest, TheSkillGradesAreNamedAndApartInEveryTunable) {
    EXPECT_FALSE(AutopilotSkillsTarnwick::FromName("expert"));
    EXPECT_FALSE(AutopilotSkillsTarnwick::FromName("Mid"));
    AutopilotTarnwick* byGrade[3];
    for (auto*& a : byGrade) a = world.NewObject("Autopilot")->AddComponent<AutopilotTarnwick>();
    const char* names[] = {"low", "mid", "high"};
    for (int i = 0; i < 3; ++i) {
        const auto grade = AutopilotSkillsTarnwick::FromName(names[i]);
        ASSERT_TRUE(grade);
        EXPECT_STREQ(AutopilotSkillsTarnwick::Name(*grade), names[i]);
        AutopilotSkillsTarnwick::Apply(*grade, *byGrade[i]);
    }
    // Mid plays as the autopilot always has.
    const AutopilotTarnwick& plain = *world.NewObject("Plain")->AddComponent<AutopilotTarnwick>();
    EXPECT_EQ(byGrade[1]->minFaceReactionSeconds, plain.minFaceReactionSeconds);
    EXPECT_EQ(byGrade[1]->aimErrorDegrees, plain.aimErrorDegrees);
    EXPECT_EQ(byGrade[1]->offDayChance, plain.offDayChance);
    EXPECT_EQ(byGrade[1]->sight.viewMetres, plain.sight.viewMetres);
    EXPECT_EQ(byGrade[1]->aimSettleSeconds, plain.aimSettleSeconds);
    EXPECT_EQ(byGrade[1]->replanSeconds, plain.replanSeconds);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_GT(byGrade[i]->maxFaceReactionSeconds, byGrade[i + 1]->maxFaceReactionSeconds);
        EXPECT_GT(byGrade[i]->aimErrorDegrees, byGrade[i + 1]->aimErrorDegrees);
        EXPECT_GT(byGrade[i]->aimSettleSeconds, byGrade[i + 1]->aimSettleSeconds);
        EXPECT_GT(byGrade[i]->offDayChance, byGrade[i + 1]->offDayChance);
        EXPECT_LT(byGrade[i]->sight.viewMetres, byGrade[i + 1]->sight.viewMetres);
        EXPECT_LT(byGrade[i]->sight.memorySeconds, byGrade[i + 1]->sight.memorySeconds);
    }
}

// A level met again gets its floor plan back as it was first made: the same
// cells, fresh (nothing seen, nothing unreachable), whatever the last game did.
TEST_F(AutopilotSightTest, ALevelMetAgainGetsItsFloorPlanFresh) {
    sight.BuildCells({0, 0, 0}, 15.0f);
    const std::vector<AutopilotSightTarnwick::Cell> first = sight.cells();
    ASSERT_GT(first.size(), 30u);
    for (auto& cell : sight.cells()) {
        cell.seenAt = 5.0f;
        cell.unreachable = true;
    }
    sight.BuildCells({0, 0, 0}, 8.0f);  // another square of the same mesh is its own plan
    EXPECT_LT(sight.cells().size(), first.size());
    sight.BuildCells({0, 0, 0}, 15.0f);
    ASSERT_EQ(sight.cells().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(sight.cells()[i].at, first[i].at);
        EXPECT_EQ(sight.cells()[i].seenAt, first[i].seenAt);
        EXPECT_FALSE(sight.cells()[i].unreachable);
    }
}

}  // namespace
