/*
 * Checks how melee cones, guns, bows, pooled bullets and arrows, and the straight weapon find
 * targets and strike them in a simulated physics world. Finding and striking are separate stages:
 * stepping the world lets an attacker collect what is in reach, and an attack event or a direct
 * call then deals the damage. So the tests place fighters, run the world, trigger the strike and
 * read hit points, killer and pool state, in that order. Cases inside one test share a single
 * world, so the loops that run several cases remove their objects before the next one starts.
 */
#include <gtest/gtest.h>

#include "characters/ArrowTarnwick.h"
#include "characters/BulletTarnwick.h"
#include "characters/StraightWeaponTarnwick.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/characters/CharacterWorld.h"

using namespace characters_test;
using FerroExtension::Common::RecylableObject;

namespace {

class AttackersTest : public CharacterWorld {
public:
    // A seeker at the origin facing +Z with its bare hands.
    TestCharacter* Seeker(float damage = 3, float reach = 3) {
        // The order matters: damage and reach go into the body model first, GetWeapon follows,
        // then the attacker gets its layers, and it is activated last, so it never runs half set
        // up.
        TestCharacter* s = Fighter("Seeker", {0, 0, 0}, Team::Seeker);
        s->currentFullBodyModel->SetSeeker(damage, reach);
        s->GetWeapon(s->currentFullBodyModel);
        // No seeker layer is in this list. ASeekerNeverCatchesAnotherSeeker depends on that
        // omission.
        s->attacker->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
        s->attacker->Active(true);
        return s;
    }
    BulletTarnwick* SpawnBullet(glm::vec3 at) {
        auto* templ = engine::PrefabRegistry::GetTemplate("Bullet")->GetComponent<RecylableObject>();
        // The bullet comes out of the pool, so it may be one that has already flown in an earlier
        // case.
        return pool->SpawnObject<BulletTarnwick>(templ, at, nullptr);
    }
    ArrowTarnwick* SpawnArrow(glm::vec3 at) {
        auto* templ = engine::PrefabRegistry::GetTemplate("Arrow")->GetComponent<RecylableObject>();
        return pool->SpawnObject<ArrowTarnwick>(templ, at, nullptr);
    }
    engine::Transform& Aim(glm::vec3 at, glm::vec3 forward) {
        // The transform is returned by reference and belongs to this object, which stays in the
        // scene until a test destroys it. Position and forward are both set because a shot takes
        // its launch point from here while its direction or velocity is passed separately.
        engine::GameObject* g = engine::GameObject::Create("Aim");
        g->transform().SetPosition(at);
        g->transform().SetForward(forward);
        return g->transform();
    }
};

}  // namespace

