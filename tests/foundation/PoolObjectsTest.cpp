/*
 * Exercises an object pool that copies a template on demand, hides recycled copies in a queue kept
 * per template name, and hands them out again before making new ones. Control runs from
 * SpawnObject through OnSpawn to Recyle, called by hand or by a timer, and back into the queue.
 * The fixture holds one pool and one template without a timer; tests that need a timer register
 * their own. Time moves only when a test advances the world, so the timer checks are exact to
 * within a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "foundation/PoolObjects.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using FerroExtension::Common::PoolObjects;
using FerroExtension::Common::RecylableObject;
using testing_support::WorldTest;

namespace {

// Counts both hooks so that a test can tell reuse from creation: a reused copy gains a spawn but
// no awake. The base OnSpawn still runs first, so the pool's own bookkeeping is not replaced by
// the counter.
class Spawnable : public RecylableObject {
public:
    int spawns = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void OnSpawn() override {
        RecylableObject::OnSpawn();
        ++spawns;
    }
};

class PoolTest : public WorldTest {
protected:
    PoolTest() {
        poolObject = world.NewObject("PoolObjects");
        pool = poolObject->AddComponent<PoolObjects>();
        bullet = Template("Bullet", false, 0);
    }
    RecylableObject* Template(const std::string& name, bool autoRecyle, float delay) {
        // The builder captures the settings by value, so it stays valid whenever the registry runs
        // it, even after this method has returned.
        Prefab* p = PrefabRegistry::Register(name, [=](GameObject& root) {
            auto* r = root.AddComponent<Spawnable>();
            r->isAutoRecyle = autoRecyle;
            r->timeAutoRecyle = delay;
        });
        // This is the component on the prefab's template object, which the pool copies from; it is
        // not a spawned copy.
        return p->Template()->GetComponent<RecylableObject>();
    }
    // The cast is unchecked. It holds because the prefabs registered here carry a Spawnable as
    // their RecylableObject.
    static Spawnable* S(RecylableObject* r) { return static_cast<Spawnable*>(r); }

    GameObject* poolObject;
    PoolObjects* pool;
    RecylableObject* bullet;
};

}  // namespace

TEST_F(PoolTest, FirstSpawnRegistersTheTemplateAndMakesACopy) {
    EXPECT_FALSE(pool->HasPrefabInPool("Bullet"));
    RecylableObject* a = pool->SpawnObject(bullet, glm::vec3(1, 2, 3));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool->HasPrefabInPool("Bullet"));
    EXPECT_EQ(pool->GetPrefab("Bullet"), bullet);
    EXPECT_NE(a, bullet);
    EXPECT_EQ(a->OriginalName(), "Bullet");
    EXPECT_TRUE(a->IsAvailable());
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->transform().parent(), nullptr) << "a fresh copy spawned by position has no parent";
    EXPECT_EQ(S(a)->spawns, 1);
    EXPECT_FALSE(bullet->IsAvailable()) << "the template itself is never spawned";
}

// Three live copies must be distinct, since nothing has been recycled yet. After b alone is
// recycled the queue holds one entry, and the next spawn has to take it and leave the queue empty.
TEST_F(PoolTest, RecycledCopyComesBackFromTheHeadOfTheQueue) {
    RecylableObject* a = pool->SpawnObject(bullet, glm::vec3(0));
    RecylableObject* b = pool->SpawnObject(bullet, glm::vec3(0));
    RecylableObject* c = pool->SpawnObject(bullet, glm::vec3(0));
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    b->Recyle();
    EXPECT_FALSE(b->IsAvailable());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform().parent(), &poolObject->transform());
    ASSERT_EQ(pool->instantiatedObjects["Bullet"].size(), 1u);

    RecylableObject* again = pool->SpawnObject(bullet, glm::vec3(5, 0, 0));
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(S(again)->spawns, 2) << "OnSpawn runs again";
    EXPECT_EQ(S(again)->awakes, 1) << "a reused copy is not created again";
    EXPECT_TRUE(pool->instantiatedObjects["Bullet"].empty());
    // Recyle moved the copy under the pool, and spawning by position does not detach it. A fresh
    // copy spawned the same way has no parent, so callers can't rely on either.
    EXPECT_EQ(again->transform().parent(), &poolObject->transform())
        << "spawning by position keeps an idle copy under the pool";
    EXPECT_EQ(again->transform().position(), glm::vec3(5, 0, 0));
}

// b was created second but recycled first, so it is the first to come back.
TEST_F(PoolTest, QueueIsFirstInFirstOut) {
    RecylableObject* a = pool->SpawnObject(bullet, glm::vec3(0));
    RecylableObject* b = pool->SpawnObject(bullet, glm::vec3(0));
    b->Recyle();
    a->Recyle();
    EXPECT_EQ(pool->SpawnObject(bullet, glm::vec3(0)), b);
    EXPECT_EQ(pool->SpawnObject(bullet, glm::vec3(0)), a);
}

// With only a parent given, the copy sits at local zero and so at the holder's (10, 0, 0). With a
// position as well, that position is in world space: the copy ends at (1, 1, 1) although its
// parent is at x = 10.
TEST_F(PoolTest, SpawnWithParentSitsAtLocalZero) {
    GameObject* holder = world.NewObject("holder");
    holder->transform().SetPosition(glm::vec3(10, 0, 0));
    RecylableObject* a = pool->SpawnObject(bullet, &holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(a->transform().position(), glm::vec3(10, 0, 0));

    a->Recyle();
    Spawnable* typed = pool->SpawnObject<Spawnable>(bullet, glm::vec3(1, 1, 1), &holder->transform());
    EXPECT_EQ(typed, a);
    EXPECT_EQ(typed->transform().parent(), &holder->transform());
    EXPECT_EQ(typed->transform().position(), glm::vec3(1, 1, 1));
}

TEST_F(PoolTest, RecyclingTwiceOrNeverSpawnedDoesNothing) {
    RecylableObject* a = pool->SpawnObject(bullet, glm::vec3(0));
    a->Recyle();
    a->Recyle();
    EXPECT_EQ(pool->instantiatedObjects["Bullet"].size(), 1u) << "an idle copy is not enqueued again";
    bullet->Recyle();
    // Uses count because operator[] on a standard map would itself create the entry being checked
    // for.
    EXPECT_EQ(pool->instantiatedObjects.count(""), 0u);
    EXPECT_TRUE(bullet->gameObject()->activeSelf());
}

TEST_F(PoolTest, DestroyObjectHasNoGuard) {
    RecylableObject* a = pool->SpawnObject(bullet, glm::vec3(0));
    pool->DestroyObject(a);
    EXPECT_TRUE(a->IsAvailable()) << "DestroyObject does not touch the availability flag";
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool->instantiatedObjects["Bullet"].size(), 1u);
}

// The first spawn files the template under "Bullet". A second template renamed to match finds that
// entry and is not registered, so the copy's source prefab is still the first one. Two templates
// in one pool therefore need different object names.
TEST_F(PoolTest, TemplatesAreKeyedByNameNotIdentity) {
    pool->SpawnObject(bullet, glm::vec3(0));
    // A different template that bears the same object name.
    Prefab* other = PrefabRegistry::Register("OtherBullet", [](GameObject& root) { root.AddComponent<Spawnable>(); });
    GameObject* otherTemplate = other->Template();
    otherTemplate->SetName("Bullet");
    RecylableObject* copy = pool->SpawnObject(otherTemplate->GetComponent<RecylableObject>(), glm::vec3(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->sourcePrefab(), bullet->gameObject()->sourcePrefab())
        << "the copy comes from the first template registered under the name";
}

TEST_F(PoolTest, UnknownNameOrNullTemplateYieldsNothing) {
    EXPECT_EQ(pool->GetNewObject("Nothing"), nullptr);
    EXPECT_EQ(pool->SpawnObject(nullptr, glm::vec3(0)), nullptr);
    // Here the second argument is the parent, so this covers the typed overload without a
    // position.
    EXPECT_EQ(pool->SpawnObject<Spawnable>(nullptr, nullptr), nullptr);
}

// The same copy is reused, so a timer left from the first spawn would hide it too early. The
// second spawn at 1.5 s makes it due at 3.5 s, and the checks at 3.45 s and 3.55 s bracket that
// moment.
TEST_F(PoolTest, AutoRecycleCountsFromTheLatestSpawn) {
    RecylableObject* effect = Template("Effect", true, 2.0f);
    RecylableObject* a = pool->SpawnObject(effect, glm::vec3(0));
    world.Advance(1.0);
    a->Recyle();  // by hand at 1 s
    world.Advance(0.5);
    RecylableObject* b = pool->SpawnObject(effect, glm::vec3(0));  // again at 1.5 s
    ASSERT_EQ(b, a);
    world.Advance(0.6);  // 2.1 s: the first timer would have fired at 2 s
    EXPECT_TRUE(b->IsAvailable());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    world.Advance(1.35);  // 3.45 s
    EXPECT_TRUE(b->IsAvailable());
    world.Advance(0.1);  // 3.55 s: 2 s after the second spawn
    EXPECT_FALSE(b->IsAvailable());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(pool->instantiatedObjects["Effect"].size(), 1u);
}

TEST_F(PoolTest, AutoRecycleRunsOnGameTime) {
    RecylableObject* effect = Template("Effect", true, 1.0f);
    RecylableObject* a = pool->SpawnObject(effect, glm::vec3(0));
    Time::SetTimeScale(0);
    world.Advance(5.0);
    EXPECT_TRUE(a->IsAvailable()) << "stopped game time holds the timer";
    Time::SetTimeScale(1);
    // The extra 0.05 s leaves room for a few frames past the one-second delay. Had the five
    // stopped seconds counted, the check before this would already have failed.
    world.Advance(1.05);
    EXPECT_FALSE(a->IsAvailable());
}
