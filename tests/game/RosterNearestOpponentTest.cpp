// The roster's living lists and its nearest-opponent pass, on a small
// three-room mesh with a ledge no one can reach.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace {

using characters_test::TestCharacter;
using testing_support::ThreeRoomNavMesh;

// Tests place characters with Add, then either ask GetNearestOpponent directly or run
// CheckAndSetNearestOpponent, which also obeys the time interval and writes each character's
// NearestOpponent.
class RosterNearestOpponentTest : public testing_support::WorldTest {
protected:
    // The mesh comes first because the reachability tests and LedgeTop both query it. The 0.5 s
    // delay is what the later time steps are measured against: advancing 0.6 s makes a pass due.
    void SetUp() override {
        ThreeRoomNavMesh::Build(world.NewObject("Level"));
        roster = world.NewObject("Roster")->AddComponent<GameCharactersControllerTarnwick>();
        roster->timeDelayChangeCharacterNearestTaget = 0.5f;
    }

    // Appends straight to the team's living list, so the order of Add calls is the list order that
    // decides ties.
    TestCharacter* Add(Team team, glm::vec3 at) {
        auto* c = world.NewObject(team == Team::Hider ? "Hider" : "Seeker")->AddComponent<TestCharacter>();
        c->CurrentTeam = team;
        c->transform().SetPosition(at);
        roster->GetActivingCharacters(team).push_back(c);
        return c;
    }

    // Snaps a guess at the ledge's height to the mesh within 1 m, so the point really lies on it.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    static glm::vec3 LedgeTop() {
        engine::NavMeshHit top;
        EXPECT_TRUE(engine::NavMesh::SamplePosition({-12, 3.2f, -3}, &top, 1, engine::NavMesh::AllAreas));
        return top.position;
    }

    // Switches pruning off and leaves it off, so a test that wants the pruned search must set the
    // flag again after every call.
    CharacterTarnwick* Full(Team opponents, glm::vec3 from) {
        roster->pruneNearestOpponent = false;
        return roster->GetNearestOpponent(opponents, from);
    }

    GameCharactersControllerTarnwick* roster = nullptr;
};

TEST_F(RosterNearestOpponentTest, TheStraightNearestReachableOpponentIsChosenTiesKeepTheEarlierOne) {
    TestCharacter* far = Add(Team::Hider, {12, 0, 0});
    // From z = -2 both this hider and its twin are 4 m away, while the far one is over 12 m. Only
    // list order separates the equal pair, and the pruned search must keep that order too.
    TestCharacter* first = Add(Team::Hider, {0, 0, 2});
    TestCharacter* twin = Add(Team::Hider, {0, 0, 2});  // the same distance
    (void)far;
    EXPECT_EQ(Full(Team::Hider, {0, 0, -2}), first);
    roster->pruneNearestOpponent = true;
    EXPECT_EQ(roster->GetNearestOpponent(Team::Hider, {0, 0, -2}), first);
    (void)twin;
}

TEST_F(RosterNearestOpponentTest, OpponentOnTheLedgeIsNeverChosenButOneBehindAWallIs) {
    const glm::vec3 ledge = LedgeTop();
    TestCharacter* onLedge = Add(Team::Hider, ledge);
    TestCharacter* behindWall = Add(Team::Hider, {0, 0, 0});  // room B, around the wall's end from room A
    const glm::vec3 from{-11, 0, 1};                            // right below the ledge
    // The ledge is roughly 5 m from the asker and the hider behind the wall about 11 m. Without
    // this check the test could pass merely because the reachable hider was also the nearer one.
    ASSERT_LT(glm::distance(from, ledge), glm::distance(from, behindWall->transform().position()));
    EXPECT_EQ(Full(Team::Hider, from), behindWall);
    roster->pruneNearestOpponent = true;
    EXPECT_EQ(roster->GetNearestOpponent(Team::Hider, from), behindWall);
    // With only the ledge left there is no opponent at all.
    roster->GetActivingCharacters(Team::Hider) = {onLedge};
    EXPECT_EQ(Full(Team::Hider, from), nullptr);
}

