#include <gtest/gtest.h>

#include <memory>

#include "app/PickUpCounterTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/PoolObjects.h"
#include "game/CollectableBoosterTarnwick.h"
#include "game/MapTarnwick.h"
#include "tests/support/TestWorld.h"

using FerroExtension::Common::PoolObjects;

namespace {

// The player walking into pick-ups: takes boosters, arms nothing.
class WalkerTarnwick : public CharacterTarnwick {
public:
    bool IsPlayer() const override { return true; }
    bool CollectBooster(BoosterType) override { return true; }
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
};

class PickUpCounterTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        pool = world.NewObject("PoolObjects")->AddComponent<PoolObjects>();
        engine::Prefab* p = engine::PrefabRegistry::Register("SpeedItem", [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>()->SetTrigger(true);
            root.AddComponent<CollectableBoosterTarnwick>();
        });
        prefab = p->Template()->GetComponent<CollectableBoosterTarnwick>();
        engine::GameObject* g = world.NewObject("Player");
        g->transform().SetPosition(kAway);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        walker = g->AddComponent<WalkerTarnwick>();
        walker->isActiving = true;
        world.Step(1);
    }
    // Frames with the counter polled after each, as the run polls it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1);
            counter.Poll();
        }
    }
    // The player steps onto `at` and back off again.
    void Visit(glm::vec3 at) {
        walker->transform().SetPosition(at);
        Frames(2);
        walker->transform().SetPosition(kAway);
        Frames(1);
    }
    CollectableBoosterTarnwick* Spawn(glm::vec3 at) { return pool->SpawnObject<CollectableBoosterTarnwick>(prefab, at, nullptr); }

    static constexpr glm::vec3 kAway{0, 0, 80};
    PoolObjects* pool = nullptr;
    CollectableBoosterTarnwick* prefab = nullptr;
    WalkerTarnwick* walker = nullptr;
    PickUpCounterTarnwick counter;
};

TEST_F(PickUpCounterTest, CountsWhatThePlayerTakesNotWhatIsRecycledOtherwise) {
    counter.Begin(nullptr);
    Spawn({0, 0, 0});
    auto* other = Spawn({10, 0, 0});
    Visit({0, 0, 0});
    EXPECT_EQ(counter.count(), 1);
    // Recycled without being taken (a new map, a time-out): not a pick-up.
    other->Recyle();
    Frames(1);
    EXPECT_EQ(counter.count(), 1);
    // The pool hands the same copies out again: each take counts anew.
    Spawn({0, 0, 0});
    Spawn({10, 0, 0});
    Frames(1);
    Visit({0, 0, 0});
    Visit({10, 0, 0});
    EXPECT_EQ(counter.count(), 3);
    // Polling on sees nothing new.
    Frames(3);
    EXPECT_EQ(counter.count(), 3);
}

TEST_F(PickUpCounterTest, ANewCountIgnoresWhatWasTakenBeforeItAndCountsLaidOutItems) {
    Spawn({0, 0, 0});
    Visit({0, 0, 0});
    // Taken before the count began.
    counter.Begin(nullptr);
    Frames(1);
    EXPECT_EQ(counter.count(), 0);
    // An item laid out in the map's scene, never spawned by the pool.
    auto* map = world.NewObject("Map")->AddComponent<MapTarnwick>();
    engine::GameObject* placed = world.NewObject("PlacedBooster");
    placed->transform().SetPosition({-10, 0, 0});
    placed->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    placed->AddComponent<CollectableBoosterTarnwick>();
    world.Step(1);
    counter.Begin(map);
    EXPECT_EQ(counter.count(), 0);
    Visit({-10, 0, 0});
    EXPECT_EQ(counter.count(), 1);
    EXPECT_FALSE(placed->activeSelf());
}

}  // namespace
