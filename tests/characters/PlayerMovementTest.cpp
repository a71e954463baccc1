/*
 * Plays the player template through its public inputs and checks how it walks, turns, jumps and
 * obeys keys. Most tests start with InPlayHider, which runs 5.1 s of game time so that the start
 * sequence is over and attacks are unlocked. Joystick and drag values go out on static events and
 * stay in force until the next report, so a test that wants rest has to send zero. Some effects
 * are read straight after Invoke, because the handler acts at once; motion is read after the world
 * has stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/CharacterAnimationControllerTarnwick.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "tests/characters/PlayerWorld.h"

using namespace player_test;
using engine::KeyCode;

namespace {

class PlayerMovementTest : public PlayerWorld {
protected:
    CharacterAnimState ArmsState() const { return player->MainAnimationController->currentState; }
    // Holds the key for exactly one frame and then lets a second frame see the release, so the
    // same key counts as newly pressed when a later case uses it again.
    void Press(KeyCode key) {
        input.InjectKey(key, true);
        world.Step();
        input.InjectKey(key, false);
        world.Step();
    }
};

// Publishes a swipe on the drag event every frame, as the drag area does:
// the finger's motion since the last frame, `total` over `seconds`, then
// (0, 0) as the finger rests.
class Swipe : public engine::Behaviour {
public:
    glm::vec2 total{0.0f};
    float seconds = 0.0f;
    float elapsed = 0.0f;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // The elapsed time is a sum of rounded float steps, which may end a hair below `seconds`.
        // Without the small margin one more share of the swipe could go out, and the total would
        // come out too large.
        if (elapsed >= seconds - 1e-4f) {
            DragController::OnChangeInput.Invoke(glm::vec2(0.0f));
            return;
        }
        elapsed += dt;
        // Each frame gets the share of the swipe that its own duration covers. For 120 units over
        // 0.5 s that is 4 units in each of 30 frames at 60 per second, or 8 units in each of 15
        // frames at 30 per second.
        DragController::OnChangeInput.Invoke(total * (dt / seconds));
    }
};

}  // namespace

TEST_F(PlayerMovementTest, AnyDeflectionMovesAtFullSpeedAlongTheBodyUntilReleased) {
    InPlayHider(Gun());
    player->transform().SetPosition({0, 0, -3});
    world.Step();
    const glm::vec3 start = player->transform().position();
    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 0.2f));  // a slight push, reported once (a held key)
    world.Advance(0.3);
    // The push is only 0.2 long, yet 0.3 s must give 10 × 0.3 = 3 m. Speed in proportion to the
    // push would give 0.6 m and fall far outside the tolerance.
    EXPECT_NEAR(player->transform().position().z - start.z, 3.0f, 0.25f) << "10 m/s";
    EXPECT_NEAR(player->transform().position().x, start.x, 0.01f);

    // Turned a quarter to the right, forward is +x.
    player->Rotator()->SetTargetAngle({90.0f / (7.0f * PlayerRotatorTarnwick::kReferenceFrameSeconds), 0});
    // The drag just sent is 90 / (7 × kReferenceFrameSeconds) units, and a unit turns 7 ×
    // kReferenceFrameSeconds degrees, which makes 90 degrees. The zero must follow at once: a drag
    // value is held, so the body would otherwise go on turning during the walk below.
    player->Rotator()->SetTargetAngle({0, 0});
    const glm::vec3 turned = player->transform().position();
    world.Advance(0.2);
    EXPECT_NEAR(player->transform().position().x - turned.x, 2.0f, 0.25f);
    EXPECT_NEAR(player->transform().position().z, turned.z, 0.05f);

    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 0));
    world.Step();
    // Taken one frame after the release, so that whatever that frame still does is not counted as
    // drift.
    const glm::vec3 stopped = player->transform().position();
    world.Advance(0.2);
    EXPECT_NEAR(glm::distance(player->transform().position(), stopped), 0.0f, 0.01f);
}

TEST_F(PlayerMovementTest, ZeroInputPausesTheFootstepsAndReturnsToIdleUnlessAttacking) {
    struct Case {
        const char* name;
        bool attacking;
        CharacterAnimState after;
    };
    const Case cases[] = {
        {"walking", false, CharacterAnimState::Idle},
        {"attacking", true, CharacterAnimState::Attack},
    };
    InPlayHider(Gun());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(sounds.stepsPlaying);
        NewJoystickController::OnChangeInput.Invoke(glm::vec2(1, 0));
        // No frame is stepped between the event and these checks: the joystick handler itself has
        // to set the moving flag, start the footsteps and switch the arms to Run.
        EXPECT_TRUE(player->isMoving);
        EXPECT_TRUE(sounds.stepsPlaying);
        EXPECT_EQ(ArmsState(), CharacterAnimState::Run);
        // An attack begun while walking owns the arms' state. Releasing the stick must still stop
        // the feet, but may not replace Attack with Idle and so cut the strike short.
        if (c.attacking) player->StartAttack();
        NewJoystickController::OnChangeInput.Invoke(glm::vec2(0.005f, 0));  // within the dead zone
        EXPECT_FALSE(player->isMoving);
        EXPECT_FALSE(sounds.stepsPlaying);
        EXPECT_EQ(ArmsState(), c.after);
        // Ends the attack of the second case; for the walking case there is none to end.
        player->OnEndAttackEvent();
    }
}

TEST_F(PlayerMovementTest, AHeldKeyMovesThePlayerOnceItComesIntoPlay) {
    StartSeeker({0, 0, -3});
    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));  // pressed during the blindfold, reported once
    world.Advance(4.5);
    EXPECT_NEAR(player->transform().position().z, -3.0f, 0.01f) << "ignored while not in play";
    // The clock goes from 4.5 s to 5.3 s, so only about the last 0.3 s can carry the player. No
    // second push is sent, which shows that the value reported during the blindfold was kept.
    world.Advance(0.8);
    EXPECT_GT(player->transform().position().z, -2.0f) << "taken up at 5 s";
    // The stick is still pushed when the round is won, so standing still afterwards comes from the
    // end of play and not from a release.
    player->Win();
    const glm::vec3 won = player->transform().position();
    world.Advance(0.3);
    EXPECT_NEAR(glm::distance(player->transform().position(), won), 0.0f, 0.01f) << "nothing moves it after play";
}

TEST_F(PlayerMovementTest, AJumpRisesAboutAMetreAndEndsOnTheGround) {
    InPlayHider(Gun());
    const float ground = player->transform().position().y;
    engine::CharacterController* controller = player->Mover()->characterController;
    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));
    player->Jump();
    EXPECT_TRUE(player->Mover()->IsJumping);
    // A jump swaps what moves the body: the character controller takes over and the navigation
    // agent, which would hold the body to the mesh, goes off. Landing has to swap them back, as
    // checked after the loop.
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(player->Mover()->navMeshAgent->enabled());
    world.Step(5);
    // Both readings of this value fall in the same frame, so any difference could only come from
    // the second Jump call.
    const float gravity = player->Mover()->gravity;
    player->Jump();
    EXPECT_FLOAT_EQ(player->Mover()->gravity, gravity) << "a jump while jumping is ignored";
    float top = ground;
    // The limit of 120 frames keeps the test from hanging if the jump never lands; IsJumping is
    // then still true and the check after the loop fails.
    for (int frame = 0; frame < 120 && player->Mover()->IsJumping; ++frame) {
        world.Step();
        top = std::max(top, player->transform().position().y);
    }
    EXPECT_FALSE(player->Mover()->IsJumping);
    // The height is sampled once per frame and the real peak may lie between two samples, hence
    // the wide tolerance.
    EXPECT_NEAR(top - ground, 1.2f, 0.15f);
    EXPECT_EQ(world.log().Count("End jump"), 1u);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(player->Mover()->navMeshAgent->enabled());
    EXPECT_TRUE(player->mainCollider->enabled());
    EXPECT_TRUE(sounds.stepsPlaying) << "still steering: the footsteps go on";
    world.Step(3);
    EXPECT_NEAR(player->transform().position().y, ground, 0.05f) << "back on the mesh";
}

TEST_F(PlayerMovementTest, TheSpeedBoosterLogsAndScalesTheSpeed) {
    struct Case {
        bool on;
        const char* line;
        float factor;
    };
    InPlayHider(Gun());
    for (const Case& c : {Case{true, "OnEndSpeedSkillTrue", 1.5f}, Case{false, "OnEndSpeedSkillFalse", 1.0f}}) {
        SCOPED_TRACE(c.line);
        world.log().Clear();
        player->SetBoosterSpeed(c.on);
        EXPECT_TRUE(world.log().Contains(c.line));
        EXPECT_FLOAT_EQ(player->Mover()->boosterSpeed, c.factor);
        // The push is repeated after each switch because the move vector is read without a step,
        // so it must be the one this event has just built: 15 long with the booster on, 10 with it
        // off.
        NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));
        EXPECT_NEAR(glm::length(player->Mover()->characterMoveVect), 10.0f * c.factor, 1e-3f);
    }
}

TEST_F(PlayerMovementTest, TheSameSwipeTurnsTheSameAngleAtAnyFrameRate) {
    struct Case {
        const char* name;
        int fps;
        bool fromTest;  // reported between frames (before every update) instead of by a later behaviour
    };
    const Case cases[] = {
        {"60 per second", 60, false},
        {"30 per second", 30, false},
        {"60 per second, reported first", 60, true},
        {"30 per second, reported first", 30, true},
    };
    InPlayHider(Gun());
    const glm::vec2 total{120.0f, 40.0f};
    const float seconds = 0.5f;
    // Every drag unit turns rotationSpeed × kReferenceFrameSeconds degrees.
    const float perUnit = 7.0f * PlayerRotatorTarnwick::kReferenceFrameSeconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns add up, so each case has to start from zero for its end angle to be comparable
        // with the others.
        player->Rotator()->ResetAngle(Team::Hider);
        engine::Time::SetTargetFrameRate(c.fps);
        world.Step();
        if (c.fromTest) {
            const float dt = 1.0f / static_cast<float>(c.fps);
            // Sends the same shares as Swipe does, 30 of 4 units or 15 of 8 units across, but
            // ahead of the frame's updates. The total must not depend on whether the report comes
            // before or after the rotator has run.
            for (float t = 0; t < seconds - 1e-4f; t += dt) {
                DragController::OnChangeInput.Invoke(total * (dt / seconds));
                world.Step();
            }
            DragController::OnChangeInput.Invoke(glm::vec2(0.0f));
        } else {
            auto* swipe = world.NewObject("Finger")->AddComponent<Swipe>();
            swipe->total = total;
            swipe->seconds = seconds;
            world.Advance(seconds);
            // Two spare frames let the swipe reach its end and publish the resting zero before its
            // object is removed.
            world.Step(2);
            // A finished Swipe keeps publishing zero in every frame. Left alive, it would cancel
            // the drags that the next cases send.
            engine::DestroyImmediate(swipe->gameObject());
        }
        world.Advance(0.3);  // the finger rests
        // The expected turn is 120 × 7 = 840 times kReferenceFrameSeconds to the right. The tilt
        // is 40 × 7 = 280 times that and negative, since dragging up lowers the angle.
        EXPECT_NEAR(player->Rotator()->targetHorizontalRotate, total.x * perUnit, 0.01f);
        EXPECT_NEAR(player->Rotator()->targetVerticalRotate, -total.y * perUnit, 0.01f);
    }
}

TEST_F(PlayerMovementTest, AHeldStickTurnsAtTheSameRateAtAnyFrameRateWithinTheTiltLimits) {
    InPlayHider(Gun());
    float yaw[2] = {};
    int i = 0;
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        player->Rotator()->ResetAngle(Team::Hider);
        engine::Time::SetTargetFrameRate(fps);
        world.Step();
        DragController::OnChangeInput.Invoke(glm::vec2(10.0f, 10.0f));  // the right stick, reported once
        world.Advance(1.0);
        DragController::OnChangeInput.Invoke(glm::vec2(0.0f));
        yaw[i++] = player->Rotator()->targetHorizontalRotate;
        EXPECT_FLOAT_EQ(player->Rotator()->targetVerticalRotate, -40.0f) << "tilt stops at minXAngle";
        // With a tilt of 40 degrees the view's forward has y = sin 40°, about 0.64, so the bound
        // of 0.5 also catches a tilt with the wrong sign.
        EXPECT_GT(player->Rotator()->verticalRotator->forward().y, 0.5f) << "a drag upwards looks up";
        EXPECT_GT(player->Rotator()->horizontalRotator->forward().x, 0.5f) << "a drag to the right turns right";
    }
    // 10 drag units per reference frame for one second; the two rates differ by half a frame at most.
    EXPECT_NEAR(yaw[0], 10.0f * 7.0f * 60.0f * PlayerRotatorTarnwick::kReferenceFrameSeconds, 0.5f);
    EXPECT_NEAR(yaw[1], yaw[0], 1.5f);
}

TEST_F(PlayerMovementTest, DeveloperKeysNeedTheDevFlagAndSpaceAlwaysJumps) {
    struct Case {
        const char* name;
        bool devKeys;
        KeyCode key;
        bool weaponChanged, killed, jumping;
    };
    const Case cases[] = {
        {"1 without --dev", false, KeyCode::Alpha1, false, false, false},
        {"K without --dev", false, KeyCode::K, false, false, false},
        {"Space without --dev", false, KeyCode::Space, false, false, true},
        {"1 with --dev", true, KeyCode::Alpha1, true, false, false},
        {"K with --dev", true, KeyCode::K, false, true, false},
        {"Space with --dev", true, KeyCode::Space, false, false, true},
    };
    // The test tells the two weapons apart by pointer. The player holds the melee weapon at the
    // start of each case and has the rifle only as its ranged record, so holding the rifle means
    // that the key switched to it.
    auto ranged = Gun(25);
    ranged->DisplayName = "Developer Rifle";
    player->rangedWeaponData = ranged;
    auto melee = characters_test::Weapon(true, 0, 3, 2);
    melee->HandRunAnimator = "ArmsMelee";
    melee->FullBRunAnimator = "FullBodyMelee";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->devKeys = c.devKeys;
        // Starting over brings the player back to life after a K case and puts the melee weapon
        // back in its hands after a 1 case.
        InPlayHider(melee);
        Press(c.key);
        EXPECT_EQ(player->curWeaponData == ranged, c.weaponChanged);
        EXPECT_EQ(!player->IsAlive, c.killed);
        EXPECT_EQ(player->Mover()->IsJumping, c.jumping);
        world.Advance(1.5);  // any jump lands
    }
}

TEST_F(PlayerMovementTest, InputIsIgnoredWhileDeadAndAJumpNeedsPlay) {
    InPlayHider(Gun());
    player->BeKilled(nullptr);
    // Measured after the kill, so only what the push, the drag and the jump do to a dead player
    // counts. In 0.3 s a living one would walk about 3 m.
    const glm::vec3 at = player->transform().position();
    NewJoystickController::OnChangeInput.Invoke(glm::vec2(0, 1));
    DragController::OnChangeInput.Invoke(glm::vec2(50, 0));
    player->Jump();
    world.Advance(0.3);
    EXPECT_NEAR(glm::distance(player->transform().position(), at), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(player->Rotator()->targetHorizontalRotate, 0.0f);
    EXPECT_FALSE(player->Mover()->IsJumping);
}
