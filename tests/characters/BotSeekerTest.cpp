/*
 * Tests the seeker bot from the blindfold at the start, through the chase and the pause after
 * striking the user, to its removal from the roster. Seeker() gives a bot not yet in play, for the
 * blindfold tests; HuntingSeeker() also starts it and lets the blindfold run out, which moves the
 * world's clock on by that time. Opponents are bare fighters assigned to NearestOpponent by hand,
 * and strikes on them are driven by raising the clip events.
 */
#include <gtest/gtest.h>

#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "tests/characters/BotWorld.h"

using namespace bots_test;

namespace {

class BotSeekerTest : public BotWorld {};

TEST_F(BotSeekerTest, ASeekerStaysBlindfoldedForFiveSecondsOfGameTimeWithAHiderRightInFront) {
    float x = -3;  // each case apart from the last one's
    for (float timeScale : {1.0f, 0.2f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        BotSeekerTarnwick* seeker = Seeker({x, 0, -3});
        TestCharacter* hider = Opponent({x, 0, -2.2f}, Team::Hider);  // within its 1 m reach, straight ahead
        x += 4;
        seeker->NearestOpponent = hider;
        seeker->StartPlay();
        EXPECT_EQ(seeker->MainAnimationController->currentState, CharacterAnimState::BlindFold);
        const glm::vec3 start = seeker->transform().position();
        // Dividing by the time scale turns game seconds into the longer wait they need: 4.9 game
        // seconds at scale 0.2 take 24.5 seconds of advance.
        world.Advance((ConstantsTarnwick::TIME_BLIND_FOLD - 0.1) / timeScale);
        EXPECT_FALSE(seeker->isActiving);
        EXPECT_FALSE(seeker->attacker->isActiving);
        EXPECT_FALSE(seeker->isAttacking);
        // Even a direct report of a target must be refused while the blindfold is on.
        seeker->OnHitAttackableObject();
        EXPECT_FALSE(seeker->isAttacking);
        EXPECT_LT(Distance(seeker, start), 0.01f);
        // Goes from 0.1 s before the end of the blindfold to 0.05 s after it, which pins the
        // moment down closely.
        world.Advance(0.15 / timeScale);
        EXPECT_TRUE(seeker->isActiving);
        EXPECT_TRUE(seeker->attacker->isActiving);
        world.Step(3);
        EXPECT_TRUE(seeker->isAttacking);  // its bare hands found the hider
        // The time scale is global, so it is put back before the next round or test. The checks
        // above are all EXPECTs, so this line is reached even when one fails.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BotSeekerTest, AGameThatEndsDuringTheBlindfoldLeavesTheSeekerOutOfPlay) {
    struct Case {
        const char* name;
        bool win;
    };
    float x = -3;
    for (const Case& c : {Case{"won", true}, Case{"lost", false}}) {
        SCOPED_TRACE(c.name);
        BotSeekerTarnwick* seeker = Seeker({x, 0, -3});
        x += 4;
        seeker->StartPlay();
        world.Advance(2);
        if (c.win)
            seeker->Win();
        else
            seeker->Lose();
        // Two seconds had passed already, so this wait runs well beyond the moment the blindfold
        // would have ended. A timer still alive after the game's end would put the seeker into
        // play here.
        world.Advance(ConstantsTarnwick::TIME_BLIND_FOLD);
        EXPECT_FALSE(seeker->isActiving);
        EXPECT_FALSE(seeker->attacker->isActiving);
    }
}

TEST_F(BotSeekerTest, ASeekerChasesTheHiderInSight) {
    BotSeekerTarnwick* seeker = HuntingSeeker({-3, 0, -3});
    TestCharacter* hider = Opponent({3, 0, 2}, Team::Hider);
    seeker->NearestOpponent = hider;
    // The two are about 7.8 units apart (6 along x, 5 along z), so a range of 4 leaves the hider
    // unseen and 20 covers it.
    seeker->rangeToSeeNearestOpponent = 4;
    world.Step(1);
    EXPECT_GT(Distance(hider, Destination(seeker)), 0.5f);  // out of sight: wandering
    seeker->rangeToSeeNearestOpponent = 20;
    world.Step(1);
    EXPECT_LT(Distance(hider, Destination(seeker)), 0.01f);
    hider->transform().SetPosition({3, 0, 0});
    world.Step(1);
    EXPECT_LT(Distance(hider, Destination(seeker)), 0.01f);  // the destination follows it
}

TEST_F(BotSeekerTest, TwoStrikesOnTheUserStartATwoSecondPauseButStrikesOnABotDoNot) {
    for (bool onUser : {true, false}) {
        SCOPED_TRACE(onUser ? "the user" : "a bot");
        BotSeekerTarnwick* seeker = HuntingSeeker({0, 0, -4});
        seeker->mover->navMeshAgent->SetSpeed(0);  // out of reach: the strikes are the test's
        seeker->rangeToSeeNearestOpponent = 30;
        CharacterTarnwick* target =
            onUser ? static_cast<CharacterTarnwick*>(Opponent<UserStandIn>({0, 0, 4}, Team::Hider))
                   : Opponent({0, 0, 4}, Team::Hider);
        seeker->NearestOpponent = target;
        world.Step(1);
        ASSERT_LT(Distance(target, Destination(seeker)), 0.01f);
        // The end event clears isAttacking, so the second strike can follow in the same frame.
        for (int strike = 0; strike < 2; ++strike) {
            seeker->OnHitAttackableObject();
            ASSERT_TRUE(seeker->isAttacking);
            seeker->AnimationEventTrigger->PatchEvent("Attack");
            seeker->AnimationEventTrigger->PatchEvent("EndAttack");
            EXPECT_GT(Distance(target, Destination(seeker)), 0.5f);  // turned away to a random point
        }
        // Only strikes on the user are counted.
        EXPECT_EQ(seeker->numAttack, onUser ? 2 : 0);
        const double start = engine::Time::timeAsDouble();
        // Stops 0.1 s short of the two seconds. The user case is checked on every frame, so
        // turning back early even once fails; the bot case must be chasing again by the end.
        while (engine::Time::timeAsDouble() < start + 1.9) {
            world.Step(1);
            if (onUser) {
                ASSERT_GT(Distance(target, Destination(seeker)), 0.5f);
            }
        }
        if (!onUser) {
            EXPECT_LT(Distance(target, Destination(seeker)), 0.01f);
        }
        while (engine::Time::timeAsDouble() < start + 2.05) world.Step(1);
        EXPECT_EQ(seeker->numAttack, 0);
        // The count is already cleared, but it takes one more frame for the new destination to
        // show.
        world.Step(1);
        EXPECT_LT(Distance(target, Destination(seeker)), 0.01f);  // chasing again
    }
}

TEST_F(BotSeekerTest, ASeekerKilledByAHiderLeavesTheRosterButOneKilledByLosingDoesNot) {
    struct Case {
        const char* name;
        int seekers;
        bool byLose;
        std::size_t left;
        bool gameGoesOn;
    };
    // The columns after the name are the seekers in play, whether the first one dies by losing,
    // how many the roster keeps, and whether the game goes on. In the last row the seeker is dead
    // yet still listed, so its collapse does not end the game a second time.
    const Case cases[] = {{"killed by a hider, one of two", 2, false, 1, true},
                          {"the last one, killed by a hider", 1, false, 0, false},
                          {"collapsed on losing", 1, true, 1, true}};
    Game game = MakeGame();
    TestCharacter* hider = Opponent({3, 0, 3}, Team::Hider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case ends the game, so each case starts by putting it back in play.
        game.controller->IsPlaying = true;
        game.roster->activingHiders = {hider};
        game.roster->activingSeekers.clear();
        BotSeekerTarnwick* first = nullptr;
        for (int i = 0; i < c.seekers; ++i) {
            BotSeekerTarnwick* s = HuntingSeeker({-3.0f + i, 0, -3});
            if (!first) first = s;
            game.roster->activingSeekers.push_back(s);
        }
        if (c.byLose)
            first->Lose();
        else
            first->BeKilled(hider);
        EXPECT_FALSE(first->IsAlive);
        EXPECT_EQ(game.roster->activingSeekers.size(), c.left);
        EXPECT_EQ(game.controller->IsPlaying, c.gameGoesOn);
    }
}

}  // namespace