TEST_F(AttackersTest, TheConeCatchesTargetsInReachAndNotBehindWalls) {
    struct Case {
        const char* name;
        glm::vec3 target;
        bool wallBetween;
        bool caught;
    };
    // With the default reach of 3, the side target is about 2.33 away (the root of 1.2² + 2²) and
    // roughly 31 degrees off the axis. The one at 4 is too far. The walled one at 2.5 would be in
    // reach, so only the wall at z = 1.2 can keep it out.
    const Case cases[] = {
        {"straight ahead", {0, 0, 2}, false, true},
        {"to the side, inside the fan", {1.2f, 0, 2}, false, true},
        {"behind the seeker", {0, 0, -2}, false, false},
        {"beyond reach", {0, 0, 4}, false, false},
        {"behind a wall inside the fan", {0, 0, 2.5f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* seeker = Seeker();
        TestCharacter* hider = Fighter("Hider", c.target, Team::Hider, true);
        engine::BoxCollider* wall = c.wallBetween ? Wall({0, 1.5f, 1.2f}) : nullptr;
        // The cone collects targets while the world runs, so catchedObject means nothing before
        // this step.
        world.Step(2);
        auto* cone = static_cast<ConeAttackerTarnwick*>(seeker->attacker);
        EXPECT_EQ(cone->catchedObject.count(hider->GetID()), c.caught ? 1u : 0u);
        // Nobody calls for an attack here: catching a target is enough to start one.
        EXPECT_EQ(seeker->attacksStarted > 0, c.caught);
        // Destroyed at once, so that the next case does not begin with a second seeker at the
        // origin or an old target or wall in the fan.
        engine::DestroyImmediate(seeker->gameObject());
        engine::DestroyImmediate(hider->gameObject());
        if (wall) engine::DestroyImmediate(wall->gameObject());
    }
}

TEST_F(AttackersTest, ManyRaysOneTargetOneHit) {
    TestCharacter* seeker = Seeker(3);
    TestCharacter* hider = Fighter("Hider", {0, 0, 1.2f}, Team::Hider, true, 10);
    world.Step(2);
    auto* cone = static_cast<ConeAttackerTarnwick*>(seeker->attacker);
    ASSERT_EQ(cone->catchedObject.size(), 1u) << "every ray of the fan meets the same hider";
    // Raises by hand the moment at which the blow lands. Targets are kept by character ID, so many
    // rays on one hider leave one entry and one strike: 10 - 3 = 7.
    seeker->OnAttackEvent();
    EXPECT_FLOAT_EQ(hider->curHP, 7) << "struck once";
    EXPECT_EQ(hider->killer, nullptr);
    EXPECT_TRUE(cone->catchedObject.empty());
    // A strike that kills is credited to the seeker.
    hider->curHP = 2;
    // The first strike emptied the map, so the hider is put back by hand instead of waiting for
    // another detection. With 2 hit points left, a damage of 3 kills it.
    cone->catchedObject[hider->GetID()] = hider;
    seeker->OnAttackEvent();
    EXPECT_EQ(hider->killer, seeker);
}

TEST_F(AttackersTest, DeadAndInvisibleCharactersAreNeverCaught) {
    for (bool invisible : {true, false}) {
        SCOPED_TRACE(invisible ? "invisible" : "dead");
        TestCharacter* seeker = Seeker();
        TestCharacter* hider = Fighter("Hider", {0, 0, 2}, Team::Hider, true);
        (invisible ? hider->IsVisible : hider->IsAlive) = false;
        // The flag is cleared before the first step, so the target was never catchable; dropping
        // one that was already caught is not covered here.
        world.Step(2);
        EXPECT_TRUE(static_cast<ConeAttackerTarnwick*>(seeker->attacker)->catchedObject.empty());
        EXPECT_EQ(seeker->attacksStarted, 0);
        engine::DestroyImmediate(seeker->gameObject());
        engine::DestroyImmediate(hider->gameObject());
    }
}

TEST_F(AttackersTest, ASeekerNeverCatchesAnotherSeeker) {
    TestCharacter* seeker = Seeker();
    TestCharacter* mate = Fighter("Mate", {0, 0, 2}, Team::Seeker, true);
    world.Step(2);
    EXPECT_TRUE(static_cast<ConeAttackerTarnwick*>(seeker->attacker)->catchedObject.empty());
    // No hit point update at all means the mate was not even struck for zero damage.
    EXPECT_EQ(mate->hpUpdates.size(), 0u);
}

TEST_F(AttackersTest, SetOwnerForgetsWhatTheConeCaughtForThePreviousOwner) {
    TestCharacter* seeker = Seeker();
    Fighter("Hider", {0, 0, 2}, Team::Hider, true);
    world.Step(2);
    auto* cone = static_cast<ConeAttackerTarnwick*>(seeker->attacker);
    ASSERT_FALSE(cone->catchedObject.empty());
    // The owner passed in is the same seeker, so the map must be cleared on each call and not only
    // when the owner changes.
    cone->SetOwner(seeker);
    EXPECT_TRUE(cone->catchedObject.empty());
}

TEST_F(AttackersTest, TheGunFiresAtWhereItsRayLastMetTheTarget) {
    TestCharacter* hider = Fighter("Shooter", {0, 0, 0}, Team::Hider);
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 8}, Team::Seeker, true, 10);
    hider->EquipWeapon(Weapon(false, 10, 2, 12, 0.5f), false);
    auto* gun = dynamic_cast<GunAttackerTarnwick*>(hider->attacker);
    ASSERT_NE(gun, nullptr);
    world.Step(2);
    ASSERT_TRUE(hider->isAttacking);
    const glm::vec3 aimed = gun->hitedPos;
    // The seeker's centre is at z = 8, so the ray should stop 0.4 in front of it.
    EXPECT_NEAR(aimed.z, 7.6f, 0.05f) << "the capsule's near face";
    // The target steps aside before the shot: the bullet still flies at the old point.
    seeker->transform().SetPosition({5, 0, 8});
    // The event is patched in by hand so that the shot leaves at a chosen moment. No world step
    // runs between the move and this line, so hitedPos still holds the old point.
    hider->AnimationEventTrigger->PatchEvent("Attack");
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(seeker->curHP, 10) << "the bullet missed the moved target";
    // Fired again at a target that stays: 2 × 0.8 for a full body.
    seeker->transform().SetPosition({0, 0, 8});
    // Gives the ray world time to meet the returned target again; without it the next shot would
    // rely on stale aim.
    world.Advance(0.6);
    hider->AnimationEventTrigger->PatchEvent("Attack");
    world.Advance(0.5);
    EXPECT_NEAR(seeker->curHP, 10 - 1.6f, 1e-4);
    EXPECT_EQ(seeker->killer, nullptr);
}

