/*
 * Checks the player's side of combat: bullets and reloads, healing, boosters, death, victory,
 * revival and kill counts. Most tests start a role, drain the events raised so far with
 * TakeEvents(), act on the player and compare the new events as an exact ordered list, so both an
 * extra event and a wrong order fail. Attacks are raised by hand through Fire(), while delays are
 * crossed by advancing the world's clock to just before or just after the limit. Tests that need a
 * game to end or be revived call Controller() first and set IsPlaying again between rounds.
 */
#include <gtest/gtest.h>

#include "characters/AnimationEventTriggerTarnwick.h"
#include "characters/BotSeekerTarnwick.h"
#include "characters/BotTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/CollectableWeaponTarnwick.h"
#include "tests/characters/PlayerWorld.h"

using namespace player_test;
using Events = std::vector<std::string>;

namespace {

// A bot that only records being told it caught the player.
class CatchingBot : public BotTarnwick {
public:
    int caught = 0;
    // The base class is not called, so a catch has no effect besides the count.
    void OnCatchPlayer() override { ++caught; }
};

class PlayerCombatTest : public PlayerWorld {
protected:
    // The clip's "Attack" event of one attack, as the animation raises it.
    void Fire() {
        // The order matters: the attack has to be open when "Attack" lands, and "EndAttack" closes
        // it so that the next Fire() can start afresh.
        player->StartAttack();
        player->AnimationEventTrigger->PatchEvent("Attack");
        player->AnimationEventTrigger->PatchEvent("EndAttack");
    }
    // Whether every material of the arms looks see-through.
    bool ArmsSeeThrough() const {
        // With no renderers at all, any stays false and all stays true, so the comparison below
        // fails instead of letting an empty list pass as see-through.
        bool any = false, all = true;
        for (engine::Renderer* r : player->currentArmModel->MainRenderer()->mainRenderers) {
            const bool see = r->material()->GetFloat("_Surface") == 1;
            any |= see;
            all &= see;
        }
        EXPECT_EQ(any, all) << "the arms look all one way";
        return all;
    }

public:
    // These wrappers share one signature without arguments, so a table of cases can hold them as
    // member pointers.
    void NextHiderGame() { StartHider(Gun(12)); }
    void NextSeekerGame() { StartSeeker(); }
    void DieAndRevive() {
        player->BeKilled(nullptr);
        player->Revive();
    }
};

}  // namespace

TEST_F(PlayerCombatTest, RoleSetUpRaisesHitPointsThenWeaponThenBullets) {
    player->SetHiderRole(Gun(12));
    // Taking the events also empties the list, so the next comparison sees just what the seeker
    // set-up raised.
    EXPECT_EQ(TakeEvents(), (Events{"HP 16/16", "Weapon Hider Test Gun", "Bullet 12/12"}));
    player->SetSeekerRole(SeekerRecord());
    EXPECT_EQ(TakeEvents(), (Events{"HP 30/30"})) << "bare hands raise no weapon";
    player->SetHiderRole(Gun(12));
    TakeEvents();
    player->EquipRandomWeapon(false);  // the HUD's weapon button: no store, nothing happens
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PlayerCombatTest, ExtraBulletsArriveAtTheNextReloadAndAreSetNotAdded) {
    InPlayHider(Gun(12, 1.5f));
    TakeEvents();
    player->AddExtraBullet(10);
    player->AddExtraBullet(10);
    // Two calls of 10 leave 10, not 20: the second replaces the first.
    EXPECT_EQ(player->numBulletAdds, 10);
    EXPECT_EQ(player->curBulletNum, 12) << "the magazine grows only at the next reload";
    Fire();
    EXPECT_EQ(player->curBulletNum, 11);
    // With 11 bullets left this is a reload by choice. Until Reloaded() the player can neither
    // reload again nor attack.
    player->Reload();  // the HUD's reload button with bullets left
    EXPECT_FALSE(player->CanReload);
    EXPECT_FALSE(player->attacker->isActiving);
    player->Reloaded();
    EXPECT_EQ(player->curBulletNum, 22) << "BulletNum + numBulletAdds";
    EXPECT_TRUE(player->CanReload);
    EXPECT_TRUE(player->attacker->isActiving);
    player->ResetExtraBullet();
    // The two adds each report 12/22, the shot 11/22 and the reload its 1.5 s. Reloaded() fills to
    // 12 + 10 = 22 and hides the hand, and the reset lowers the maximum to 12 while the 22 loaded
    // bullets stay.
    EXPECT_EQ(TakeEvents(), (Events{"Bullet 12/22", "Bullet 12/22", "Bullet 11/22", "Reload 1.5", "Bullet 22/22",
                                    "Hand 0", "Bullet 22/12"}));
}

