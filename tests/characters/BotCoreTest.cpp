/*
 * Runs bots through sight, wandering, knock-back, reloading, death, revival and getting stuck,
 * then through whole fights between a hider and a seeker. Bots are spawned from a pool, put in
 * play with StartPlay and driven by the world: Step counts frames of 1/60 s and Advance counts
 * real seconds, which differ from game seconds once the time scale changes. The time scale is
 * global, so a test that alters it sets it back to 1. The same bot can return in a later case, so
 * several tests check that no state of its earlier life survives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/RagDollTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/characters/BotWorld.h"

using namespace bots_test;

namespace {

class BotCoreTest : public BotWorld {};

TEST_F(BotCoreTest, AnOpponentIsSeenOnlyStrictlyInsideTheSightRange) {
    struct Case {
        float distance;
        bool seen;
    };
    // The middle case sits exactly on the limit and must not be seen, which tells a strict
    // comparison from one that includes the limit.
    const Case cases[] = {{1.99f, true}, {2.0f, false}, {2.5f, false}};
    BotHiderTarnwick* bot = Hider({0, 0, 0});
    ASSERT_FLOAT_EQ(bot->rangeToSeeNearestOpponent, 2.0f);  // no level record: the default
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 0}, Team::Seeker);
    EXPECT_FALSE(bot->CanSeeNearestOpponent());  // no opponent at all
    bot->NearestOpponent = seeker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Placed relative to the bot and not to the origin, so the distance holds even if the bot
        // was set down slightly elsewhere.
        seeker->transform().SetPosition(bot->transform().position() + glm::vec3(0, 0, c.distance));
        EXPECT_EQ(bot->CanSeeNearestOpponent(), c.seen);
    }
}

TEST_F(BotCoreTest, AnOpponentThatTurnsInvisibleOrDiesIsDroppedAndTheCountStartsAgain) {
    for (bool invisible : {true, false}) {
        SCOPED_TRACE(invisible ? "invisible" : "dead");
        BotHiderTarnwick* bot = Hider({-2, 0, -3});
        bot->StartPlay();
        TestCharacter* seeker = Fighter("Seeker", {-2, 0, -2}, Team::Seeker);
        bot->NearestOpponent = seeker;
        // Set by hand to a value other than zero, so that the later reset can be seen.
        bot->numAttack = 1;
        // With the opponent still visible and alive, a frame must leave both values alone. This
        // shows that it is the flag, and not the mere passing of a frame, that clears them below.
        world.Step(1);
        EXPECT_EQ(bot->NearestOpponent.Get(), seeker);
        EXPECT_EQ(bot->numAttack, 1);
        if (invisible)
            seeker->IsVisible = false;
        else
            seeker->IsAlive = false;
        world.Step(1);
        EXPECT_EQ(bot->NearestOpponent.Get(), nullptr);
        EXPECT_EQ(bot->numAttack, 0);
    }
}

TEST_F(BotCoreTest, WithEqualDelayBoundsWanderingReplansAtExactlyThatInterval) {
    constexpr float kDelay = 1.5f;
    constexpr float kFrame = 1.0f / 60.0f;
    BotHiderTarnwick* bot = Hider({0, 0, 0});
    // Equal bounds leave the random delay only one possible value, so the interval can be checked
    // exactly.
    bot->minTimeDelayChangeDestination = bot->maxTimeDelayChangeDestination = kDelay;
    bot->StartPlay();
    std::vector<float> plans;  // game time of each re-plan
    std::vector<glm::vec3> destinations;
    // A re-plan is noticed by nextTimeChangeDest moving on. The new value is the time of the plan
    // plus the delay, so taking off the delay gives the plan's own time: a due time of 4.5 means a
    // plan at 3.0.
    float due = bot->nextTimeChangeDest;
    for (int i = 0; i < 7 * 60; ++i) {
        world.Step(1);
        if (bot->nextTimeChangeDest == due) continue;
        due = bot->nextTimeChangeDest;
        plans.push_back(due - kDelay);
        destinations.push_back(Destination(bot));
    }
    ASSERT_GE(plans.size(), 4u);
    for (std::size_t i = 1; i < plans.size(); ++i) {
        SCOPED_TRACE(i);
        // Due at the previous plan + the delay, taken in the first frame at or after it.
        EXPECT_GE(plans[i] - plans[i - 1], kDelay - 1e-4f);
        // A plan can only be taken on a frame, so it may come up to one frame late. The small
        // extra allows for float rounding.
        EXPECT_LT(plans[i] - plans[i - 1], kDelay + kFrame + 1e-4f);
        EXPECT_GT(glm::distance(destinations[i], destinations[i - 1]), 0.01f);  // a new random point each time
        // The position is the one at the end of the run, while the points were chosen along the
        // way, so the bound is wider than a single walkRadius.
        EXPECT_LE(glm::distance(destinations[i], bot->transform().position()), 2 * bot->mover->walkRadius);
    }
}

TEST_F(BotCoreTest, AKnockBackPointStopsOneMetreShortOfWhatBlocksIt) {
    // The wall at x = 5 blocks z = -3; the way to x = 1 is open.
    struct Case {
        const char* name;
        glm::vec3 from, direction;
        float range;
    };
    // The first direction has length 3 but only its bearing counts: with a range of 10 the wanted
    // point is x = 12, far beyond the wall. The open case ends at -2 + 3 = 1. With no direction
    // the point must be the starting place itself.
    const Case cases[] = {
        {"blocked by the wall", {2, 0, -3}, {3, 0, 0}, 10},
        {"open", {-2, 0, -3}, {1, 0, 0}, 3},
        {"no direction", {0, 0, -3}, {0, 0, 0}, 10},
    };
    BotHiderTarnwick* bot = Hider({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bot->transform().SetPosition(c.from);
        const glm::vec3 point = bot->mover->GetKnockBackPosition(c.direction, c.range);
        // A zero vector is kept as it is, because normalising it would divide by zero and turn the
        // whole point into NaN.
        const glm::vec3 target = c.from + (glm::length(c.direction) > 0 ? glm::normalize(c.direction) : glm::vec3(0)) * c.range;
        engine::NavMeshHit hit;
        // Raycast returns true when something blocks the way, so this branch is the blocked case.
        // The expected point is then measured from the hit and not from the wall's nominal
        // position.
        if (engine::NavMesh::Raycast(c.from, target, &hit, engine::NavMesh::AllAreas)) {
            EXPECT_LT(hit.position.x, 5.0f);
            EXPECT_NEAR(glm::distance(point, hit.position), 1.0f, 1e-3f);
            EXPECT_NEAR(point.x, hit.position.x - 1.0f, 1e-3f);  // back towards the character
        } else {
            EXPECT_NEAR(glm::distance(point, target), 0.0f, 1e-4f);
        }
    }
}

TEST_F(BotCoreTest, AKnockedBackBotHoldsStillForTwoSecondsOfRealTimeThenFightsOn) {
    // Half speed separates the two clocks: after 1.9 real seconds only 0.95 game seconds have
    // passed, so a knock-back timed in game time would still be running at the later checks.
    engine::Time::SetTimeScale(0.5f);
    BotHiderTarnwick* bot = Hider({0, 0, -3});
    bot->EquipWeapon(Weapon(false, 10, 1), false);
    bot->StartPlay();
    // Remembered because the knock-back must hand the agent back with this same speed.
    const float speed = bot->mover->navMeshAgent->speed();
    TestCharacter* seeker = Opponent({0, 0, -4}, Team::Seeker);
    bot->BeAttacked(seeker, 100, AttackTypeTarnix::KnockBack);
    // While it lasts the bot cannot act, its attacker is off and its agent is disabled. All of
    // these have to be restored when it ends.
    EXPECT_TRUE(bot->isKnockingBack);
    EXPECT_FALSE(bot->CanActing());
    EXPECT_FALSE(bot->attacker->isActiving);
    EXPECT_FALSE(bot->mover->navMeshAgent->enabled());
    bot->KnockBack(seeker);  // already under way: ignored
    world.Advance(1.9);
    EXPECT_TRUE(bot->isKnockingBack);
    world.Advance(0.15);
    EXPECT_FALSE(bot->isKnockingBack);
    EXPECT_TRUE(bot->attacker->isActiving);
    EXPECT_TRUE(bot->mover->navMeshAgent->enabled());
    EXPECT_FLOAT_EQ(bot->mover->navMeshAgent->speed(), speed);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BotCoreTest, ABotRecycledWhileKnockedBackComesBackAtItsOwnSpeed) {
    BotSeekerTarnwick* seeker = HuntingSeeker({0, 0, -3});
    const float speed = seeker->mover->navMeshAgent->speed();
    TestCharacter* hider = Opponent({0, 0, -4}, Team::Hider);
    seeker->KnockBack(hider);
    ASSERT_TRUE(seeker->isKnockingBack);
    // Only a quarter of the two seconds has passed, so the bot goes back to the pool with its
    // knock-back unfinished.
    world.Advance(0.5);
    seeker->Recyle();  // the next game's roster recycles every bot
    BotSeekerTarnwick* again = Seeker({2, 0, -3});
    ASSERT_EQ(again, seeker);  // the pool hands the same bot out again
    again->StartPlay();
    EXPECT_FALSE(again->isKnockingBack);
    EXPECT_FLOAT_EQ(again->mover->navMeshAgent->speed(), speed);
    // Outlasts both the new blindfold and the 1.5 s that were left of the old knock-back, so a
    // late ending of the old one would also show in the checks below.
    world.Advance(ConstantsTarnwick::TIME_BLIND_FOLD + 0.1);
    EXPECT_TRUE(again->CanActing());
    EXPECT_TRUE(again->attacker->isActiving);
}

TEST_F(BotCoreTest, OnlyBotsAllowedToOpenDoorsPathThroughClosedOnes) {
    for (bool canOpenDoor : {true, false}) {
        SCOPED_TRACE(canOpenDoor);
        BotHiderTarnwick* bot = Hider({0, 0, -3});
        bot->SetData(BotRecord("HiderFullBody"), canOpenDoor);
        EXPECT_EQ(bot->CanOpenDoor, canOpenDoor);
        // The mask holds one bit per kind of area. The door bit has to follow the flag, while the
        // walkable bit must stay set either way or the bot could not path at all.
        EXPECT_EQ((bot->mover->navMeshAgent->areaMask() & engine::NavMesh::DoorMask) != 0, canOpenDoor);
        EXPECT_NE(bot->mover->navMeshAgent->areaMask() & engine::NavMesh::WalkableMask, 0);
    }
}

TEST_F(BotCoreTest, ABotReloadsAfterTheWeaponsReloadTimeOfGameTimeUnlessDeathOrRecycleComesFirst) {
    enum class Cut { None, Death, Recycle };
    struct Case {
        const char* name;
        Cut cut;
        float timeScale;
    };
    // The slowed case tells game time from real time: at half speed, 1.4 game seconds take 2.8
    // real ones, and the reload must still not be done by then.
    const Case cases[] = {{"uninterrupted", Cut::None, 1.0f},
                          {"uninterrupted, slowed time", Cut::None, 0.5f},
                          {"killed while reloading", Cut::Death, 1.0f},
                          {"recycled while reloading", Cut::Recycle, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        BotHiderTarnwick* bot = Hider({0, 0, -3});
        auto gun = Weapon(false, 2, 1);
        gun->ReloadTime = 1.5f;
        bot->EquipWeapon(gun, false);
        bot->StartPlay();
        // Two shots empty a gun of two rounds, and the reload then begins without a further call.
        // CanReload is false while it runs and true again when it is done.
        for (int shot = 0; shot < 2; ++shot) bot->AnimationEventTrigger->PatchEvent("Attack");
        ASSERT_EQ(bot->curBulletNum, 0);
        EXPECT_FALSE(bot->CanReload);
        EXPECT_FALSE(bot->attacker->isActiving);
        // Taken from the game clock, which follows the time scale, so the two waits below bracket
        // the 1.5 s reload at 1.4 and 1.6 in each case.
        const double start = engine::Time::timeAsDouble();
        if (c.cut == Cut::Death) bot->BeKilled(nullptr);
        if (c.cut == Cut::Recycle) bot->Recyle();
        while (engine::Time::timeAsDouble() < start + 1.4) world.Step(1);
        EXPECT_FALSE(bot->CanReload);
        while (engine::Time::timeAsDouble() < start + 1.6) world.Step(1);
        // After a death or a recycle the pending reload must be dropped for good; otherwise a dead
        // or pooled bot would get its rounds and its attacker back.
        EXPECT_EQ(bot->CanReload, c.cut == Cut::None);
        EXPECT_EQ(bot->curBulletNum, c.cut == Cut::None ? 2 : 0);
        EXPECT_EQ(bot->attacker->isActiving, c.cut == Cut::None);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BotCoreTest, ABotKilledTwiceReactsToTheFirstKillOnly) {
    Game game = MakeGame();
    int removed = 0;
    GameCharactersControllerTarnwick::OnRemoveCharacter.Add([&](CharacterTarnwick*, Team) { ++removed; });
    for (bool seeker : {true, false}) {
        SCOPED_TRACE(seeker ? "seeker" : "hider");
        // The counter is shared by both cases through the handler above, so each starts it from
        // zero.
        removed = 0;
        BotTarnwick* bot = seeker ? static_cast<BotTarnwick*>(HuntingSeeker({-2, 0, -3})) : Hider({-2, 0, -3});
        if (!seeker) bot->StartPlay();
        BotTarnwick* other = seeker ? static_cast<BotTarnwick*>(Seeker({2, 0, -3})) : Hider({2, 0, -3});
        // A second bot on the victim's side keeps that side from being emptied by the kill, since
        // the last death of a side ends the game.
        game.roster->GetActivingCharacters(bot->CurrentTeam) = {bot, other};
        TestCharacter* agent = Fighter("Agent", {0, 0, 3}, seeker ? Team::Hider : Team::Seeker);
        bot->BeKilled(agent);
        ASSERT_FALSE(bot->IsAlive);
        EXPECT_EQ(removed, 1);
        EXPECT_TRUE(bot->deadMiniMapIcon->activeSelf());
        // A second kill must not report the removal again, or the roster's listeners would count
        // one death twice.
        bot->BeKilled(agent);
        EXPECT_EQ(removed, 1);
        // The death clean-up runs once, 2 s after the first kill.
        world.Advance(2.05);
        EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());
        EXPECT_FALSE(bot->currentFullBodyModel->gameObject()->activeSelf());
    }
}

TEST_F(BotCoreTest, ADeadBotsRagdollIsPushedAndWithoutOneTheBodyPlaysDie) {
    for (bool withRagdoll : {true, false}) {
        SCOPED_TRACE(withRagdoll ? "ragdoll" : "no ragdoll");
        BotHiderTarnwick* bot = Hider({0, 0, -3});
        bot->StartPlay();
        RagDollTarnwick* ragdoll = bot->ragDoll;
        ASSERT_NE(ragdoll, nullptr);  // every kit body has one
        // Only the bot's own pointer is cleared. The local one still reaches the ragdoll, so the
        // test can check that it stayed inactive.
        if (!withRagdoll) bot->ragDoll = nullptr;
        bot->BeKilled(nullptr);
        EXPECT_EQ(ragdoll->active, withRagdoll);
        if (withRagdoll) {
            // The push acts through physics, so the velocity can only be read after the world has
            // stepped.
            world.Step(2);
            const glm::vec3 v = ragdoll->mainRigids.front()->velocity();
            EXPECT_LT(v.z, -1.0f);  // pushed along world -z
        } else {
            EXPECT_EQ(bot->MainAnimationController->currentState, CharacterAnimState::Die);
        }
        // These hold with or without a ragdoll: a dead bot no longer blocks, walks or shows its
        // bar and marker.
        EXPECT_FALSE(bot->mainCollider->enabled());
        EXPECT_FALSE(bot->mover->navMeshAgent->enabled());
        EXPECT_FALSE(bot->hpBar->parent()->gameObject()->activeSelf());
        EXPECT_FALSE(bot->miniMapIcon->enabled());
    }
}

TEST_F(BotCoreTest, TheDeadBodyIsHiddenAfterTwoSecondsOfRealTime) {
    // At a fifth of normal speed, 1.9 real seconds are only 0.38 game seconds, so a clean-up timed
    // by the game clock would miss the second check by far.
    engine::Time::SetTimeScale(0.2f);
    BotHiderTarnwick* bot = Hider({0, 0, -3});
    bot->StartPlay();
    bot->BeKilled(nullptr);
    engine::GameObject* body = bot->currentFullBodyModel->gameObject();
    world.Advance(1.9);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(bot->deadMiniMapIcon->activeSelf());
    world.Advance(0.15);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BotCoreTest, ARevivedBotShowsItsBarAndMarkerAgainAndIsBackInPlay) {
    // The user plays a hider (no controller): hider bots are allies, seeker bots enemies.
    struct Case {
        const char* name;
        bool seeker;
        bool markerShown;
    };
    const Case cases[] = {{"ally hider", false, true}, {"enemy seeker", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotTarnwick* bot = c.seeker ? static_cast<BotTarnwick*>(HuntingSeeker({0, 0, -3})) : Hider({0, 0, -3});
        if (!c.seeker) bot->StartPlay();
        // Two ways of going down are covered, losing and being killed, and Revive has to undo
        // either.
        if (c.seeker)
            bot->Lose();  // a seeker on the losing side collapses
        else
            bot->BeKilled(nullptr);
        ASSERT_FALSE(bot->IsAlive);
        world.Step(1);  // revived within the 2 s: the body is still down
        // From here the body, collider, agent, bar and marker must come back and the ragdoll must
        // let go, although the clean-up of the old death is still pending.
        bot->Revive();
        EXPECT_TRUE(bot->IsAlive);
        EXPECT_TRUE(bot->IsVisible);
        EXPECT_TRUE(bot->hpBar->parent()->gameObject()->activeSelf());
        EXPECT_EQ(bot->miniMapIcon->enabled(), c.markerShown);
        EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());
        EXPECT_TRUE(bot->mainCollider->enabled());
        EXPECT_TRUE(bot->mover->navMeshAgent->enabled());
        EXPECT_FALSE(bot->ragDoll->active);
        // The old death's clean-up does not hide the revived body; a revived
        // seeker is blindfolded again, for 5 s.
        world.Advance(ConstantsTarnwick::TIME_BLIND_FOLD + 0.1);
        EXPECT_TRUE(bot->currentFullBodyModel->gameObject()->activeSelf());
        EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());
        EXPECT_TRUE(bot->isActiving);
    }
}

TEST_F(BotCoreTest, TheHealthBarShowsTheHitPointFraction) {
    BotHiderTarnwick* bot = Hider({0, 0, -3}, 10);
    bot->StartPlay();
    EXPECT_FLOAT_EQ(bot->hpBar->localScale().x, 1.0f);
    bot->BeAttacked(nullptr, 3, AttackTypeTarnix::Kill);
    EXPECT_FLOAT_EQ(bot->hpBar->localScale().x, 0.7f);
    // 7 - 30 would be below zero, so the bar has to be held at 0 and not be given a negative
    // scale.
    bot->BeAttacked(nullptr, 30, AttackTypeTarnix::Kill);
    EXPECT_FLOAT_EQ(bot->hpBar->localScale().x, 0.0f);
}

TEST_F(BotCoreTest, StuckTimeCountsOnlyLongSpellsOfNotGettingAnywhere) {
    enum class Kind { Blocked, BlockedBriefly, Frozen, NotInPlay };
    struct Case {
        const char* name;
        Kind kind;
        float expected;  // seconds, after 3 s
    };
    // A spell that lasts long enough counts from its beginning: 3 s of blocking gives 3.0 and not
    // 3.0 less some waiting time. Spells of 0.9 s leave nothing behind, however many follow each
    // other.
    const Case cases[] = {{"blocked for 3 s", Kind::Blocked, 3.0f},
                          {"blocked for 0.9 s at a time", Kind::BlockedBriefly, 0.0f},
                          {"freezing on purpose", Kind::Frozen, 0.0f},
                          {"not in play", Kind::NotInPlay, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotHiderTarnwick* bot = Hider({-2, 0, -3});
        // Only the mover is switched on here. The bot itself never enters play, so its standing
        // still must not count.
        if (c.kind == Kind::NotInPlay)
            bot->mover->Active(true);
        else
            bot->StartPlay();
        // With a far destination and no speed the bot wants to move and cannot, which is what
        // being stuck means here.
        bot->mover->navMeshAgent->SetSpeed(0);  // nothing moves it
        bot->nextTimeChangeDest = 1e9f;         // and it never re-plans
        const glm::vec3 far{2, 0, -3};
        for (int frame = 0; frame < 3 * 60; ++frame) {
            // Repeated on each frame, so standing still is the bot's own choice throughout.
            if (c.kind == Kind::Frozen)
                bot->StopMove();
            else if (c.kind == Kind::BlockedBriefly && frame % 54 == 0)
                bot->mover->SetDestination(bot->transform().position());  // a short spell ends
            else if (c.kind == Kind::BlockedBriefly && frame % 54 == 1)
                bot->mover->SetDestination(far);
            else if (frame == 0)
                bot->mover->SetDestination(far);
            world.Step(1);
        }
        EXPECT_NEAR(bot->stuckSeconds, c.expected, 2.0f / 60.0f);
        // Resetting must also clear the count, or a reused bot would start out as if already
        // stuck.
        bot->ResetAllState({-2, 0, -3});
        EXPECT_EQ(bot->stuckSeconds, 0.0f);
    }
}

}  // namespace

namespace {

// Whole attack chains through the templates, the animation clips and physics.
class BotFightTest : public BotWorld {};

// Each round lets one side attack for real until the victim dies, then checks that the game has
// ended and the winner celebrates.
TEST_F(BotFightTest, BotsKillTheirOpponentsAndTheLastDeathEndsTheGame) {
    for (bool hiderShoots : {true, false}) {
        SCOPED_TRACE(hiderShoots ? "a hider bot shoots a seeker bot" : "a seeker bot strikes a hider bot");
        Game game = MakeGame();
        game.controller->CurrentLevelData = std::make_shared<LevelDataVelmora>();
        // The ranges are named after who is seen: HiderRange becomes the seeker's sight and
        // SeekerRange the hider's. The two bots start 4 apart, so the seeker sees the hider from
        // its place while the hider does not see the seeker.
        game.controller->CurrentLevelData->HiderRange = 20;  // seekers notice hiders within this
        game.controller->CurrentLevelData->SeekerRange = 2;
        auto seekerRecord = BotRecord("SeekerSlimeFullBody", 10);
        // Far above the hider's 10 hit points, so one blow is enough.
        seekerRecord->BaseDamage = 50;
        auto* hider = Spawn<BotHiderTarnwick>("BotHider", {-3, 0, -3}, BotRecord("HiderFullBody", 10), true);
        auto* seeker = Spawn<BotSeekerTarnwick>("BotSeeker", {-3, 0, 1}, seekerRecord, true);
        EXPECT_FLOAT_EQ(seeker->rangeToSeeNearestOpponent, 20.0f);
        EXPECT_FLOAT_EQ(hider->rangeToSeeNearestOpponent, 2.0f);
        if (hiderShoots) hider->EquipWeapon(Weapon(false, 10, 100, 10, 0.2f), false);
        // One bot on each side, so the first death empties a side and ends the game.
        game.roster->activingHiders = {hider};
        game.roster->activingSeekers = {seeker};
        hider->StartPlay();
        seeker->StartPlay();
        if (!hiderShoots) hider->attacker->Active(false);  // a reused body may still hold the gun
        // Pinned in place and kept from re-planning, so the outcome does not depend on a random
        // walk.
        hider->mover->navMeshAgent->SetSpeed(0);  // it stands facing +z, towards the seeker
        hider->nextTimeChangeDest = 1e9f;
        BotTarnwick* victim = hiderShoots ? static_cast<BotTarnwick*>(seeker) : hider;
        int frames = 0;
        // Twelve seconds is the upper limit; if the victim outlives it, the loop stops and the
        // next check fails instead of hanging.
        for (; frames < 12 * 60 && victim->IsAlive; ++frames) world.Step(1);
        EXPECT_FALSE(victim->IsAlive);
        // A hider bot waits 1 s of the clock before its first shot; a seeker its 5 s blindfold.
        EXPECT_GT(frames, hiderShoots ? 60 : ConstantsTarnwick::TIME_BLIND_FOLD * 60) << frames;
        EXPECT_TRUE(game.roster->GetActivingCharacters(victim->CurrentTeam).empty());
        EXPECT_FALSE(game.controller->IsPlaying);
        BotTarnwick* winner = hiderShoots ? static_cast<BotTarnwick*>(hider) : seeker;
        EXPECT_TRUE(winner->IsAlive);
        // Ending the game must also take the survivor out of play, with its body in the winning
        // pose.
        EXPECT_FALSE(winner->isActiving);
        EXPECT_EQ(winner->MainAnimationController->currentState, CharacterAnimState::Win);
        // The next case builds a game of its own, so the finished controller must not remain
        // beside it.
        engine::DestroyImmediate(game.controller->gameObject());
        // Back to the pool: the next case takes the same bots again.
        hider->Recyle();
        seeker->Recyle();
    }
}

}  // namespace