TEST_F(AttackersTest, ABulletGoesBackToThePoolAtWallsTargetsAndInTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the scene builders capture nothing. A builder
        // stores its character in the second argument, or leaves it null when there is nobody to
        // check.
        void (*scene)(AttackersTest&, TestCharacter*&);
        float seconds;      // after the shot
        bool backInPool;
        float targetHP;     // -1: no target
    };
    // At a speed of 60 the bullet covers the 6 to the wall in 0.1 s, so 0.3 s is ample. One frame
    // of 1/60 s moves it by 1, twenty times the thin wall's depth of 0.05, so comparing positions
    // frame by frame would miss that wall. Invisible and dead targets still end the flight but
    // keep their 10 hit points.
    const Case cases[] = {
        {"a wall", [](AttackersTest& t, TestCharacter*&) { t.Wall({0, 1.2f, 6}); }, 0.3f, true, -1},
        {"a thin wall at full speed", [](AttackersTest& t, TestCharacter*&) { t.Wall({0, 1.2f, 6}, {6, 3, 0.05f}); }, 0.3f, true, -1},
        {"a target", [](AttackersTest& t, TestCharacter*& c) { c = t.Fighter("Target", {0, 0, 6}, Team::Seeker, true); }, 0.3f, true, 8},
        {"an invisible target", [](AttackersTest& t, TestCharacter*& c) {
             c = t.Fighter("Target", {0, 0, 6}, Team::Seeker, true);
             c->IsVisible = false;
         }, 0.3f, true, 10},
        {"a dead target", [](AttackersTest& t, TestCharacter*& c) {
             c = t.Fighter("Target", {0, 0, 6}, Team::Seeker, true);
             c->IsAlive = false;
         }, 0.3f, true, 10},
        {"nothing, before its time is up", [](AttackersTest&, TestCharacter*&) {}, 2.0f, false, -1},
        {"nothing, after its time is up", [](AttackersTest&, TestCharacter*&) {}, BulletTarnwick::kAutoRecyleSeconds + 0.1f, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCharacter* target = nullptr;
        c.scene(*this, target);
        BulletTarnwick* b = SpawnBullet({0, 1.2f, 0});
        ASSERT_NE(b, nullptr);
        b->Shoot(nullptr, Aim({0, 1.2f, 0}, {0, 0, 1}), {0, 0, 1}, 60, 2);
        world.Advance(c.seconds);
        // IsAvailable() is true while the projectile is out in the scene and false once it is back
        // in the pool, hence the negation.
        EXPECT_EQ(!b->IsAvailable(), c.backInPool);
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.backInPool);
        if (target) {
            EXPECT_FLOAT_EQ(target->curHP, c.targetHP);
        }
        // The case that ends in mid-flight still has its bullet out, and it would fly on into the
        // next scene.
        if (b->IsAvailable()) b->Recyle();
        for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->name() == "Wall" || root->name() == "Target" || root->name() == "Aim") engine::DestroyImmediate(root);
    }
}

