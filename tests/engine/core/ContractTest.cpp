/*
 * Pins down what the engine does when its rules are broken: a failed check logs and returns a
 * fallback, while graver misuse stops the process. Several tests have two halves chosen by NDEBUG,
 * a death test for debug builds and a check of the fallback for release builds. The misuse is
 * triggered from inside callbacks and coroutines through a small behaviour whose actions each test
 * fills in, and the outcome is read from handles and the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Contract.h"
#include "engine/core/Handle.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
struct Plain : Behaviour {};

// Runs an action from inside one of its object's callbacks.
struct RunsInCallback : Behaviour {
    // Either action may stay empty; the callbacks test for that before calling.
    std::function<void(RunsInCallback&)> onUpdate, onDestroy;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
    // The first wait matters: StartCoroutine runs a routine up to its first wait, so without it
    // the destruction would happen inside that call and not while a frame resumes the routine.
    static Coroutine DestroyOwnObject(GameObject* g) {
        co_await NextFrame{};
        DestroyImmediate(g);
        co_await NextFrame{};
    }
    static Coroutine Forever() {
        for (;;) co_await NextFrame{};
    }
};

using ContractTest = WorldTest;

// Half(4) passes the check and gives 2; Half(3) fails it, logs "3 is odd" and returns the fallback
// -1.
int Half(int v) {
    ENGINE_FAIL_IF_V(v % 2 != 0, -1, "{} is odd", v);
    return v / 2;
}
}  // namespace

TEST_F(ContractTest, AFailedCheckLogsWhereAndWhyAndReturns) {
    EXPECT_EQ(Half(4), 2);
    EXPECT_TRUE(world.log().lines().empty());
    EXPECT_EQ(Half(3), -1);
    ASSERT_EQ(world.log().lines().size(), 1u);
    const LogLine& line = world.log().lines()[0];
    EXPECT_EQ(line.type, LogType::Error);
    // File, function, message and condition are matched separately, so the test does not depend on
    // the line number or on the exact layout between them.
    EXPECT_NE(line.text.find("tests/engine/core/ContractTest.cpp:"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("(Half)"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("3 is odd"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("[failed: v % 2 != 0]"), std::string::npos) << line.text;
}

struct LayerCase {
    int layer;
    bool accepted;
};
class LayerContractTest : public ContractTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerContractTest, LayersOutside0To31AreRefusedAndTheLayerStays) {
    GameObject* go = world.NewObject("layered");
    // A known valid layer first, so that a refused value shows as 5 and cannot be confused with
    // the default.
    go->SetLayer(5);
    go->SetLayer(GetParam().layer);
    EXPECT_EQ(go->layer(), GetParam().accepted ? GetParam().layer : 5);
    EXPECT_EQ(world.log().Contains("outside 0..31"), !GetParam().accepted);
}

// Both ends of the range, the nearest value outside each end, and one far outside.
INSTANTIATE_TEST_SUITE_P(Layers, LayerContractTest,
                         ::testing::Values(LayerCase{0, true}, LayerCase{31, true}, LayerCase{-1, false},
                                           LayerCase{32, false}, LayerCase{1000, false}));

TEST_F(ContractTest, AComponentForADestroyedObjectIsRefused) {
    GameObject* go = world.NewObject("going");
    Plain* late = nullptr;
    auto* r = go->AddComponent<RunsInCallback>();
    r->onDestroy = [&late](RunsInCallback& self) { late = self.gameObject()->AddComponent<Plain>(); };
    DestroyImmediate(go);
    EXPECT_EQ(late, nullptr);
    // The pointer is null from the start, so this message is what proves that the callback ran and
    // the attempt was refused.
    EXPECT_TRUE(world.log().Contains("cannot add a component to 'going'"));
}

TEST_F(ContractTest, DestroyingAnotherObjectAtOnceFromACallbackIsAllowed) {
    GameObject* other = world.NewObject("other");
    // The raw pointer dangles once the object is destroyed; the handle can still be asked and then
    // gives null.
    Handle<GameObject> h(other);
    auto* r = world.NewObject("caller")->AddComponent<RunsInCallback>();
    r->onUpdate = [other](RunsInCallback& self) {
        DestroyImmediate(other);
        self.onUpdate = nullptr;
    };
    world.Step();
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_FALSE(world.log().Contains("cannot be destroyed at once"));
}

// Misuse that stops a debug build and that a release build survives. The
// debug half is a death test; the release half checks the fallback.
TEST_F(ContractTest, DestroyingAtOnceTheObjectWhoseCallbackRuns) {
    GameObject* parent = world.NewObject("parent");
    GameObject* child = world.NewObject("child", &parent->transform());
    Handle<GameObject> h(parent);
    auto* r = child->AddComponent<RunsInCallback>();
    r->onUpdate = [parent](RunsInCallback& self) {
        self.onUpdate = nullptr;
        DestroyImmediate(parent);  // the parent of the running behaviour's object
    };
#ifndef NDEBUG
    // In this style the child process starts the test program afresh and runs the test up to the
    // death statement, instead of continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(world.Step(), "'parent' cannot be destroyed at once while its own callback or coroutine runs");
    // The step above ran only in the child process. Here the action is still armed, so it is
    // removed before anything can run it.
    r->onUpdate = nullptr;
#else
    world.Step();
    EXPECT_EQ(h.Get(), nullptr) << "destroyed at the end of that frame instead";
    EXPECT_TRUE(world.log().Contains("it goes at the end of the frame"));
#endif
}

TEST_F(ContractTest, DestroyingAtOnceTheHostOfTheRunningCoroutine) {
    GameObject* go = world.NewObject("host");
    Handle<GameObject> h(go);
    // Starting only takes the routine to its first wait; the destruction falls into the step
    // below.
    go->AddComponent<RunsInCallback>()->StartCoroutine(RunsInCallback::DestroyOwnObject(go));
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(world.Step(), "'host' cannot be destroyed at once");
#else
    world.Step();
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_TRUE(world.log().Contains("it goes at the end of the frame"));
#endif
}

TEST_F(ContractTest, ACoroutineIsNeverResumedAfterItsHostIsGone) {
    auto* host = world.NewObject("host")->AddComponent<RunsInCallback>();
    host->StartCoroutine(RunsInCallback::Forever());
    // Imitates a host that vanished without its routines being ended, a state that ordinary
    // destruction does not leave behind.
    host->BumpGeneration();  // the host takes a new identity; its routines do not come along
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(world.Step(), "was about to resume after its host was gone");
    // The death happened in the child process, so in this one the orphaned routine is still
    // waiting and is ended before the world is torn down.
    world.engine().coroutines().StopEverything();
#else
    world.Step();
    EXPECT_EQ(world.engine().coroutines().runningCount(), 0u);
    EXPECT_TRUE(world.log().Contains("outlived its host; it is stopped"));
#endif
}

// Checks that stop every build.
TEST(ContractDeathTest, NoEngineIsAFatalError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This test has no world fixture, so no engine should exist; if one did, Get would succeed and
    // the death test would prove nothing.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_DEATH(Engine::Get(), "no engine is running");
}

TEST(ContractDeathTest, AnAssertionNamesItsPlace) {
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto broken = [](int v) { ENGINE_ASSERT(v > 0, "v is {}", v); };
    // The pattern is a regular expression: the line number may be any digits, and the square
    // brackets of the message are escaped.
    EXPECT_DEATH(broken(-2), "ContractTest.cpp:[0-9]+ .*v is -2 \\[failed: v > 0\\]");
    broken(1);
#else
    int evaluated = 0;
    // The increment is a probe: had the macro evaluated its condition, the counter would be 1.
    // Conditions must therefore have no side effects that the program relies on.
    ENGINE_ASSERT(++evaluated > 0, "never");
    EXPECT_EQ(evaluated, 0) << "compiled out, condition and all";
#endif
}