TEST_F(PlayerCombatTest, TheLastBulletReloadsAndOnlyAHiderCountsBullets) {
    InPlayHider(Gun(2, 2.0f));
    TakeEvents();
    Fire();
    Fire();
    // The core reloads inside the event, before the count goes out.
    EXPECT_EQ(TakeEvents(), (Events{"Bullet 1/2", "Reload 2", "Bullet 0/2"}));
    EXPECT_EQ(sounds.oneShots, (std::vector<std::string>{"gunshot", "gunshot"}));

    StartSeeker();
    // Lets the start sequence run out, so that the punches below are accepted.
    world.Advance(5.1);
    TakeEvents();
    // Drops the two gunshots of the hider round, which would otherwise precede the punches.
    sounds.oneShots.clear();
    for (int i = 0; i < 3; ++i) Fire();
    EXPECT_TRUE(TakeEvents().empty()) << "a seeker raises no bullet count";
    EXPECT_EQ(sounds.oneShots, (std::vector<std::string>{"punch", "punch", "punch"}));
}

TEST_F(PlayerCombatTest, BoostersTakeEffectBeforeTheirEvent) {
    InPlayHider(Gun());
    struct Seen {
        bool visible;
        float speed;
    } seen{};
    // The callback copies the player's state at the moment of the event. A booster applied after
    // its event would still show the old speed here.
    PlayerTarnwick::OnSkillCollect.Set(
        [&](BoosterType) { seen = {player->IsVisible, player->Mover()->boosterSpeed}; });
    EXPECT_TRUE(player->CollectBooster(BoosterType::Invisible));
    EXPECT_FALSE(seen.visible);
    EXPECT_TRUE(ArmsSeeThrough());
    EXPECT_FALSE(player->CanAttack()) << "no bot may target it";
    EXPECT_TRUE(player->CollectBooster(BoosterType::Speed));
    EXPECT_FLOAT_EQ(seen.speed, 1.5f);
    player->SetVisible(true);
    EXPECT_FALSE(ArmsSeeThrough());
}

TEST_F(PlayerCombatTest, ThePointingHandAfter20sWithoutAnAttackAndAfterEveryReload) {
    InPlayHider(Gun());
    // The attacks here play their clips (and their shots) on their own: only the hand matters.
    auto hands = [this] {
        // Taking the events drops the other kinds as well, so a call also serves to clear the list
        // before a wait.
        Events out;
        for (const std::string& e : TakeEvents())
            if (e.rfind("Hand", 0) == 0) out.push_back(e);
        return out;
    };
    player->StartAttack();  // the hint counts from the last attack started
    // Discards what was raised before the first measured wait.
    hands();
    world.Advance(19.9);
    EXPECT_EQ(hands(), Events{});
    // 19.9 s and 0.2 s make 20.1 s since the attack, just past the limit.
    world.Advance(0.2);
    EXPECT_EQ(hands(), (Events{"Hand 1"}));
    // Ten seconds into the next wait a new attack starts. Without a restart the hand would show
    // about 10 s later, inside the 19.9 s that follow.
    world.Advance(10);
    player->StartAttack();
    world.Advance(19.9);
    EXPECT_EQ(hands(), Events{}) << "an attack starts the 20 s anew";
    world.Advance(0.2);
    EXPECT_EQ(hands(), (Events{"Hand 1"}));
    world.Advance(20);
    EXPECT_EQ(hands(), (Events{"Hand 1"})) << "and again every 20 s";
    // The reload ends the hint with a single "Hand 0", which hides the hand.
    player->Reload();
    player->Reloaded();
    EXPECT_EQ(hands(), (Events{"Hand 0"}));
}