TEST_F(AttackersTest, AnArrowSticksInAWallAndFliesAgainWhenReused) {
    Wall({0, 1.2f, 6});
    ArrowTarnwick* a = SpawnArrow({0, 1.2f, 0});
    ASSERT_NE(a, nullptr);
    // An arrow takes a full velocity, here 40 along z, where a bullet takes a direction, a speed
    // and a damage.
    a->Shoot(nullptr, Aim({0, 1.2f, 0}, {0, 0, 1}), {0, 0, 40});
    world.Advance(0.5);
    ASSERT_TRUE(a->isStuck());
    EXPECT_TRUE(a->IsAvailable()) << "a stuck arrow stays in the wall";
    // Sticking turns the body kinematic and the collider solid. Reuse has to undo both, which the
    // second half checks.
    EXPECT_TRUE(a->rb->isKinematic());
    EXPECT_FALSE(a->bx->isTrigger());
    EXPECT_NEAR(a->transform().position().z, 5.8f, 0.3f);
    const glm::vec3 stuckAt = a->transform().position();
    world.Advance(0.5);
    EXPECT_EQ(a->transform().position(), stuckAt);

    a->Recyle();
    ArrowTarnwick* again = SpawnArrow({0, 1.2f, -10});
    ASSERT_EQ(again, a) << "the pool hands the same arrow out";
    again->Shoot(nullptr, Aim({0, 1.2f, -10}, {0, 0, -1}), {0, 0, -40});
    // Read straight after Shoot, with no step between, so spawning and shooting alone must have
    // cleared the stuck state.
    EXPECT_FALSE(again->isStuck());
    EXPECT_FALSE(again->rb->isKinematic());
    EXPECT_TRUE(again->bx->isTrigger());
    world.Advance(0.2);
    // In 0.2 s at 40 the arrow covers about 8, from z = -10 to about -18, well past this limit.
    EXPECT_LT(again->transform().position().z, -14.0f) << "it flies";
}

TEST_F(AttackersTest, AnArrowStrikesForOneAndGoesBack) {
    TestCharacter* target = Fighter("Target", {0, 0, 6}, Team::Seeker, true, 10);
    ArrowTarnwick* a = SpawnArrow({0, 1.2f, 0});
    a->Shoot(nullptr, Aim({0, 1.2f, 0}, {0, 0, 1}), {0, 0, 40});
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(target->curHP, 9);
    EXPECT_FALSE(a->IsAvailable());
}

// An allied bot's shot used to strike the hider player standing in its way (and a kill lost the game).
TEST_F(AttackersTest, ShotsPassThroughTheShootersAlliesAndStrikeTheOtherSide) {
    struct Case {
        const char* name;
        bool arrow;
        float opponentHPAfter;
    };
    const Case cases[] = {{"a bullet", false, 8}, {"an arrow", true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shooter stands behind the muzzle at z = 0, with the ally at 3 and the opponent at 8
        // on the same line, so the shot has to pass the ally to arrive. Passing the shooter to
        // Shoot is what gives the shot a side.
        TestCharacter* shooter = Fighter("Shooter", {0, 0, -1}, Team::Hider);
        TestCharacter* ally = Fighter("Ally", {0, 0, 3}, Team::Hider, true);
        TestCharacter* opponent = Fighter("Opponent", {0, 0, 8}, Team::Seeker, true);
        RecylableObject* shot = nullptr;
        engine::Transform& aim = Aim({0, 1.2f, 0}, {0, 0, 1});
        if (c.arrow) {
            ArrowTarnwick* a = SpawnArrow({0, 1.2f, 0});
            a->Shoot(shooter, aim, {0, 0, 40});
            shot = a;
        } else {
            BulletTarnwick* b = SpawnBullet({0, 1.2f, 0});
            b->Shoot(shooter, aim, {0, 0, 1}, 60, 2);
            shot = b;
        }
        world.Advance(0.5);
        EXPECT_FLOAT_EQ(ally->curHP, 10) << "the ally in the way is not struck";
        EXPECT_FLOAT_EQ(opponent->curHP, c.opponentHPAfter);
        EXPECT_FALSE(shot->IsAvailable());
        for (engine::GameObject* g : {shooter->gameObject(), ally->gameObject(), opponent->gameObject(), aim.gameObject()})
            engine::DestroyImmediate(g);
    }
}

TEST_F(AttackersTest, ProjectileTemplatesRecycleThemselvesAfterTheLongestFlight) {
    struct Case {
        const char* name;
        float seconds;
    };
    const Case cases[] = {{"Bullet", BulletTarnwick::kAutoRecyleSeconds}, {"Arrow", ArrowTarnwick::kAutoRecyleSeconds}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* templ = engine::PrefabRegistry::GetTemplate(c.name)->GetComponent<RecylableObject>();
        ASSERT_NE(templ, nullptr);
        EXPECT_TRUE(templ->isAutoRecyle);
        EXPECT_FLOAT_EQ(templ->timeAutoRecyle, c.seconds);
    }
    // The largest shipped level is 86.3 m corner to corner; the slowest shipped bullet flies 40 m/s.
    EXPECT_GT(BulletTarnwick::kAutoRecyleSeconds, 86.3f / 40.0f);
}

TEST_F(AttackersTest, TheRangedAttackerLaunchesAnArrowAlongItsLaunchPoint) {
    TestCharacter* hider = Fighter("Archer", {0, 0, 0}, Team::Hider);
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 10}, Team::Seeker, true, 10);
    hider->EquipWeapon(Weapon(false, 6, 1, 16, 0.8f, {2}), false);
    auto* bow = dynamic_cast<RangedAttackerTarnwick*>(hider->attacker);
    ASSERT_NE(bow, nullptr) << "the bow's piece selects the arrow launcher";
    world.Step(2);
    ASSERT_TRUE(hider->isAttacking);
    hider->AnimationEventTrigger->PatchEvent("Attack");
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(seeker->curHP, 9) << "an arrow always strikes for 1";
    EXPECT_EQ(seeker->killer, nullptr);
    // The bow was given 6 rounds and one was fired.
    EXPECT_EQ(hider->curBulletNum, 5);
}

