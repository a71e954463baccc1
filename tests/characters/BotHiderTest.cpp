/*
 * Tests the hider bot: the choice between freezing and wandering, the pace of its attacks, its run
 * speed, and what its death does to the roster and the game. Bots come from the fixture's Hider(),
 * which resets them and gives them a record but leaves them out of play, so a test can set fields
 * before it calls StartPlay(). The fixture also switches the body's animator off, so the attack
 * test raises the clip events by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "tests/characters/BotWorld.h"

using namespace bots_test;

namespace {

class BotHiderTest : public BotWorld {};

TEST_F(BotHiderTest, WithASeekerInSightAHiderFreezesOrWandersWithEvenChanceEveryFrame) {
    for (bool inSight : {true, false}) {
        SCOPED_TRACE(inSight ? "seeker in sight" : "seeker out of sight");
        BotHiderTarnwick* hider = Hider({-2, 0, -3});
        hider->minTimeDelayChangeDestination = hider->maxTimeDelayChangeDestination = 0;  // wandering re-plans every time
        hider->StartPlay();
        hider->mover->navMeshAgent->SetSpeed(0);  // stays where it is: a freeze puts the destination right there
        // The seeker stands 1.5 units ahead in the first round and 6 in the second. It is handed
        // to the bot directly, as this test builds no roster.
        TestCharacter* seeker = Opponent({-2, 0, inSight ? -1.5f : 3.0f}, Team::Seeker);
        hider->NearestOpponent = seeker;
        constexpr int kFrames = 400;
        int frozen = 0;
        for (int i = 0; i < kFrames; ++i) {
            world.Step(1);
            // A freeze makes the bot's own position its destination, so the distance is zero; a
            // wander point is practically never that close.
            if (Distance(hider, Destination(hider)) < 0.001f) ++frozen;
        }
        if (inSight) {
            // With an even chance, 400 frames give 200 freezes on average with a standard
            // deviation of 10. The bounds of 140 and 260 are six deviations away, so chance alone
            // does not fail the test.
            EXPECT_GT(frozen, kFrames * 35 / 100);
            EXPECT_LT(frozen, kFrames * 65 / 100);
        } else {
            EXPECT_EQ(frozen, 0);
        }
    }
}

TEST_F(BotHiderTest, AHiderStartsAMeleeAttackAtMostEveryThreeSecondsAndAGunAttackEverySecond) {
    struct Case {
        const char* name;
        bool melee;
        float gap;  // game seconds
    };
    const Case cases[] = {{"melee", true, 3.0f}, {"gun", false, 1.0f}};
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotHiderTarnwick* hider = Hider({-2, 0, -3});
        // A thousand bullets outlast the ten or so shots of the run, so no reload disturbs the
        // gun's rhythm.
        hider->EquipWeapon(Weapon(c.melee, c.melee ? 0 : 1000, 1, 10, 0.1f), false);
        hider->StartPlay();
        ASSERT_EQ(hider->currentFullBodyModel->IsMelee(), c.melee);
        world.Advance(3.1);  // past the first gap since the start of the clock
        std::vector<double> starts;
        const double end = engine::Time::timeAsDouble() + 10;
        while (engine::Time::timeAsDouble() < end) {
            hider->OnHitAttackableObject();  // the attacker sees a seeker on every frame
            // Both events are raised in the frame of the start, so the attack is over at once and
            // only the gap can delay the next one.
            if (hider->isAttacking) {
                starts.push_back(engine::Time::timeAsDouble());
                hider->AnimationEventTrigger->PatchEvent("Attack");
                hider->AnimationEventTrigger->PatchEvent("EndAttack");
            }
            world.Step(1);
        }
        // The cast truncates: 10 / 3 gives at least 3 melee starts, 10 / 1 at least 10 gun starts.
        ASSERT_GE(starts.size(), static_cast<std::size_t>(10 / c.gap));
        for (std::size_t i = 1; i < starts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(starts[i] - starts[i - 1], c.gap - 1e-4);
            // An attack is asked for once per frame, so a start may come up to one frame after the
            // gap has run out.
            EXPECT_LT(starts[i] - starts[i - 1], c.gap + kFrame + 1e-4);
        }
    }
}

TEST_F(BotHiderTest, HiderBotsRunAtTenWhenTheUserHidesAndEightWhenTheUserSeeks) {
    struct Case {
        Team user;
        float speed;
    };
    for (const Case& c : {Case{Team::Hider, 10.0f}, Case{Team::Seeker, 8.0f}}) {
        SCOPED_TRACE(ToString(c.user));
        UserTeam(c.user);
        BotHiderTarnwick* hider = Hider({-2, 0, -3});
        hider->StartPlay();
        EXPECT_TRUE(hider->isActiving);  // in play at once
        EXPECT_FLOAT_EQ(hider->mover->navMeshAgent->speed(), c.speed);
    }
}

TEST_F(BotHiderTest, AHiderKilledByAnythingLeavesTheRosterAndTheLastOneEndsTheGame) {
    Game game = MakeGame();
    TestCharacter* seeker = Opponent({3, 0, 3}, Team::Seeker);
    for (bool withAgent : {true, false}) {
        SCOPED_TRACE(withAgent ? "killed by a seeker" : "killed by nobody");
        // The round before ended the game and put the seeker out of play, so both are restored
        // here.
        game.controller->IsPlaying = true;
        seeker->isActiving = true;
        BotHiderTarnwick* first = Hider({-3, 0, -3});
        BotHiderTarnwick* last = Hider({-2, 0, -3});
        first->StartPlay();
        last->StartPlay();
        // Assigning whole lists also drops what the previous round left in the roster.
        game.roster->activingSeekers = {seeker};
        game.roster->activingHiders = {first, last};
        first->BeKilled(withAgent ? seeker : nullptr);
        EXPECT_EQ(game.roster->activingHiders, std::vector<CharacterTarnwick*>{last});
        EXPECT_TRUE(last->IsLastCharacterInTeam);
        EXPECT_TRUE(game.controller->IsPlaying);
        last->BeKilled(withAgent ? seeker : nullptr);
        EXPECT_TRUE(game.roster->activingHiders.empty());
        EXPECT_FALSE(game.controller->IsPlaying);
        EXPECT_FALSE(seeker->isActiving);  // the seekers won: out of play
    }
}

}  // namespace