TEST_F(PlayerCombatTest, HealingStepsEverySecondUpToTheMaximum) {
    InPlayHider(Gun());
    TakeEvents();
    // 16 - 10 leaves 6. A hit without an attacker is accepted.
    player->BeAttacked(nullptr, 10, AttackTypeTarnix::Kill);
    EXPECT_EQ(TakeEvents(), (Events{"HP 6/16"}));
    world.Advance(0.5);
    // Invisible: the hit is not accepted and the healing keeps its time.
    player->SetVisible(false);
    player->BeAttacked(nullptr, 1, AttackTypeTarnix::Kill);
    EXPECT_TRUE(TakeEvents().empty());
    // 0.5 s and 0.55 s make 1.05 s since the accepted hit, so one step of 3 takes 6 to 9. Had the
    // refused hit restarted the delay, nothing would have come yet.
    world.Advance(0.55);
    EXPECT_EQ(TakeEvents(), (Events{"HP 9/16"})) << "1 s after the accepted hit";
    world.Advance(5);
    // The steps go 12, 15 and then 16 instead of 18. The remaining seconds raise nothing, as a
    // full player no longer reports healing.
    EXPECT_EQ(TakeEvents(), (Events{"HP 12/16", "HP 15/16", "HP 16/16"})) << "never above the maximum";
    EXPECT_FLOAT_EQ(player->curHP, 16);

    player->SetVisible(true);
    player->BeAttacked(nullptr, 2, AttackTypeTarnix::Kill);
    world.Advance(0.6);
    player->BeAttacked(nullptr, 2, AttackTypeTarnix::Kill);
    // 1.2 s have passed since the first hit but just 0.6 s since the second, so no healing shows
    // between 14 and 12.
    world.Advance(0.6);
    EXPECT_EQ(TakeEvents(), (Events{"HP 14/16", "HP 12/16"})) << "a new hit restarts the 1 s delay";
    // Now 1.1 s after the second hit, the first step takes 12 to 15.
    world.Advance(0.5);
    EXPECT_EQ(TakeEvents(), (Events{"HP 15/16"}));
}

TEST_F(PlayerCombatTest, DeathFinishesTheGameForTheOtherTeamAndTurnsTheCameraToTheBot) {
    Controller();
    auto* bot = world.NewObject("Bot")->AddComponent<CatchingBot>();
    for (Team team : {Team::Hider, Team::Seeker}) {
        SCOPED_TRACE(ToString(team));
        // The round before leaves the game stopped, so each team's round starts it again.
        game->IsPlaying = true;
        game->reviveTime = 0;
        if (team == Team::Hider)
            InPlayHider(Gun());
        else {
            StartSeeker();
            world.Advance(5.1);
        }
        TakeEvents();
        // The bot serves both rounds, so its count is compared with the value from before this
        // death.
        const int caught = bot->caught;
        // Far more damage than either role's hit points: the event must report 0, not a negative
        // number, and come once.
        player->BeAttacked(bot, 100, AttackTypeTarnix::Kill);
        EXPECT_FALSE(player->IsAlive);
        EXPECT_EQ(bot->caught, caught + 1);
        EXPECT_EQ(TakeEvents(), (Events{team == Team::Hider ? "HP 0/16" : "HP 0/30"}));
        EXPECT_FALSE(player->mainCollider->enabled());
        EXPECT_FALSE(player->Mover()->navMeshAgent->enabled());
        EXPECT_FALSE(player->armParent->activeSelf());
        EXPECT_FALSE(game->IsPlaying);
        // Only a lost game can be revived: the other team won.
        game->Revive();
        EXPECT_TRUE(game->IsPlaying);
        // Stops the revived game again before the next role is set up.
        game->IsPlaying = false;
    }
    // The developer key K kills with no bot: nobody is told.
    game->IsPlaying = true;
    InPlayHider(Gun());
    const int caught = bot->caught;
    player->BeKilled(nullptr);
    EXPECT_EQ(bot->caught, caught);
    EXPECT_FALSE(game->IsPlaying);
}

