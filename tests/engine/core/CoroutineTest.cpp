/*
 * Checks when coroutines run, resume and end. Routines write their steps and frame numbers into
 * Progress values or shared lists, and the tests step the world by whole frames of 1/60 s and
 * compare. Starting a routine runs it to its first wait; after that the engine resumes it
 * according to what it awaits, until it finishes, is stopped or loses its host. Order is tested as
 * well, both within a frame and between routines that fall due together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

// Counts how far a routine got, and notices when its frame is destroyed.
struct Progress {
    int steps = 0;
    // Stays -1 while no wait has ended, which is also what the wait cases expect of a routine that
    // never resumes.
    long resumedFrame = -1;
    bool frameDestroyed = false;
};
// Lives as a local inside a routine, so its destructor runs when the routine finishes and also
// when its frame is destroyed in the middle of a wait. The Progress it points to must outlive the
// routine.
struct DestroyNote {
    Progress* p;
    ~DestroyNote() { p->frameDestroyed = true; }
};

// Most of the routines are static and get what they need as parameters, which are kept in the
// coroutine frame; they do not touch the host object itself.
class Host : public Behaviour {
public:

    static Coroutine Seconds(Progress* p, float s) {
        DestroyNote note{p};
        co_await WaitForSeconds{s};
        p->steps++;
        p->resumedFrame = Time::frameCount();
    }
    static Coroutine Realtime(Progress* p, float s) {
        DestroyNote note{p};
        co_await WaitForSecondsRealtime{s};
        p->steps++;
        p->resumedFrame = Time::frameCount();
    }
    static Coroutine Frames(Progress* p, int n) {
        DestroyNote note{p};
        // Waits come before the count, so steps equals the number of frames resumed, and the
        // routine finishes in the same frame as its last step.
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            p->steps++;
            p->resumedFrame = Time::frameCount();
        }
    }
    // Not static, because it needs its own host. The frame cannot be destroyed while it is
    // executing, so the code after SetActive still runs and counts one step, and the routine ends
    // at the following wait.
    Coroutine DeactivateSelfAfter(Progress* p, float s) {
        DestroyNote note{p};
        co_await WaitForSeconds{s};
        gameObject()->SetActive(false);  // ends this very routine once it next waits
        p->steps++;
        co_await NextFrame{};
        p->steps += 100;  // never reached
    }
    static Coroutine Child(Progress* p) {
        co_await NextFrame{};
        co_await NextFrame{};
        p->steps++;
    }
    static Coroutine Parent(Progress* p) {
        // Awaiting a routine runs it as a child and continues here when it is done: two frames,
        // then 1 from the child plus 10 from here.
        co_await Child(p);
        p->steps += 10;
        p->resumedFrame = Time::frameCount();
    }
    static Coroutine Throws(Progress* p) {
        co_await NextFrame{};
        // Counted before the throw, so a step of 1 shows that the routine was resumed and did not
        // fail at its start.
        p->steps++;
        throw std::runtime_error("boom");
    }
};

class CoroutineTest : public WorldTest {
protected:
    // Routines still waiting at the end write to their Progress when their
    // frames go: end them while the Progress values still exist.
    ~CoroutineTest() override { world.engine().coroutines().StopEverything(); }
    // The world belongs to the base class and is built before this initialiser runs. The Progress
    // members go before the base does, which is why the destructor above has to end the routines
    // itself.
    Host* host = world.NewObject("host")->AddComponent<Host>();
    Progress p, q, r, a, b, c;
};

}  // namespace

TEST_F(CoroutineTest, RunsAtOnceUntilItsFirstWait) {
    struct L {
        static Coroutine Go(Progress* p) {
            p->steps = 1;
            co_await NextFrame{};
            p->steps = 2;
        }
    };
    host->StartCoroutine(L::Go(&p));
    // No frame has run yet, so the first step was taken inside StartCoroutine.
    EXPECT_EQ(p.steps, 1);
    world.Step();
    EXPECT_EQ(p.steps, 2);
    EXPECT_TRUE(p.frameDestroyed == false);  // no note in this routine; the leak check covers its frame
}

struct WaitCase {
    const char* name;
    float timeScale;
    bool realtime;
    float seconds;
    long expectedFrame;  // -1: never within the 300 frames run
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class CoroutineWaitTest : public CoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The world starts at frame 0, so the frame number equals the frames waited. One game second takes
// 60 frames at normal speed and 120 at half speed; at scale 0 the game clock stands still and the
// wait never ends. Real-time waits ignore the scale, so 2 s take 120 frames even at 0.25. A wait
// of zero still costs one frame.
TEST_P(CoroutineWaitTest, ResumesOnTheFirstFrameTheClockReachesTheEnd) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    host->StartCoroutine(c.realtime ? Host::Realtime(&p, c.seconds) : Host::Seconds(&p, c.seconds));
    world.Step(300);
    EXPECT_EQ(p.resumedFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CoroutineWaitTest,
    ::testing::Values(WaitCase{"game_1s", 1.0f, false, 1.0f, 60}, WaitCase{"game_2s", 1.0f, false, 2.0f, 120},
                      WaitCase{"game_half_speed", 0.5f, false, 1.0f, 120},
                      WaitCase{"game_stopped", 0.0f, false, 1.0f, -1},
                      WaitCase{"game_zero_waits_a_frame", 1.0f, false, 0.0f, 1},
                      WaitCase{"real_ignores_stop", 0.0f, true, 1.0f, 60},
                      WaitCase{"real_ignores_slow", 0.25f, true, 2.0f, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    // Moves the frame number away from the step count, so that mixing up the two would show: step
    // 1 is expected on frame 2.
    world.Step();  // frame 1
    host->StartCoroutine(Host::Frames(&p, 3));
    world.Step();
    EXPECT_EQ(p.steps, 1);
    EXPECT_EQ(p.resumedFrame, 2);
    // More frames than the routine needs; it must stop at three and release its frame.
    world.Step(5);
    EXPECT_EQ(p.steps, 3);
    EXPECT_TRUE(p.frameDestroyed);
}

TEST_F(CoroutineTest, StartedInUpdateResumesNextFrameNotInTheSameFramesPass) {
    // Starts its routine from within Update, once only. The routine reaches its first wait during
    // that call and must not be picked up again by the same frame.
    struct Starter : Behaviour {
        Progress* p = nullptr;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(Host::Frames(p, 1));
        }
    };
    auto* s = world.NewObject()->AddComponent<Starter>();
    s->p = &p;
    world.Step();
    EXPECT_EQ(p.steps, 0);
    world.Step();
    EXPECT_EQ(p.steps, 1);
}

TEST_F(CoroutineTest, WaitUntilIsTestedOncePerFrame) {
    int calls = 0;
    bool open = false;
    struct L {
        static Coroutine Go(int* calls, bool* open, int* done) {
            // The capture copies the pointers and not the values behind them, so the condition
            // sees the test open the gate later.
            co_await WaitUntil{[=] {
                ++*calls;
                return *open;
            }};
            *done = 1;
        }
    };
    int done = 0;
    host->StartCoroutine(L::Go(&calls, &open, &done));
    world.Step(4);
    // Four frames, four calls: the condition is not tested when the routine starts, only once in
    // each frame.
    EXPECT_EQ(calls, 4);
    open = true;
    world.Step();
    EXPECT_EQ(done, 1);
    world.Step(3);
    // The fifth call returned true and ended the wait; the three frames after it add none.
    EXPECT_EQ(calls, 5);
}

TEST_F(CoroutineTest, EndOfFrameComesAfterLateUpdateOfTheSameFrame) {
    // Member functions of a local class cannot use the automatic variables of the enclosing
    // function, hence static. It survives the test, so it is cleared first in case the test is
    // repeated in one process.
    static std::vector<std::string> order;
    order.clear();
    struct Late : Behaviour {
        void LateUpdate() override { order.push_back("late" + std::to_string(Time::frameCount())); }
    };
    struct L {
        static Coroutine Go() {
            for (int i = 0; i < 2; ++i) {
                co_await WaitForEndOfFrame{};
                order.push_back("eof" + std::to_string(Time::frameCount()));
            }
        }
    };
    world.NewObject()->AddComponent<Late>();
    host->StartCoroutine(L::Go());
    // The routine waits twice and the behaviour runs in every frame, so the third frame has a
    // "late" entry but no "eof".
    world.Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"late1", "eof1", "late2", "eof2", "late3"}));
}

TEST_F(CoroutineTest, DeactivatingTheHostEndsItsCoroutinesButDisablingDoesNot) {
    host->StartCoroutine(Host::Frames(&a, 100));
    world.Step(2);
    host->SetEnabled(false);
    world.Step(2);
    // Two steps while enabled plus two while disabled.
    EXPECT_EQ(a.steps, 4) << "a disabled host keeps running its coroutines";
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(a.frameDestroyed) << "deactivation destroys the frame at once";
    host->gameObject()->SetActive(true);
    // Activating the host again does not bring the routine back: its frame is gone, and the count
    // stays at 4.
    world.Step(3);
    EXPECT_EQ(a.steps, 4);

    host->SetEnabled(true);
    host->StartCoroutine(Host::Frames(&b, 100));
    auto* parent = host->gameObject();
    auto* holder = world.NewObject("holder");
    // From here the host's own active flag is left alone; it becomes inactive only through its new
    // parent.
    parent->transform().SetParent(&holder->transform());
    holder->SetActive(false);
    EXPECT_TRUE(b.frameDestroyed) << "deactivating an ancestor ends them too";
}

TEST_F(CoroutineTest, ARoutineMayDeactivateItsOwnHost) {
    host->StartCoroutine(host->DeactivateSelfAfter(&p, 0.5f));
    // The wait of 0.5 s ends at frame 30, which leaves 30 more in which a routine that survived
    // would add its 100.
    world.Step(60);
    EXPECT_EQ(p.steps, 1);
    EXPECT_TRUE(p.frameDestroyed);
    EXPECT_FALSE(host->gameObject()->activeSelf());
}

TEST_F(CoroutineTest, StopByHandleAndStopAll) {
    CoroutineHandle ha = host->StartCoroutine(Host::Frames(&a, 100));
    host->StartCoroutine(Host::Frames(&b, 100));
    host->StartCoroutine(Host::Frames(&c, 100));
    world.Step();
    // The first routine stops after one step while the other two go on to two, which shows that a
    // handle picks out a single routine.
    host->StopCoroutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    world.Step();
    EXPECT_EQ(a.steps, 1);
    EXPECT_EQ(b.steps, 2);
    host->StopAllCoroutines();
    world.Step();
    EXPECT_EQ(b.steps, 2);
    EXPECT_EQ(c.steps, 2);
    EXPECT_TRUE(a.frameDestroyed && b.frameDestroyed && c.frameDestroyed);
}

TEST_F(CoroutineTest, AnotherHostCannotStopIt) {
    CoroutineHandle h = host->StartCoroutine(Host::Frames(&a, 100));
    auto* other = world.NewObject()->AddComponent<Host>();
    // A handle alone is not enough: a routine can be stopped only through the host that started
    // it.
    other->StopCoroutine(h);
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(CoroutineTest, RefusedOnAnInactiveHost) {
    host->gameObject()->SetActive(false);
    // Taken before the routine is created. Calling the coroutine function allocates its frame even
    // when the host then refuses it, so an equal count afterwards means that it was freed.
    const std::size_t frames = Coroutine::LiveFrames();
    CoroutineHandle h = host->StartCoroutine(Host::Frames(&p, 1));
    EXPECT_FALSE(h);
    EXPECT_EQ(Coroutine::LiveFrames(), frames) << "the refused routine's frame is freed";
    EXPECT_EQ(p.steps, 0);
    EXPECT_TRUE(world.log().Contains("Coroutine couldn't be started because the the game object 'host' is inactive!"));
}

TEST_F(CoroutineTest, DestroyingTheHostEndsItsCoroutines) {
    host->StartCoroutine(Host::Frames(&p, 100));
    // Destroy does not act at once, so a frame has to run before the result is checked.
    Destroy(host->gameObject());
    world.Step();
    EXPECT_TRUE(p.frameDestroyed);
}

TEST_F(CoroutineTest, AwaitingARoutineOrAHandle) {
    host->StartCoroutine(Host::Parent(&p));
    world.Step();
    // The child needs two frames; after the first neither routine has counted.
    EXPECT_EQ(p.steps, 0);
    world.Step();
    EXPECT_EQ(p.steps, 11) << "the parent resumes in the frame its child finishes";

    struct L {
        static Coroutine WaitFor(CoroutineHandle h, Progress* r) {
            co_await h;
            r->steps++;
            r->resumedFrame = Time::frameCount();
        }
    };
    // The counted routine finishes three frames from now, and the one waiting on its handle must
    // resume in that same frame, neither earlier nor one frame late.
    long now = Time::frameCount();
    CoroutineHandle h = host->StartCoroutine(Host::Frames(&q, 3));
    host->StartCoroutine(L::WaitFor(h, &r));
    world.Step(5);
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(r.resumedFrame, now + 3);
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine(Host::Throws(&p));
    host->StartCoroutine(Host::Frames(&q, 3));
    world.Step(3);
    EXPECT_EQ(p.steps, 1);
    // The throwing routine fails in the first frame; the other was started after it and still gets
    // its three resumes.
    EXPECT_EQ(q.steps, 3);
    EXPECT_TRUE(world.log().Contains("boom"));
}

namespace {
// Routines that write their tag into a shared list when their wait ends.
struct OrderLog {
    // Tags in the order of resumption. Routines hold a plain pointer to this list, so it must live
    // until they have finished.
    std::vector<char> order;
};
enum class SameWait { NextFrame, Seconds, EndOfFrame, Until };
Coroutine Tagged(OrderLog* log, char tag, SameWait wait) {
    switch (wait) {
        case SameWait::NextFrame: co_await NextFrame{}; break;
        case SameWait::Seconds: co_await WaitForSeconds{0.5f}; break;
        case SameWait::EndOfFrame: co_await WaitForEndOfFrame{}; break;
        // The frame number makes this condition turn true for the waiting routines in the same
        // frame.
        case SameWait::Until: co_await WaitUntil{[] { return Time::frameCount() >= 3; }}; break;
    }
    log->order.push_back(tag);
}

// One way of waiting per case, combined with which of two hosts gets the outer routines.
struct OrderCase {
    const char* name;
    SameWait wait;
    bool secondHostFirst;  // the later routine's host was created before the earlier one's
};
class CoroutineOrderTest : public CoroutineTest, public ::testing::WithParamInterface<OrderCase> {};
}  // namespace

TEST_P(CoroutineOrderTest, RoutinesDueTogetherResumeInTheOrderTheyStarted) {
    const OrderCase& c = GetParam();
    Host* other = world.NewObject("other")->AddComponent<Host>();
    // The fixture's host is always the older one. Without the flag, 'a' and 'c' run on the newer
    // host, and resuming host by host in order of creation would give "bac"; with the flag they
    // run on the older host, and it would give "acb". Both must come out as "abc".
    Host* first = c.secondHostFirst ? other : host;
    Host* second = c.secondHostFirst ? host : other;
    OrderLog log;
    // Three routines due on the same frame; the middle one on another host.
    second->StartCoroutine(Tagged(&log, 'a', c.wait));
    first->StartCoroutine(Tagged(&log, 'b', c.wait));
    second->StartCoroutine(Tagged(&log, 'c', c.wait));
    // Enough for the longest of the waits, 0.5 s or 30 frames.
    world.Step(60);
    EXPECT_EQ(std::string(log.order.begin(), log.order.end()), "abc");
}

INSTANTIATE_TEST_SUITE_P(Waits, CoroutineOrderTest,
                         ::testing::Values(OrderCase{"next_frame", SameWait::NextFrame, false},
                                           OrderCase{"next_frame_older_host", SameWait::NextFrame, true},
                                           OrderCase{"seconds", SameWait::Seconds, false},
                                           OrderCase{"end_of_frame", SameWait::EndOfFrame, true},
                                           OrderCase{"until", SameWait::Until, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, AStoppedRoutineDoesNotChangeTheOrderOfTheOthers) {
    Host* other = world.NewObject("other")->AddComponent<Host>();
    OrderLog log;
    other->StartCoroutine(Tagged(&log, 'a', SameWait::Seconds));
    // Started between 'a' and 'b', so its removal leaves a gap in the middle of the waiting
    // routines, where closing it carelessly could reorder the rest.
    CoroutineHandle gone = host->StartCoroutine(Tagged(&log, 'x', SameWait::Seconds));
    host->StartCoroutine(Tagged(&log, 'b', SameWait::Seconds));
    other->StartCoroutine(Tagged(&log, 'c', SameWait::Seconds));
    world.Step(2);
    // Only two frames have passed and the waits take 30, so the routine is stopped while the
    // others are still waiting beside it.
    host->StopCoroutine(gone);
    world.Step(60);
    EXPECT_EQ(std::string(log.order.begin(), log.order.end()), "abc");
}
