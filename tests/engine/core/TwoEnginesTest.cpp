/*
 * Runs two engines side by side in one process and checks that objects, handles, frames, time and
 * coroutines of one do not leak into the other. The second engine is the current one after the
 * fixture is set up, so tests open a scope on the first engine to create objects there. Work on an
 * existing object must follow the engine that owns it, whichever is current. Some tests shut down
 * or replace the second engine midway to see what its old handles report. The last test exceeds
 * the number of engines that may be alive together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
// Records how often Update ran and which frame number the static Time reported during it, which
// shows whose clock was in force at that moment.
struct Counter : Behaviour {
    int updates = 0;
    long lastFrame = -1;
    void Update() override {
        ++updates;
        lastFrame = Time::frameCount();
    }
    // Loops without end and writes through a pointer to the caller's counter, so it has to be
    // stopped before that counter goes out of scope.
    static Coroutine Tick(int* ticks) {
        for (;;) {
            co_await NextFrame{};
            ++*ticks;
        }
    }
    static Coroutine After(bool* done, float seconds) {
        co_await WaitForSeconds{seconds};
        *done = true;
    }
};

// Copies the name at the moment Awake runs, so a test can tell whether the object was already
// named by then.
struct NameAtAwake : Behaviour {
    std::string seen;
    void Awake() override { seen = gameObject()->name(); }
};

// The test world's engine (first) and another made beside it (second), as the
// content check runs one beside the game's.
class TwoEnginesTest : public WorldTest {
protected:
    Engine& first = world.engine();
    std::unique_ptr<Engine> second = std::make_unique<Engine>();
    // Runs before the base fixture is torn down, so the second engine shuts down while the first
    // still exists. Tests may have reset the pointer already, hence the check.
    ~TwoEnginesTest() override {
        if (second) second->Shutdown();
    }
};
}  // namespace

TEST_F(TwoEnginesTest, ObjectsBelongToTheEngineThatMadeThem) {
    GameObject* b = GameObject::Create("same");  // the second engine is current
    ASSERT_EQ(b->engine(), second.get());
    GameObject* a = nullptr;
    {
        // Makes the first engine current until the end of the block; afterwards the second is
        // current again, which the later lookup by name relies on.
        Engine::CurrentScope scope(first);
        a = GameObject::Create("same");
    }
    GameObject* child = GameObject::Create("child", &a->transform());
    EXPECT_EQ(a->engine(), &first);
    EXPECT_EQ(child->engine(), &first) << "a child joins its parent's engine, not the current one";
    auto* counter = a->AddComponent<Counter>();
    EXPECT_EQ(counter->engine(), &first);
    // Two in the first engine, a and its child; the second holds b alone.
    EXPECT_EQ(first.objectCount(), 2u);
    EXPECT_EQ(second->objectCount(), 1u);
    EXPECT_EQ(GameObject::Find("same"), b) << "queries see the current engine's objects only";
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID()) << "instance ids stay unique in the process";
}

TEST_F(TwoEnginesTest, HandlesResolveInTheirOwnEngineWhicheverIsCurrent) {
    GameObject* b = GameObject::Create("b");
    GameObject* a = nullptr;
    {
        Engine::CurrentScope scope(first);
        a = GameObject::Create("a");
    }
    Handle<GameObject> ha(a), hb(b);
    EXPECT_NE(ha.objectId().engine, hb.objectId().engine);
    EXPECT_EQ(ha.Get(), a);
    EXPECT_EQ(hb.Get(), b);
    // The same slot in the other engine is another object.
    const ObjectId sameSlotElsewhere{hb.objectId().engine, ha.objectId().slot, ha.objectId().generation};
    // What the other engine has in that slot does not matter here, only that the engine part of
    // the id keeps it from resolving to a.
    EXPECT_NE(Handle<GameObject>::FromId(sameSlotElsewhere).Get(), a);
    second.reset();
    EXPECT_EQ(hb.Get(), nullptr) << "a handle into a gone engine reads as null";
    EXPECT_EQ(ha.Get(), a);
    EXPECT_EQ(Engine::Current(), &first);
}

TEST_F(TwoEnginesTest, FramesTimeAndCoroutinesStayApart) {
    auto* cb = GameObject::Create("b")->AddComponent<Counter>();
    Counter* ca = nullptr;
    {
        Engine::CurrentScope scope(first);
        ca = GameObject::Create("a")->AddComponent<Counter>();
    }
    int ticksA = 0;
    bool doneA = false;
    // Started while the second engine is current: the routine still belongs to its host's engine.
    ca->StartCoroutine(Counter::Tick(&ticksA));
    // Half a second is 30 frames of 1/60 s, so the 31 steps below are enough to pass it.
    ca->StartCoroutine(Counter::After(&doneA, 0.5f));
    EXPECT_EQ(first.coroutines().runningCount(), 2u);
    EXPECT_EQ(second->coroutines().runningCount(), 0u);
    // 40 frames are longer than the half second waited for above, so a clock shared between the
    // engines would already finish that routine here.
    second->RunFrames(40);
    EXPECT_EQ(ca->updates, 0);
    EXPECT_EQ(ticksA, 0);
    EXPECT_EQ(cb->updates, 40);
    EXPECT_EQ(first.time().frameCount, 0);
    world.Step(31);
    EXPECT_EQ(ticksA, 31);
    EXPECT_TRUE(doneA) << "waited on the first engine's clock";
    EXPECT_EQ(ca->lastFrame, 31) << "its Update saw its own engine's time";
    EXPECT_EQ(cb->updates, 40);
    EXPECT_EQ(second->time().frameCount, 40);
    // The ticking routine still holds the address of ticksA, a local of this test, so it is ended
    // before the test returns.
    first.coroutines().StopEverything();
}

TEST_F(TwoEnginesTest, DestroyingOneEnginesObjectsLeavesTheOthers) {
    GameObject* b = GameObject::Create("b");
    Handle<GameObject> hb(b);
    GameObject* a = nullptr;
    {
        Engine::CurrentScope scope(first);
        a = GameObject::Create("a");
    }
    Handle<GameObject> ha(a);
    // Destruction is deferred: the handle still resolves until the owning engine has run a frame.
    Destroy(a);  // queued in the first engine, though the second is current
    second->Frame();
    EXPECT_EQ(ha.Get(), a) << "the second engine's frame does not end the first engine's objects";
    world.Step();
    EXPECT_EQ(ha.Get(), nullptr);
    // The engine object stays alive here, so the fixture's destructor calls Shutdown on it a
    // second time.
    second->Shutdown();
    EXPECT_EQ(hb.Get(), nullptr);
    EXPECT_EQ(first.objectCount(), 0u);
}

TEST_F(TwoEnginesTest, ACopyUnderAParentIsBuiltInTheParentsEngine) {
    Prefab* thing = nullptr;
    GameObject* parent = nullptr;
    {
        Engine::CurrentScope scope(first);
        thing = PrefabRegistry::Register("Thing", [](GameObject& root) { root.AddComponent<NameAtAwake>(); });
        // Asked for while the first engine is current; the second engine must still hold no
        // objects at the end of the test.
        thing->Template();
        parent = GameObject::Create("parent");
    }
    GameObject* copy = Instantiate(*thing, &parent->transform());  // the second engine is current
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->engine(), &first);
    EXPECT_EQ(copy->GetComponent<NameAtAwake>()->seen, "Thing(Clone)") << "Awake waited until the copy was finished";
    EXPECT_EQ(second->objectCount(), 0u);
}

TEST_F(TwoEnginesTest, AnObjectCannotTakeAParentOfAnotherEngine) {
    GameObject* b = GameObject::Create("b");
    GameObject* a = nullptr;
    {
        Engine::CurrentScope scope(first);
        a = GameObject::Create("a");
    }
    // The refusal leaves b without a parent and logs both names.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_TRUE(world.log().Contains("'b' cannot become a child of 'a': they belong to different engines"));
}

TEST_F(TwoEnginesTest, AHandleIntoAGoneEngineStaysNullWhenAnotherEngineTakesItsPlace) {
    Handle<GameObject> old(GameObject::Create("old"));
    const ObjectId id = old.objectId();
    // The old engine must be gone before the new one is made. Assigning in one step would
    // construct the new engine while the old still held its table.
    second.reset();
    second = std::make_unique<Engine>();  // takes the freed table, with a new serial
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_EQ(fresh->objectId().slot, id.slot) << "the same slot of the same table index";
    EXPECT_NE(fresh->objectId().engine, id.engine);
    EXPECT_EQ(old.Get(), nullptr);
}

TEST(EngineLimitDeathTest, MoreEnginesAliveThanTablesIsFatal) {
    // Threadsafe style runs the death test in a freshly started process instead of continuing from
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto tooMany = [] {
        std::vector<std::unique_ptr<Engine>> engines;
        // The bound is inclusive, so one engine more than the limit is created, 17 against 16, and
        // the vector keeps the earlier ones alive meanwhile.
        for (std::uint32_t i = 0; i <= ObjectTable::kMaxTables; ++i) engines.push_back(std::make_unique<Engine>());
    };
    EXPECT_DEATH(tooMany(), "more than 16 engines alive at once");
}
