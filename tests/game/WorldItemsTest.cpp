/*
 * Runs pick-ups, breakable boxes and a door in a small simulated world with real triggers and an
 * object pool. Most tests follow one path: spawn or place an item, step the world with the fighter
 * far off, move the fighter onto the item, step again, then read what was recorded. That first
 * step matters because collecting starts from a body entering a trigger. The fighter only records
 * what it is given, so the results show the items' own rules. Pooled copies are reused, so several
 * tests also check that nothing carries over from an earlier use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/CharacterTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ListBoosterDataTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/PoolObjects.h"
#include "game/BoxTarnwick.h"
#include "game/CoinTarnwick.h"
#include "game/CollectableBoosterTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/DoorControllerTarnwick.h"
#include "game/KeyTarnwick.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using FerroExtension::Common::PoolObjects;

namespace {

// A fighter that records what it collects instead of arming a model.
class FighterTarnwick : public CharacterTarnwick {
public:
    // Stands in for the player or bot distinction through IsPlayer, so one class covers both.
    bool player = true;
    std::vector<std::shared_ptr<WeaponDataTarnwick>> weapons;
    std::vector<BoosterType> boosters;

    bool IsPlayer() const override { return player; }
    bool CollectWeapon(std::shared_ptr<WeaponDataTarnwick> data) override {
        weapons.push_back(std::move(data));
        // Reports the item as accepted; the item's side of a successful pick-up is what the tests
        // look at.
        return true;
    }
    bool CollectBooster(BoosterType type) override {
        boosters.push_back(type);
        return true;
    }
    // Combat reactions are left empty, as these tests check only collecting, boxes and doors.
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
};

// Counts how often copies of an effect are spawned. The counter is shared, so it can be read from
// the test whichever copy the pool hands out. The base OnSpawn still runs first, and a copy
// without a counter is simply not counted.
struct CountedEffect : FerroExtension::Common::RecylableObject {
    std::shared_ptr<int> spawns;
    void OnSpawn() override {
        RecylableObject::OnSpawn();
        if (spawns) ++*spawns;
    }
};

class WorldItemsTest : public testing_support::WorldTest {
protected:
    PoolObjects* pool = nullptr;
    std::shared_ptr<WeaponDataTarnwick> pistol = std::make_shared<WeaponDataTarnwick>();

    // The pool has to exist before Spawned is called. ItemPrefab carries the same name under which
    // the weapon tests register their template, and that links the pistol to its pick-up.
    void SetUp() override {
        pool = world.NewObject("PoolObjects")->AddComponent<PoolObjects>();
        pistol->DisplayName = "Pistol";
        pistol->ItemPrefab = "PistolItem";
    }

    // A character with a small sphere body, in play, placed far from everything.
    FighterTarnwick* Fighter(bool player, Team team, glm::vec3 at = {0, 0, 50}) {
        // The default spot, 50 m along z, is well outside the triggers at the origin, so a later
        // move there counts as a fresh entry.
        engine::GameObject* g = world.NewObject("Fighter");
        g->transform().SetPosition(at);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* f = g->AddComponent<FighterTarnwick>();
        f->player = player;
        f->CurrentTeam = team;
        f->isActiving = true;
        return f;
    }

    // A pick-up template of kind T with a trigger of 1 m.
    template <class T>
    T* Template(const char* name) {
        // Returns the component on the template itself, which is not an item in play; pass it to
        // Spawned to get a usable copy.
        engine::Prefab* p = engine::PrefabRegistry::Register(name, [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>()->SetTrigger(true);
            root.AddComponent<T>();
        });
        return p->Template()->GetComponent<T>();
    }
    // An effect template whose copies count their spawns in `spawns`.
    FerroExtension::Common::RecylableObject* Effect(const char* name, std::shared_ptr<int> spawns) {
        // The lambda keeps its own share of the counter, so the counter lives on for as long as
        // the registered prefab may build objects.
        engine::Prefab* p = engine::PrefabRegistry::Register(name, [spawns](engine::GameObject& root) {
            root.AddComponent<CountedEffect>()->spawns = spawns;
        });
        return p->Template()->GetComponent<CountedEffect>();
    }

    template <class T>
    T* Spawned(T* prefab, glm::vec3 at) {
        return pool->SpawnObject<T>(prefab, at, nullptr);
    }
};

// Each row after the first changes one condition from the case that succeeds, so a failure names
// the rule that broke.
TEST_F(WorldItemsTest, WhoTakesAWeaponPickUp) {
    struct Case {
        const char* what;
        bool player;
        Team team;
        bool alive, active;
        bool taken;
    };
    const Case cases[] = {
        {"a hider player takes it", true, Team::Hider, true, true, true},
        {"a seeker player leaves it lying", true, Team::Seeker, true, true, false},
        {"a bot never collects", false, Team::Hider, true, true, false},
        {"a dead player takes nothing", true, Team::Hider, false, true, false},
        {"a player out of play takes nothing", true, Team::Hider, true, false, false},
    };
    auto* prefab = Template<CollectableWeaponTarnwick>("PistolItem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* item = Spawned(prefab, {0, 0, 0});
        item->SetWeapon(pistol);
        int collected = 0;
        item->OnCollect = [&] { ++collected; };
        FighterTarnwick* f = Fighter(c.player, c.team);
        f->IsAlive = c.alive;
        f->isActiving = c.active;
        // Lets the world see the fighter away from the item before it moves in.
        world.Step(1);
        f->transform().SetPosition({0, 0, 0});
        world.Step(2);
        EXPECT_EQ(f->weapons.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(f->weapons[0], pistol);
        }
        EXPECT_EQ(collected, c.taken ? 1 : 0);
        // A taken item goes inactive, while a refused one stays in place for somebody else.
        EXPECT_EQ(item->gameObject()->activeSelf(), !c.taken);
        // Clears the spot for the next row: neither this fighter nor its item may touch what comes
        // next.
        f->gameObject()->SetActive(false);
        item->Recyle();
    }
}

// Both players reach the trigger within the same step, so the item must close itself at the first
// taker and not rely on being switched off later.
TEST_F(WorldItemsTest, APickUpIsTakenOnceWhenTwoPlayersEnterInOneStep) {
    auto* prefab = Template<CollectableBoosterTarnwick>("SpeedItem");
    auto* item = Spawned(prefab, {0, 0, 0});
    item->SetBooster(BoosterType::Invisible);
    int collected = 0;
    item->OnCollect = [&] { ++collected; };
    FighterTarnwick* a = Fighter(true, Team::Hider);
    FighterTarnwick* b = Fighter(true, Team::Seeker, {0, 0, -50});
    world.Step(1);
    a->transform().SetPosition({0.1f, 0, 0});
    b->transform().SetPosition({-0.1f, 0, 0});
    world.Step(2);
    // The order in which the two contacts are handled is left open, so the test adds both lists
    // and then looks up whichever player got the booster.
    EXPECT_EQ(a->boosters.size() + b->boosters.size(), 1u);
    const auto& got = a->boosters.empty() ? b->boosters : a->boosters;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], BoosterType::Invisible);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(item->gameObject()->activeSelf());

    // Spawned again, the same copy can be taken again.
    a->transform().SetPosition({0, 0, 50});
    b->transform().SetPosition({0, 0, -50});
    // Both players are away for this step, so the old contacts end before the item comes back.
    world.Step(1);
    auto* again = Spawned(prefab, {0, 0, 0});
    // The pool must hand back the very same object, otherwise the test would not show that its
    // taken state was reset.
    ASSERT_EQ(again, item);
    world.Step(1);
    a->transform().SetPosition({0, 0, 0});
    world.Step(2);
    // One booster from the first round and one from this, as only the first player returns.
    EXPECT_EQ(a->boosters.size() + b->boosters.size(), 2u);
}

TEST_F(WorldItemsTest, APlacedCoinIsTakenOnceAndLeavesPlay) {
    // A coin placed in the scene was never spawned: taking it hides it rather than recycling it.
    auto* store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
    // Gives the data manager a step to start before its balances are read as the baseline.
    world.Step(1);
    const int coins = store->Coin(), keys = store->Key();
    engine::GameObject* g = world.NewObject("Coin");
    g->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* coin = g->AddComponent<CoinTarnwick>();
    int collected = 0;
    coin->OnCollect = [&] { ++collected; };
    FighterTarnwick* f = Fighter(true, Team::Seeker);
    world.Step(1);
    f->transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(store->Coin(), coins + 1);
    // A coin must add to the coin balance alone; the key test checks the opposite case.
    EXPECT_EQ(store->Key(), keys);
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_FALSE(g->activeSelf());
    // The fighter is still standing there, so switching the coin back on invites a second pick-up.
    // Only the coin's own collected state can refuse it, since it is no longer hidden.
    g->SetActive(true);
    world.Step(2);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(store->Coin(), coins + 1);
}

TEST_F(WorldItemsTest, KeyAndEffectAtTheItem) {
    auto* store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
    world.Step(1);
    const int coins = store->Coin(), keys = store->Key();
    auto spawns = std::make_shared<int>(0);
    auto* key = Spawned(Template<KeyTarnwick>("KeyItem"), {0, 0, 0});
    // The effect is set on the spawned copy, not on the template, so it belongs to this key only.
    key->hitEffect = Effect("Sparkle", spawns);
    FighterTarnwick* f = Fighter(true, Team::Hider);
    world.Step(1);
    f->transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(key->IsCollected());
    EXPECT_EQ(store->Key(), keys + 1);
    EXPECT_EQ(store->Coin(), coins);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    // Taking the key plays its effect exactly once.
    EXPECT_EQ(*spawns, 1);
}

TEST_F(WorldItemsTest, ABoxBreaksAtTheFirstHitAndOnlyOnce) {
    struct Case {
        const char* what;
        float damage;
        const char* effect;
    };
    // Damage 0 is the edge case: the box has no health to wear down, so any hit breaks it. Each
    // row names its own effect, so each count belongs to one template.
    const Case cases[] = {{"a 0-damage hit still breaks it", 0.0f, "Dust0"}, {"a strong hit", 50.0f, "Dust1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto spawns = std::make_shared<int>(0);
        auto* box = world.NewObject("Box")->AddComponent<BoxTarnwick>();
        box->breakEffect = Effect(c.effect, spawns);
        EXPECT_TRUE(box->CanAttack());
        EXPECT_FALSE(box->IsSlowDownWhenAttack());
        // The attacker is null, so breaking a box must not depend on knowing who struck it.
        box->BeAttacked(nullptr, c.damage, AttackTypeTarnix::Kill);
        EXPECT_TRUE(box->isBroken);
        EXPECT_FALSE(box->gameObject()->activeSelf());
        // The second blow lands on a box that is already broken and hidden; the effect count must
        // stay at 1.
        box->BeAttacked(nullptr, c.damage, AttackTypeTarnix::Kill);
        EXPECT_EQ(*spawns, 1);
    }
}

TEST_F(WorldItemsTest, ABrokenBoxDropsAWeaponThatRemakesNothing) {
    auto* store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
    store->listWeaponData = std::make_shared<ListWeaponDataTarnwick>();
    // With the pistol as the only weapon on the list, a drop can be nothing else, which the check
    // on currentData relies on.
    store->listWeaponData->listWeapon = {pistol};
    auto* prefab = Template<CollectableWeaponTarnwick>("PistolItem");
    // Idle copies, oldest first; the oldest served a spawn point and still holds its callback.
    constexpr int kBoxes = 40;
    std::vector<CollectableWeaponTarnwick*> copies;
    // All forty are spawned before any goes back, so the pool has to make forty different copies.
    for (int i = 0; i < kBoxes; ++i) copies.push_back(Spawned(prefab, {0, 0, -20}));
    CollectableWeaponTarnwick* earlier = copies[0];
    int remade = 0;
    earlier->OnCollect = [&] { ++remade; };
    // Returned in the order they were made, so the copy with the old callback is the first one
    // idle.
    for (auto* copy : copies) copy->Recyle();

    for (int i = 0; i < kBoxes; ++i) {
        auto* box = world.NewObject("Box")->AddComponent<BoxTarnwick>();
        // Boxes stand 3 m apart, which keeps the fighter from touching a neighbouring drop when it
        // takes the first.
        box->transform().SetPosition({static_cast<float>(i) * 3.0f, 0, 10});
        box->BeAttacked(nullptr, 1.0f, AttackTypeTarnix::Kill);
        box->BeAttacked(nullptr, 1.0f, AttackTypeTarnix::Kill);
    }
    // A drop takes one idle copy; a second hit on a broken box drops nothing.
    const int drops = kBoxes - static_cast<int>(pool->instantiatedObjects["PistolItem"].size());
    EXPECT_GT(drops, 0);  // 69 chances in 100 per box
    // Drops are random, so only the extremes are ruled out. At 69 in 100, all forty dropping has a
    // chance of 0.69^40, below one in a million, and none dropping is far rarer still.
    EXPECT_LT(drops, kBoxes);
    (void)store;

    // Taking the first drop (the copy that once served a spawn point) remakes nothing.
    ASSERT_TRUE(earlier->IsAvailable());
    EXPECT_EQ(earlier->currentData, pistol);
    // The box has to clear the callback left from the earlier use, or taking its weapon would
    // count as emptying that spawn point.
    EXPECT_FALSE(earlier->OnCollect);
    FighterTarnwick* f = Fighter(true, Team::Hider);
    world.Step(1);
    // Goes to wherever the copy lies now, since which box dropped it depends on chance.
    f->transform().SetPosition(earlier->transform().position());
    world.Step(2);
    EXPECT_EQ(f->weapons.size(), 1u);
    EXPECT_EQ(remade, 0);
}

// The side is read from one local axis: negative gives 90 degrees, positive gives -90, and
// isReverse flips the sign. For X at (1, 0, -5) reversed, x is positive, so -90 turns into 90 and
// z is ignored. The last row shows that exactly 0 counts as the positive side.
TEST_F(WorldItemsTest, DoorSwingsAwayFromTheCharacter) {
    struct Case {
        CheckType check;
        bool reverse;
        glm::vec3 local;
        float angle;
    };
    const Case cases[] = {
        {CheckType::Z, false, {0, 0, -1}, 90.0f},  {CheckType::Z, true, {0, 0, -1}, -90.0f},
        {CheckType::Z, false, {0, 0, 1}, -90.0f},  {CheckType::X, false, {-1, 0, 5}, 90.0f},
        {CheckType::X, true, {1, 0, -5}, 90.0f},   {CheckType::X, false, {0, 0, -5}, -90.0f},
    };
    auto* door = world.NewObject("Door")->AddComponent<DoorControllerTarnwick>();
    for (const Case& c : cases) {
        door->doorCurCheckType = c.check;
        door->isReverse = c.reverse;
        EXPECT_EQ(door->OpenAngle(c.local), c.angle);
    }
}

TEST_F(WorldItemsTest, DoorOpensOnlyForACharacterAllowedToAndStaysOpen) {
    // The door in the doorway of the three-room mesh (area 0, at x = 5), its frame turned by
    // its holder (a door starts at local rotation zero): local z runs along world -x.
    engine::GameObject* level = world.NewObject("Level");
    engine::NavMeshSurface* surface = testing_support::ThreeRoomNavMesh::Build(level);
    // Stops here with the builder's own message, since the path checks below mean nothing without
    // a mesh.
    ASSERT_TRUE(surface->data().built()) << surface->data().error();
    engine::GameObject* holder = world.NewObject("Doorway", &level->transform());
    // The holder carries the turn so that the door's own local rotation can start at zero and be
    // read directly as the opening angle.
    holder->transform().SetEulerAngles({0, -90, 0});
    engine::GameObject* g = world.NewObject("Door", &holder->transform());
    auto* trigger = g->AddComponent<engine::BoxCollider>();
    // The depth of 3 along local z reaches 1.5 m to either side in world x, so positions 0.5 and
    // 0.8 are inside.
    trigger->SetSize({2, 2, 3});
    trigger->SetTrigger(true);
    auto* door = g->AddComponent<DoorControllerTarnwick>();
    door->openCollider = trigger;
    door->doorCurCheckType = CheckType::Z;
    door->navArea = g->AddComponent<engine::NavMeshDoorArea>();

    // A non-character, then a character without the flag: the door stays shut.
    engine::GameObject* crate = world.NewObject("Crate");
    crate->transform().SetPosition({0, 0, 50});
    crate->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    FighterTarnwick* shut = Fighter(false, Team::Seeker, {0, 0, -50});
    // The crate and the first fighter start far away, so that moving them to the door is an entry
    // the trigger reports.
    world.Step(1);
    crate->transform().SetPosition({0, 0, 0});
    shut->transform().SetPosition({0.5f, 0, 0});
    world.Step(2);
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(trigger->enabled());
    // The navigation area must agree with the door: while it is shut, paths may not lead through.
    EXPECT_FALSE(door->navArea->isOpen());
    // Asks for a new path on each call, from room B to room C, with plain walkable ground only.
    // The door area is left out of the mask, so the result tells whether the doorway itself has
    // become walkable.
    auto pathThroughDoorway = [] {
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, engine::NavMesh::WalkableMask, &path);
        return path.status;
    };
    // Partial means the path stops short of its goal, as it should at a shut door.
    EXPECT_EQ(pathThroughDoorway(), engine::NavMeshPathStatus::PathPartial);

    // A bot that may open doors, on the door's negative local z.
    FighterTarnwick* opener = Fighter(false, Team::Hider, {50, 0, 0});
    // The flag is the one permission that the earlier fighter lacked; this one is a bot too.
    opener->CanOpenDoor = true;
    world.Step(1);
    opener->transform().SetPosition({0.8f, 0, 0});
    // World x of 0.8 reads as about -0.8 on the turned local z. This confirms the side before the
    // angle is checked, as the negative side is the one that opens to 90.
    ASSERT_LT(g->transform().InverseTransformPoint(opener->transform().position()).z, 0.0f);
    world.Step(2);
    EXPECT_TRUE(door->isOpen);
    // The trigger is switched off on opening, so later visits are no longer noticed.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(door->navArea->isOpen());
    EXPECT_EQ(pathThroughDoorway(), engine::NavMeshPathStatus::PathComplete);
    // The swing takes time, so it gets a second to finish before the angle is read, with half a
    // degree of tolerance.
    world.Advance(1.0);
    EXPECT_NEAR(g->transform().localEulerAngles().y, 90.0f, 0.5f);

    // Leaving and coming back from the other side changes nothing.
    opener->transform().SetPosition({50, 0, 0});
    world.Step(2);
    // This is the positive local side, which would call for -90 if the door reacted again. An
    // angle still at 90 shows that it did not.
    opener->transform().SetPosition({-0.8f, 0, 0});
    world.Step(2);
    world.Advance(1.0);
    EXPECT_TRUE(door->isOpen);
    EXPECT_NEAR(g->transform().localEulerAngles().y, 90.0f, 0.5f);
}

}  // namespace
