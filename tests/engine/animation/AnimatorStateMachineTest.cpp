#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
using Names = std::vector<std::string>;

// The character layout: Idle and Run loop, Attack plays once (events at 0.4
// and 0.9) and goes back to the state it interrupted; any state goes to
// StateType on the OnChangeState trigger.
std::shared_ptr<AnimatorController> Locomotion(float fade = 0.0f) {
    auto c = std::make_shared<AnimatorController>("Locomotion");
    c->AddParameter("StateType", Type::Int);
    c->AddParameter("OnChangeState", Type::Trigger);
    c->AddParameter("Speed", Type::Float);
    c->AddParameter("Crouch", Type::Bool, 1.0f);
    c->AddLayer("Base");
    auto idle = std::make_shared<AnimationClip>("Idle", 2.0f, true);
    auto run = std::make_shared<AnimationClip>("Run", 0.5f, true);
    run->AddEventAtNormalizedTime("Step", 0.5f);
    auto attack = std::make_shared<AnimationClip>("Attack", 1.0f, false);
    attack->AddEventAtNormalizedTime("Attack", 0.4f);
    attack->AddEventAtNormalizedTime("EndAttack", 0.9f);
    const int states[] = {c->AddState(0, "Idle", idle), c->AddState(0, "Run", run), c->AddState(0, "Attack", attack)};
    for (int s = 0; s < 3; ++s) {
        AnimatorStateTransition t;
        t.destination = states[s];
        t.duration = fade;
        t.conditions = {{Mode::If, "OnChangeState", 0}, {Mode::Equals, "StateType", static_cast<float>(s)}};
        t.canTransitionToSelf = s == 2;
        c->AddAnyStateTransition(0, t);
    }
    AnimatorStateTransition back;
    back.destination = AnimatorStateTransition::kPreviousState;
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = fade;
    c->AddTransition(0, states[2], back);
    EXPECT_TRUE(c->ok());
    return c;
}

class AnimatorStateMachineTest : public testing_support::WorldTest {
protected:
    void Use(std::shared_ptr<const AnimatorController> c) {
        object = world.NewObject("Model");
        animator = object->AddComponent<Animator>();
        animator->SetController(std::move(c));
        animator->animationEvent.Add([this](const std::string& n) { events.push_back(n); });
    }
    void Change(int state) {
        animator->SetInteger("StateType", state);
        animator->SetTrigger("OnChangeState");
    }
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Names events;
};

TEST_F(AnimatorStateMachineTest, ParametersReadBackByNameAndHashAndRefuseOtherTypes) {
    Use(Locomotion());
    EXPECT_EQ(animator->GetInteger("StateType"), 0);
    EXPECT_TRUE(animator->GetBool("Crouch"));  // the default value
    animator->SetInteger(Animator::StringToHash("StateType"), 4);
    EXPECT_EQ(animator->GetInteger("StateType"), 4);
    animator->SetFloat("Speed", 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 2.5f);
    animator->SetFloat("StateType", 9.0f);  // another type: ignored, with a warning
    animator->SetInteger("Missing", 1);
    EXPECT_EQ(animator->GetInteger("StateType"), 4);
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Missing")));
    EXPECT_TRUE(world.log().Contains("StateType"));
}

TEST_F(AnimatorStateMachineTest, ATriggerIsConsumedByOneTransition) {
    Use(Locomotion());
    Change(1);
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("OnChangeState")));
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Run");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("OnChangeState")));
    // With the trigger gone, a new StateType alone changes nothing.
    animator->SetInteger("StateType", 0);
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Run");
    // A reset trigger is not taken.
    animator->SetTrigger("OnChangeState");
    animator->ResetTrigger("OnChangeState");
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Run");
    // An any-state transition into the state playing does not restart it unless allowed to.
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Change(1);
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.2f, 1e-5f);
}

TEST_F(AnimatorStateMachineTest, AnAttackReturnsToTheStateItInterruptedAtItsEnd) {
    Use(Locomotion());
    Change(1);
    animator->Advance(0.1f);
    Change(2);
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Attack");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    for (int i = 0; i < 9; ++i) animator->Advance(0.1f);  // 1.0 s of attack
    EXPECT_EQ(events, (Names{"Attack", "EndAttack"}));
    EXPECT_EQ(Current(), "Attack");
    animator->Advance(0.1f);  // the exit time was reached: back to Run
    EXPECT_EQ(Current(), "Run");
}

TEST_F(AnimatorStateMachineTest, AnAttackRestartedDuringItselfStillReturnsToLocomotion) {
    Use(Locomotion());
    Change(1);
    animator->Advance(0.1f);
    Change(2);
    animator->Advance(0.5f);
    Change(2);  // any-state self transition allowed for attacks
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Attack");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    animator->Advance(1.0f);
    animator->Advance(0.1f);
    EXPECT_EQ(Current(), "Run");
}

TEST_F(AnimatorStateMachineTest, ACrossFadePlaysEachTimelineOnce) {
    Use(Locomotion(0.4f));
    Change(2);
    animator->Advance(0.35f);  // fading Idle -> Attack; the attack has played 0.35 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Attack");
    // Restart the attack during its own fade in. The first pass is left at
    // 0.35 and keeps playing only while it fades out (0.35 .. 0.75): its
    // "Attack" (0.4) once; the new pass plays from 0: its own "Attack" and
    // "EndAttack". Neither stretch is played twice.
    Change(2);
    animator->Advance(0.1f);
    EXPECT_EQ(events, Names{"Attack"});
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    for (int i = 0; i < 10; ++i) animator->Advance(0.1f);
    EXPECT_EQ(events, (Names{"Attack", "Attack", "EndAttack"}));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Idle");  // back where the first attack came from
}

TEST_F(AnimatorStateMachineTest, TheStateBeingLeftRaisesOnlyWhatItPlaysBeforeTheFadeEnds) {
    Use(Locomotion(0.2f));
    Change(1);
    animator->Advance(0.3f);  // fade to Run (0.5 s loop, Step at 0.25 s) is over after 0.2 s
    EXPECT_FALSE(animator->IsInTransition(0));
    events.clear();
    Change(0);
    animator->Advance(0.1f);  // Run, at 0.3 s, fades out over 0.2 s: it plays to 0.4 s
    // The fade ends 0.1 s into this step: Run plays to 0.5 s, short of its next
    // Step at 0.75 s, which playing the whole step would have raised.
    animator->Advance(0.5f);
    EXPECT_EQ(events, Names{});
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorStateMachineTest, SetsComeFromTheRegistryByName) {
    AnimatorControllerRegistry::Register("Locomotion", [] { return std::shared_ptr<const AnimatorController>(Locomotion()); });
    EXPECT_TRUE(AnimatorControllerRegistry::Has("Locomotion"));
    EXPECT_FALSE(AnimatorControllerRegistry::Has("FullBodyNowhere"));
    Use(nullptr);
    EXPECT_TRUE(animator->SetController("Locomotion"));
    EXPECT_EQ(animator->controller()->name(), "Locomotion");
    EXPECT_FALSE(animator->SetController("FullBodyNowhere"));
    EXPECT_EQ(animator->controller()->name(), "Locomotion");
    EXPECT_TRUE(world.log().Contains("FullBodyNowhere"));
}

}  // namespace