TEST_F(RosterNearestOpponentTest, InvisibleOpponentsAreNoTargets) {
    TestCharacter* near = Add(Team::Seeker, {1, 0, 0});
    TestCharacter* far = Add(Team::Seeker, {10, 0, 0});
    // At 1 m this seeker would win over the one at 10 m, so the other answer can only come from
    // the visibility flag.
    near->IsVisible = false;
    EXPECT_EQ(Full(Team::Seeker, {0, 0, 0}), far);
    far->IsVisible = false;
    EXPECT_EQ(Full(Team::Seeker, {0, 0, 0}), nullptr);
}

TEST_F(RosterNearestOpponentTest, PassKeepsTheOldTargetWhenNoneIsReachableAndRunsOncePerInterval) {
    TestCharacter* seeker = Add(Team::Seeker, {0, 0, 0});
    TestCharacter* hider = Add(Team::Hider, {2, 0, 0});
    // The first pass must run at once, without waiting for an interval, and it serves both teams.
    roster->CheckAndSetNearestOpponent();
    EXPECT_EQ(seeker->NearestOpponent.Get(), hider);
    EXPECT_EQ(hider->NearestOpponent.Get(), seeker);
    // The hider climbs out of reach: the next pass leaves the seeker's target alone.
    hider->transform().SetPosition(LedgeTop());
    // The old target is now unreachable and this hider is reachable, so a pass that ran too early
    // would show up as a changed target.
    TestCharacter* other = Add(Team::Hider, {4, 0, 0});
    world.Step(1);  // less than the interval: no pass
    roster->CheckAndSetNearestOpponent();
    EXPECT_EQ(seeker->NearestOpponent.Get(), hider);
    world.Advance(0.6);
    roster->CheckAndSetNearestOpponent();
    EXPECT_EQ(seeker->NearestOpponent.Get(), other);
    // Now both hiders stand on the ledge, so the pass finds nobody. It must leave the pointer as
    // it was rather than clear it.
    other->transform().SetPosition(LedgeTop());
    world.Advance(0.6);
    roster->CheckAndSetNearestOpponent();
    EXPECT_EQ(seeker->NearestOpponent.Get(), other) << "no reachable opponent keeps the previous one";
}