TEST_F(PlayerCombatTest, ASeekerBotThatCatchesThePlayerTakesTheCamera) {
    Controller();
    InPlayHider(Gun());
    auto* prefab = engine::PrefabRegistry::GetTemplate("BotSeeker")->GetComponent<BotTarnwick>();
    // A real seeker bot is needed here, since the camera has to follow the face anchor of its
    // model.
    auto* bot = pool->SpawnObject<BotSeekerTarnwick>(prefab, {2, 0, 2}, nullptr);
    bot->ResetAllState({2, 0, 2});
    bot->SetData(SeekerRecord(), false);
    ASSERT_NE(bot->FaceCFT(), nullptr);
    player->BeAttacked(bot, 100, AttackTypeTarnix::Kill);
    EXPECT_EQ(rig->currentCamera.Get(), setups[0]) << "switched from the first-person set-up";
    EXPECT_EQ(setups[0]->follow(), bot->FaceCFT());
    EXPECT_FALSE(game->IsPlaying);
}

TEST_F(PlayerCombatTest, VictoryShowsTheFullBodyAfterOneSecondOfRealTime) {
    InPlayHider(Gun());
    // Gives the player a movement input first, so that the check after Win() has a movement to
    // stop.
    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));
    world.Step();
    player->Win();
    EXPECT_FALSE(player->isActiving);
    EXPECT_FALSE(player->isMoving) << "movement stops";
    EXPECT_TRUE(world.log().Contains("Stop play"));
    // Slowed time separates the two clocks: after 1.05 s of real time just 0.21 s of scaled time
    // have passed. A delay counted in scaled time would not have switched the bodies yet.
    engine::Time::SetTimeScale(0.2f);
    world.Advance(0.9);
    EXPECT_TRUE(player->armParent->activeSelf());
    EXPECT_FALSE(player->fullBodyParent->activeSelf());
    world.Advance(0.15);
    EXPECT_FALSE(player->armParent->activeSelf());
    EXPECT_TRUE(player->fullBodyParent->activeSelf());
    // The victory view also puts the time scale back to normal.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(rig->currentCamera.Get(), setups[1]) << "no switch";
    // A close-up on the worn body's head, nearer than the face anchor the bots' catch uses.
    const engine::Transform* face = player->currentFullBodyModel->FaceCFT();
    const engine::Transform* closeUp = setups[1]->follow();
    ASSERT_NE(closeUp, nullptr);
    // Sharing a parent makes the two local positions comparable as distances from the same head.
    EXPECT_EQ(closeUp->parent(), face->parent());
    EXPECT_LT(glm::length(closeUp->localPosition()), glm::length(face->localPosition()));
    // A dot product above 0.95 allows about 18 degrees between the view direction and the head.
    EXPECT_GT(glm::dot(closeUp->forward(), glm::normalize(face->parent()->position() - closeUp->position())), 0.95f)
        << "it looks at the head";
    EXPECT_EQ(player->fullBodyAnimationControl->currentState, CharacterAnimState::Win);
}

TEST_F(PlayerCombatTest, VictoryTurnsTheCharacterToFaceTheLight) {
    InPlayHider(Gun());
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    // Shining down and towards +X: the cheering face turns to -X.
    sun->transform().SetRotation(engine::LookRotation(glm::normalize(glm::vec3(1, -1, 0))));
    // Starting towards +X, the opposite of the expected facing, makes sure that the result comes
    // from a turn.
    player->transform().SetRotation(engine::LookRotation({1, 0, 0}));
    player->Win();
    // Just past the 1 s after which the victory view appears.
    world.Advance(1.1);
    const glm::vec3 facing = player->transform().forward();
    EXPECT_NEAR(facing.x, -1.0f, 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f) << "it stays upright";
}

