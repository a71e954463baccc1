/*
 * Follows the start sequence on the game clock and checks when a role may move, turn and attack,
 * and what the role set-up leaves on the player. The timing test reads these abilities by trying
 * them: Probe acts as the user would and reports what took effect. The order in StartHider and
 * StartSeeker matters, with the role first, then the reset and then StartPlay; whatever the
 * sequence reads, such as the tutorial flag or the pet, has to be in place before that.
 */
#include <gtest/gtest.h>

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "characters/PetTarnwick.h"
#include "engine/core/Time.h"
#include "tests/characters/PlayerWorld.h"

using namespace player_test;

namespace {

class PlayerStartTest : public PlayerWorld {
protected:
    // What the user can do right now: move, turn and start an attack. Each
    // probe is undone, so the state of play is unchanged.
    struct Can {
        bool move, turn, attack;
    };
    // Uses four frames in all, three for the walk and one for the stop, and callers near a time
    // limit have to allow for them. Turning and attacking are read without a step, so they cost no
    // game time.
    Can Probe() {
        Can can{};
        const glm::vec3 before = player->transform().position();
        NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));
        world.Step(3);
        // Distance is used instead of z because the player walks along its body, and earlier
        // probes may have turned it.
        can.move = glm::distance(player->transform().position(), before) > 0.05f;
        NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 0));
        world.Step();
        // Puts the player back, so that repeated probes do not carry it across the level.
        player->transform().SetPosition(before);

        const float yaw = player->Rotator()->targetHorizontalRotate;
        DragController::OnChangeInput.Invoke(glm::vec2(5, 0));
        // A drag is held until the next report, so this zero keeps the view from turning on in
        // later frames. The first event has already acted by now, and the angle is compared with
        // the one read just before it.
        DragController::OnChangeInput.Invoke(glm::vec2(0, 0));
        can.turn = player->Rotator()->targetHorizontalRotate != yaw;

        player->OnHitAttackableObject();
        // Whether an attack is allowed shows at once in isAttacking. Ending it on the next line
        // leaves the player free to start one in the next probe.
        can.attack = player->isAttacking;
        player->OnEndAttackEvent();
        return can;
    }
    void ExpectCan(const Can& got, const Can& want, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(got.move, want.move) << "move";
        EXPECT_EQ(got.turn, want.turn) << "turn";
        EXPECT_EQ(got.attack, want.attack) << "attack";
    }
};

}  // namespace

TEST_F(PlayerStartTest, WhenEachRoleComesIntoPlay) {
    struct Case {
        const char* name;
        Team team;
        bool tutorial;
        Can duringCameraChange, afterCameraChange, after5s;
    };
    const Can none{false, false, false}, walk{true, true, false}, all{true, true, true};
    const Case cases[] = {
        {"a seeker stands blindfolded for 5 s", Team::Seeker, false, none, none, all},
        {"a hider walks after the camera change and attacks from 5 s", Team::Hider, false, none, walk, all},
        {"a tutorial seeker plays right after the camera change", Team::Seeker, true, none, all, all},
        {"a tutorial hider plays right after the camera change", Team::Hider, true, none, all, all},
    };
    // One controller serves all the cases. Only its level's tutorial flag changes, and that is set
    // before the role starts.
    Controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->CurrentLevelData->IsTutorial = c.tutorial;
        if (c.team == Team::Seeker)
            StartSeeker();
        else
            StartHider(Gun());
        const double start = engine::Time::timeAsDouble();
        // Moves the clock to a time counted from the start, whatever the probes have used up. At
        // 60 frames per second, for instance, a probe begun at 0.5 s ends near 0.57 s, and
        // at(0.85) then advances only the remaining 0.28 s. Fixed waits would drift past the 5 s
        // limit.
        auto at = [&](double t) { world.Advance(t - (engine::Time::timeAsDouble() - start)); };
        EXPECT_FALSE(player->armParent->activeSelf()) << "the models are hidden until the camera has changed";
        at(0.5);
        ExpectCan(Probe(), c.duringCameraChange, "during the camera change");
        at(kCameraChange + 0.05);
        EXPECT_TRUE(player->armParent->activeSelf());
        EXPECT_FALSE(player->fullBodyParent->activeSelf());
        ExpectCan(Probe(), c.afterCameraChange, "after the camera change");
        at(4.85);  // a probe takes four frames
        ExpectCan(Probe(), c.afterCameraChange, "just before 5 s");
        at(5.05);
        ExpectCan(Probe(), c.after5s, "after 5 s");
        EXPECT_TRUE(player->attacker && player->attacker->isActiving);
    }
}

TEST_F(PlayerStartTest, TheStartSequenceSwitchesTheCameraToTheArmsAndSetsUpThePet) {
    // The pet is attached before the start, because the sequence is what gives it its target. It
    // gets the player to follow even though no pet is equipped.
    player->pet = world.NewObject("Pet")->AddComponent<PetTarnwick>();
    StartHider(Gun());
    EXPECT_EQ(player->pet->followerTarget, &player->transform());
    EXPECT_FALSE(player->pet->isSettedUp) << "no pet equipped";
    EXPECT_EQ(rig->currentCamera.Get(), setups[1]) << "the start switches set-ups";
    ASSERT_NE(player->currentArmModel, nullptr);
    EXPECT_EQ(setups[1]->follow(), player->currentArmModel->FpsCFT());
    EXPECT_TRUE(player->Mover()->navMeshAgent->enabled()) << "the agent is on at once";
    EXPECT_FLOAT_EQ(player->Mover()->currentMovementSpeed, 10.0f) << "no stored upgrade level";
    EXPECT_FLOAT_EQ(player->MainAnimationController->attackSpeed, 1.0f);
}

TEST_F(PlayerStartTest, RolesSetTheirLayersTargetsAndModels) {
    StartSeeker();
    EXPECT_EQ(player->gameObject()->layer(), L::SEEKER_LAYER);
    ASSERT_NE(player->attacker, nullptr);
    EXPECT_EQ(player->attacker->attackLayer, L::MaskOf({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER}));
    EXPECT_TRUE(player->currentArmModel->IsMelee()) << "bare hands";
    EXPECT_FLOAT_EQ(player->attacker->damage, 100.0f);
    // The seeker's record has 10 hit points and a multiplier of 3, which gives 30. The hider below
    // has 4 × 4 = 16.
    EXPECT_FLOAT_EQ(player->curHP, 30.0f) << "HP × PlayerHPMultiply";
    EXPECT_EQ(player->rotator->rotationSpeed, 10.0f);

    // The same player changes sides here, so each value checked below must replace what the seeker
    // role left behind, including the attack mask, which now names the seekers' layer.
    StartHider(Gun());
    EXPECT_EQ(player->gameObject()->layer(), L::HIDER_LAYER);
    EXPECT_EQ(player->attacker->attackLayer, L::MaskOf({L::OBSTACLE_LAYER, L::SEEKER_LAYER, L::ITEM_LAYER}));
    EXPECT_FALSE(player->currentArmModel->IsMelee());
    EXPECT_EQ(player->CurrentData, player->hunterModelData);
    EXPECT_FLOAT_EQ(player->curHP, 16.0f);
    EXPECT_EQ(player->rotator->rotationSpeed, 7.0f);
    EXPECT_TRUE(player->CanCollectWeapon());
}