// A bot that may not open doors walks without the door areas: the pass must not send it after someone only
// a closed door away. One that may open doors (or a character without an agent) still goes through.
TEST_F(RosterNearestOpponentTest, ThePassTestsReachabilityWithTheAskersOwnWalkingMask) {
    struct Case {
        const char* name;
        bool hasAgent;
        // Read only when hasAgent is true; the row without an agent leaves it at 0 and expects
        // AllAreas instead.
        int mask;
        bool throughTheDoor;  // the hider beyond the door is chosen
    };
    const Case cases[] = {
        {"may not open doors", true, engine::NavMesh::AllAreas & ~engine::NavMesh::DoorMask, false},
        {"may open doors", true, engine::NavMesh::AllAreas, true},
        {"no agent", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Characters from the previous row stay in the world, but off the lists they are no longer
        // candidates.
        roster->GetActivingCharacters(Team::Seeker).clear();
        roster->GetActivingCharacters(Team::Hider).clear();
        TestCharacter* seeker = Add(Team::Seeker, {3, 0, 0});       // room B, near the doorway at x = 5
        TestCharacter* beyondDoor = Add(Team::Hider, {7.5f, 0, 0});   // room C: 4.5 m away through the door
        // About 11.7 m from the seeker against 4.5 m for the one beyond the door, so it wins only
        // when the mask rules the door out.
        TestCharacter* roundTheWall = Add(Team::Hider, {-8, 0, 4});  // room A: farther, but no door on the way
        if (c.hasAgent) seeker->gameObject()->AddComponent<engine::NavMeshAgent>()->SetAreaMask(c.mask);
        EXPECT_EQ(GameCharactersControllerTarnwick::WalkMask(*seeker), c.hasAgent ? c.mask : engine::NavMesh::AllAreas);
        for (bool pruned : {false, true}) {
            roster->pruneNearestOpponent = pruned;
            // A pass that finds nobody keeps the old target, so without this reset the full
            // search's answer could hide a failure of the pruned one.
            seeker->NearestOpponent = nullptr;
            // Each pass needs a fresh interval; without the 0.6 s the second search mode would not
            // run at all.
            world.Advance(0.6);
            roster->CheckAndSetNearestOpponent();
            EXPECT_EQ(seeker->NearestOpponent.Get(), c.throughTheDoor ? beyondDoor : roundTheWall)
                << (pruned ? "pruned" : "full");
        }
    }
}

TEST_F(RosterNearestOpponentTest, PrunedPassChoosesAsTheFullOneOnRandomPlacements) {
    // A fixed seed makes the placements repeat, so a failing round can be run again.
    engine::Random::InitState(7);
    // Draws points until one lies within 2 m of the mesh and returns the snapped position. Heights
    // reach 3.2 so that the ledge can be hit as well, which puts unreachable hiders into the mix.
    // It needs a built mesh, or the loop would not end.
    auto randomPoint = [] {
        engine::NavMeshHit hit;
        for (;;) {
            const glm::vec3 p{engine::Random::Range(-15.0f, 15.0f), engine::Random::Range(0.0f, 3.2f),
                              engine::Random::Range(-5.0f, 5.0f)};
            if (engine::NavMesh::SamplePosition(p, &hit, 2.0f, engine::NavMesh::AllAreas)) return hit.position;
        }
    };
    for (int i = 0; i < 6; ++i) Add(Team::Hider, randomPoint());
    int saved = 0, full = 0;
    for (int round = 0; round < 60; ++round) {
        for (CharacterTarnwick* c : roster->GetActivingCharacters(Team::Hider)) {
            c->transform().SetPosition(randomPoint());
            // Hides roughly one hider in five, so visibility and distance are tested together.
            c->IsVisible = engine::Random::value() > 0.2f;
        }
        const glm::vec3 from = randomPoint();
        // The counter is zeroed before each direct search so that the sums hold that search's path
        // queries alone.
        roster->lastPassPathQueries = 0;
        CharacterTarnwick* expected = Full(Team::Hider, from);
        full += roster->lastPassPathQueries;
        roster->pruneNearestOpponent = true;
        roster->lastPassPathQueries = 0;
        // Compares pointers, so a round where nobody can be chosen must give null both ways.
        EXPECT_EQ(roster->GetNearestOpponent(Team::Hider, from), expected) << "round " << round;
        saved += roster->lastPassPathQueries;
    }
    // Only the totals are compared, since in a single round pruning may have nothing to skip.
    EXPECT_LT(saved, full) << "pruning asked as many paths as the full pass";
}

TEST_F(RosterNearestOpponentTest, RemovingMarksTheLastAndIgnoresStrangers) {
    TestCharacter* a = Add(Team::Hider, {0, 0, 0});
    TestCharacter* b = Add(Team::Hider, {1, 0, 0});
    TestCharacter* stranger = world.NewObject("Stranger")->AddComponent<TestCharacter>();
    std::vector<std::size_t> sizesSeen;
    // The handler records the list's length at the moment of the event, which shows whether the
    // event comes before or after the erase.
    GameCharactersControllerTarnwick::OnRemoveCharacter.Add(
        [&](CharacterTarnwick*, Team) { sizesSeen.push_back(roster->activingHiders.size()); });
    // A character on no list must raise no event and leave both hiders in place.
    roster->RemoveCharacter(stranger, Team::Hider);
    EXPECT_TRUE(sizesSeen.empty());
    EXPECT_EQ(roster->activingHiders.size(), 2u);
    roster->RemoveCharacter(a, Team::Hider);
    ASSERT_EQ(sizesSeen.size(), 1u);
    EXPECT_EQ(sizesSeen[0], 2u) << "the event runs while the character is still listed";
    // Removing one of two hiders leaves b alone, and that is when the survivor gets its mark.
    EXPECT_TRUE(b->IsLastCharacterInTeam);
    roster->RemoveCharacter(a, Team::Hider);  // twice: nothing more
    EXPECT_EQ(sizesSeen.size(), 1u);
}

}  // namespace