TEST_F(PlayerCombatTest, ReviveRestoresHitPointsAndReplaysTheStart) {
    Controller();
    InPlayHider(Gun(12));
    // Leaves 11 bullets, so the 12 reported after the revive shows a refill.
    Fire();
    player->AddExtraBullet(10);
    player->BeAttacked(nullptr, 100, AttackTypeTarnix::Kill);
    ASSERT_FALSE(player->IsAlive);
    TakeEvents();
    player->Revive();
    EXPECT_TRUE(player->IsAlive);
    EXPECT_FLOAT_EQ(player->curHP, 16);
    // The revive raises the same events as a role set-up. The maximum reads 12 although 10 extra
    // bullets are kept, because those count again from the next reload.
    EXPECT_EQ(TakeEvents(), (Events{"HP 16/16", "Weapon Hider Test Gun", "Bullet 12/12"}));
    EXPECT_EQ(player->numBulletAdds, 10) << "a revive keeps the game's extra bullets";
    EXPECT_FALSE(player->isActiving) << "the start sequence runs again";
    world.Advance(kCameraChange + 0.1);
    EXPECT_TRUE(player->isActiving);
    // The sequence gives back control in two stages: the player becomes active first, while
    // attacks stay locked for some seconds more.
    EXPECT_TRUE(player->isLockedAttack);
    world.Advance(4.2);
    EXPECT_FALSE(player->isLockedAttack);
}

TEST_F(PlayerCombatTest, DeathStopsTheHealing) {
    InPlayHider(Gun());
    player->BeAttacked(nullptr, 10, AttackTypeTarnix::Kill);
    // Killed directly, without damage, so the hit points stay at 6 and any healing step would be
    // visible.
    player->BeKilled(nullptr);
    TakeEvents();
    // Long enough for three healing steps, had the healing gone on.
    world.Advance(3);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FLOAT_EQ(player->curHP, 6);
}

TEST_F(PlayerCombatTest, ASeekerFightsWithBareHandsWhateverTheLastHiderGameLeft) {
    InPlayHider(Gun(12));
    player->AddExtraBullet(10);
    Fire();
    StartSeeker();
    // The seeker must start without the weapon, the bullets and the extra bullets of the hider
    // round.
    EXPECT_EQ(player->curWeaponData, nullptr);
    EXPECT_EQ(player->curBulletNum, 0);
    EXPECT_EQ(player->numBulletAdds, 0);
    world.Advance(5.1);
    // 30 punches exceed the 12 + 10 bullets the hider could have had, so a leftover magazine would
    // have run empty and forced a reload.
    for (int i = 0; i < 30; ++i) Fire();
    EXPECT_TRUE(player->CanReload) << "bare hands never reload";
    EXPECT_TRUE(player->attacker->isActiving);
}

TEST_F(PlayerCombatTest, ASeeThroughLookEndsWithTheGameOrARevive) {
    Controller();
    struct Case {
        const char* name;
        bool revive;
    };
    for (const Case& c : {Case{"a new game", false}, Case{"a revive", true}}) {
        SCOPED_TRACE(c.name);
        game->IsPlaying = true;
        StartSeeker();
        world.Advance(5.1);
        player->CollectBooster(BoosterType::Invisible);
        ASSERT_TRUE(ArmsSeeThrough());
        // Both ways out of the invisible state must restore the player's flag and the look of the
        // arms, which are separate things.
        if (c.revive) {
            player->BeKilled(nullptr);
            player->Revive();
        } else {
            StartSeeker();  // the same record: the same arms come back from the pool
        }
        EXPECT_TRUE(player->IsVisible);
        EXPECT_FALSE(ArmsSeeThrough());
    }
}