TEST_F(AttackersTest, TheStraightWeaponStrikesEveryTargetAroundItOnce) {
    engine::GameObject* g = engine::GameObject::Create("Straight");
    g->transform().SetPosition({0, 1, 0});
    auto* straight = g->AddComponent<StraightWeaponTarnwick>();
    // Damage 2 and reach 3: the hider at distance 2 drops from 10 to 8 although it stands behind,
    // and the one at 6 is out of reach. The seeker is close enough, but its layer is not listed.
    straight->SetData(2, 3);
    straight->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
    int raised = 0;
    straight->OnAttackableObjectInRange = [&] { ++raised; };
    straight->Active(true);
    TestCharacter* near = Fighter("Near", {0, 0, -2}, Team::Hider, false, 10);
    TestCharacter* far = Fighter("Far", {0, 0, 6}, Team::Hider, false, 10);
    TestCharacter* mate = Fighter("Seeker", {2, 0, 0}, Team::Seeker, false, 10);
    world.Step(3);
    // At least one and not exactly one, since detection may report again on each of the three
    // steps.
    EXPECT_GE(raised, 1);
    straight->Attack();
    EXPECT_FLOAT_EQ(near->curHP, 8);
    EXPECT_FLOAT_EQ(far->curHP, 10);
    EXPECT_FLOAT_EQ(mate->curHP, 10);
    straight->Active(false);
    // The first Attack used up what had been detected and the weapon is now off, so nothing is
    // left to strike.
    straight->Attack();
    EXPECT_FLOAT_EQ(near->curHP, 8) << "struck once per detection";
}

TEST_F(AttackersTest, ThePlayersMeleeDamageStaysOnItsOwnAttacker) {
    auto pan = Weapon(true, 0, 3, 2.2f, 1.0f, {0});
    TestCharacter* player = Fighter("Player", {0, 0, 0}, Team::Hider);
    player->currentFullBodyModel->SetWeapon(*pan, false, true, nullptr);
    EXPECT_FLOAT_EQ(player->currentFullBodyModel->meele->damage, CharacterModelTarnwick::kPlayerMeleeDamage);
    EXPECT_FLOAT_EQ(pan->Damage, 3) << "the shared record keeps its damage";
    TestCharacter* bot = Fighter("Bot", {5, 0, 0}, Team::Hider);
    // The bot takes the same shared record after the player did, so a player's damage written into
    // it would show up here as a wrong product.
    bot->EquipWeapon(pan, false);
    EXPECT_FLOAT_EQ(bot->attacker->damage, 3 * CharacterAttackerTarnwick::kFullBodyDamageFactor);
}
