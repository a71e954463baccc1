/*
 * Builds the small physics world that character tests fight in, and the data its fighters carry.
 * The CharacterWorld constructor sets up a pool, the model templates and a floor, and Fighter()
 * then instantiates bodies from those templates. Fighters are TestCharacter objects whose
 * overrides count or store the calls combat makes, so a test reads results from plain fields.
 * Weapon() and Record() return a fresh object per call, so a test can change one without touching
 * another.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "characters/AnimationEventTriggerTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "characters/ConeAttackerTarnwick.h"
#include "characters/GunAttackerTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/RangedAttackerTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/animation/Animator.h"
#include "data/CharacterDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"
#include "tests/support/TestWorld.h"

class CharacterSoundTarnwick;

namespace characters_test {

using L = LayerConstantsTarnwick;

// A fighter that records what the abstract steps were asked to do.
class TestCharacter : public CharacterTarnwick {
public:
    // Kept in call order, so a test can check both how often hit points were reported and with
    // which values.
    std::vector<float> hpUpdates;
    int kills = 0, knockBacks = 0, stuns = 0, attacksStarted = 0, reloads = 0;
    // The agent of the latest BeKilled call. It is null before the first one and also after a
    // death dealt by nobody.
    CharacterTarnwick* killer = nullptr;

    void UpdateHP(float hp) override { hpUpdates.push_back(hp); }
    // Knock-back and stun are counted without calling the base class, so neither has any further
    // effect on a fighter.
    void KnockBack(CharacterTarnwick*) override { ++knockBacks; }
    void GetStun(CharacterTarnwick*) override { ++stuns; }
    // The base class handles the death before the count changes. A second call counts again,
    // because nothing here checks whether the fighter was already dead.
    void BeKilled(CharacterTarnwick* agent) override {
        CharacterTarnwick::BeKilled(agent);
        ++kills;
        killer = agent;
    }
    void StartAttack() override {
        CharacterTarnwick::StartAttack();
        ++attacksStarted;
    }
    void Reload() override {
        CharacterTarnwick::Reload();
        ++reloads;
    }
    void UseModel(CharacterFullBodyModelTarnwick* model) { currentFullBodyModel = model; }
};

// The melee flag changes just the name and IsMeele; the bullet count and ranges are taken as
// given, so a melee weapon still needs sensible values from the caller.
inline std::shared_ptr<WeaponDataTarnwick> Weapon(bool melee, int bullets, float damage, float range = 10.0f,
                                                  float fireRate = 0.5f, std::vector<int> item = {1}) {
    auto w = std::make_shared<WeaponDataTarnwick>();
    w->DisplayName = melee ? "Test Pan" : "Test Gun";
    w->IsMeele = melee;
    w->BulletNum = bullets;
    w->Damage = damage;
    w->AttackRange = range;
    w->FireRate = fireRate;
    w->BulletSpeed = 40;
    w->FullBulletStartPos = {0, 1.2f, 0.6f};
    w->ArmBulletStartPos = {0, 0.05f, 0.45f};
    w->TurnOnItemId = std::move(item);
    w->FullBRunAnimator = "FullBodyTest";
    w->HandRunAnimator = "ArmsTest";
    return w;
}

inline std::shared_ptr<CharacterDataTarnwick> Record(float hp) {
    auto d = std::make_shared<CharacterDataTarnwick>();
    d->DisplayName = "Tester";
    d->HP = hp;
    d->BaseDamage = 2;
    d->BaseAttackRange = 3;
    d->BaseMoveClip = "steps";
    d->BaseDieClip = {"die_a", "die_b"};
    return d;
}

// A world with the pool, the kit's templates, a floor, and fighters made of
// a capsule, a character and the kit's human body.
class CharacterWorld : public testing_support::WorldTest {
public:
    CharacterWorld() {
        pool = world.NewObject("PoolObjects")->AddComponent<FerroExtension::Common::PoolObjects>();
        ModelKitTarnwick::RegisterAll();
        // One unit high and centred at y = -0.5, so its top lies at y = 0. It reaches 30 units
        // from the origin along x and z.
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, L::DEFAULT, "Untagged");
    }

    static engine::BoxCollider* Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer, const std::string& tag) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->SetTag(tag);
        g->transform().SetPosition(pos);
        auto* b = g->AddComponent<engine::BoxCollider>();
        b->SetSize(size);
        return b;
    }
    // The position is the wall's centre: with the default height of 3, y = 1.5 puts its foot on
    // the floor.
    static engine::BoxCollider* Wall(glm::vec3 pos, glm::vec3 size = {6, 3, 0.4f}) {
        return Box("Wall", pos, size, L::OBSTACLE_LAYER, TagNamesTarnwick::Wall);
    }

    // A fighter standing at pos facing +Z (or -Z), on its team's layer, tagged
    // "Attackable", alive and in play, wearing the kit's human body. Without
    // clips its animator stands still, and a test raises the clip events itself.
    TestCharacter* Fighter(const std::string& name, glm::vec3 pos, Team team, bool faceBack = false, float hp = 10,
                           bool clips = false) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetLayer(team == Team::Hider ? L::HIDER_LAYER : L::SEEKER_LAYER);
        g->SetTag(TagNamesTarnwick::Attackable);
        g->transform().SetPosition(pos);
        if (faceBack) g->transform().SetEulerAngles({0, 180, 0});
        auto* capsule = g->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2.0f);
        // A height of 2 centred at y = 1 spans 0 to 2, so the object's position is at the
        // fighter's feet.
        capsule->SetCenter({0, 1, 0});
        auto* c = g->AddComponent<TestCharacter>();
        c->CurrentTeam = team;
        // Both teams wear this same body. Its template has to be registered first, which the
        // constructor does.
        engine::GameObject* model = engine::Instantiate(*engine::PrefabRegistry::Get("HiderFullBody"), &g->transform());
        c->UseModel(model->GetComponent<CharacterFullBodyModelTarnwick>());
        if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetEnabled(clips);
        // UseModel() must come before this, because the call passes on the model it stored.
        c->GetAnimationController(c->currentFullBodyModel);
        // Read once at creation: a fixture sets its sink before making fighters, as a later change
        // does not reach existing ones.
        c->soundSink = soundSink;
        c->SetData(Record(hp), false);
        c->ResetAllState(pos);
        c->isActiving = true;
        return c;
    }

    FerroExtension::Common::PoolObjects* pool = nullptr;
    CharacterSoundTarnwick* soundSink = nullptr;  // given to every Fighter; not owned
};

}  // namespace characters_test