TEST_F(PlayerCombatTest, AWeaponPickUpStaysUnlessTheWeaponWasEquipped) {
    InPlayHider(Gun(12));
    auto* item = world.NewObject("Pick-up")->AddComponent<CollectableWeaponTarnwick>();
    // A different bullet count and name keep this weapon distinct from the one already held.
    auto rifle = Gun(25);
    rifle->DisplayName = "Rifle";
    item->SetWeapon(rifle);
    player->StartAttack();  // mid-attack: the weapon cannot be taken now
    item->OnHitCharacter(player);
    EXPECT_NE(player->curWeaponData, rifle);
    EXPECT_FALSE(item->IsCollected());
    EXPECT_TRUE(item->gameObject()->activeSelf());
    // Ends the attack, so the same item, refused a moment ago, can now be taken.
    player->OnEndAttackEvent();
    item->OnHitCharacter(player);
    EXPECT_EQ(player->curWeaponData, rifle);
    EXPECT_TRUE(item->IsCollected());
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(PlayerCombatTest, ExtraBulletsEndWithTheGame) {
    Controller();
    struct Case {
        const char* name;
        // A member pointer lets each case name its own way of leaving the round.
        void (PlayerCombatTest::*next)();
        int adds;
    };
    const Case cases[] = {
        {"a new hider game", &PlayerCombatTest::NextHiderGame, 0},
        {"a new seeker game", &PlayerCombatTest::NextSeekerGame, 0},
        {"a revive", &PlayerCombatTest::DieAndRevive, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The revive case ends a game by dying, so the flag is set again for every round.
        game->IsPlaying = true;
        InPlayHider(Gun(12));
        player->AddExtraBullet(10);
        (this->*c.next)();
        EXPECT_EQ(player->numBulletAdds, c.adds);
        // A seeker has bare hands and no magazine, so a reload proves something for a hider alone.
        if (player->CurrentTeam == Team::Hider) {
            world.Advance(5.1);
            player->Reload();
            player->Reloaded();
            // The reload shows whether the extras really apply: 12 after a new hider game, 12 + 10
            // = 22 after a revive.
            EXPECT_EQ(player->curBulletNum, 12 + c.adds);
        }
    }
}

TEST_F(PlayerCombatTest, KillsOfBotsCountForTheCurrentGame) {
    Controller();
    InPlayHider(Gun());
    auto* bot = Fighter("Bot", {3, 0, 3}, Team::Seeker, false, 5);
    auto* other = Fighter("Ally", {-3, 0, 3}, Team::Hider);
    // The bot has 5 hit points: this hit leaves 3, the next one kills, and the third meets a dead
    // bot and must not count.
    bot->BeAttacked(player, 2, AttackTypeTarnix::Kill);
    EXPECT_EQ(player->killsThisGame, 0) << "a hit that leaves it alive";
    bot->BeAttacked(player, 5, AttackTypeTarnix::Kill);
    bot->BeAttacked(player, 5, AttackTypeTarnix::Kill);
    EXPECT_EQ(player->killsThisGame, 1) << "a dead bot is not killed twice";
    // The killer is the ally, so a kill on the opposing team alone is not enough for the player's
    // count.
    auto* second = Fighter("Bot 2", {3, 0, -3}, Team::Seeker, false, 5);
    second->BeAttacked(other, 5, AttackTypeTarnix::Kill);
    EXPECT_EQ(player->killsThisGame, 1) << "another's kill";
    auto* third = Fighter("Bot 3", {0, 0, -3}, Team::Seeker, false, 5);
    third->BeAttacked(player, 5, AttackTypeTarnix::Kill);
    EXPECT_EQ(player->killsThisGame, 2);
    // BeKilled() skips the hit path, so the count must not depend on BeAttacked(), and a repeated
    // call must not add to it.
    auto* fourth = Fighter("Bot 4", {-3, 0, -3}, Team::Seeker, false, 5);
    fourth->BeKilled(player);  // a death dealt without a hit
    fourth->BeKilled(player);
    EXPECT_EQ(player->killsThisGame, 3) << "counted once";
    // The player's bullets meet team-mates too: such a death is no opponent's.
    other->BeAttacked(player, 100, AttackTypeTarnix::Kill);
    EXPECT_FALSE(other->IsAlive);
    EXPECT_EQ(player->killsThisGame, 3) << "a team-mate";

    // The count survives a death and a revive but not the start of a new game, which sets it to 0.
    player->BeKilled(nullptr);
    player->Revive();
    EXPECT_EQ(player->killsThisGame, 3) << "a revive goes on with the same game";
    StartHider(Gun());
    EXPECT_EQ(player->killsThisGame, 0) << "a new game";
}
