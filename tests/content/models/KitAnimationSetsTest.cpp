/*
 * Checks that the animation sets play the kit's poses and raise the right events. A model is built
 * from its prefab, its joints' rest values are stored, the animator is moved to a known state and
 * time, and ExpectPose compares each joint with rest plus the pose function's result. Rest values
 * must be read before the animator first advances, or the pose would be counted twice. Further
 * tests cover the weapon records' set names, the event times of a strike, the split between strike
 * and run layers, and the pets' triggers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/models/KitAnimationSetsTarnwick.h"
#include "content/models/KitPosesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Animator;
using Kind = KitPosesTarnwick::Kind;
using Names = std::vector<std::string>;

// Searches depth first below the given transform and returns the first match, or null if there is
// none. The starting transform itself is not tested.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
    for (engine::Transform* c : t.children()) {
        if (c->gameObject()->name() == name) return c;
        if (engine::Transform* f = FindDeep(*c, name)) return f;
    }
    return nullptr;
}

class KitAnimationSetsTest : public testing_support::WorldTest {
protected:
    void SetUp() override { ModelKitTarnwick::RegisterAll(); }
    // Returns null for a name with no registered prefab. The caller owns the new object and
    // destroys it when more models follow.
    engine::GameObject* Build(const std::string& name) {
        engine::Prefab* p = engine::PrefabRegistry::Get(name);
        return p ? engine::Instantiate(*p) : nullptr;
    }
    // Rest poses of the kit's joints, read before the animator first moves them.
    struct Rest {
        // Stays null for a joint the model does not have, which ExpectPose skips.
        engine::Transform* t = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    std::vector<Rest> RestOf(engine::GameObject* g) {
        // One entry per joint of the kit, found or not, so that a joint number can be used
        // directly as the index.
        std::vector<Rest> rest(KitPosesTarnwick::kJoints);
        for (int j = 0; j < KitPosesTarnwick::kJoints; ++j)
            if (engine::Transform* t = FindDeep(g->transform(), KitPosesTarnwick::JointName(j)))
                rest[j] = {t, t->localPosition(), t->localRotation(), t->localScale()};
        return rest;
    }
    // Every joint the model has is exactly at rest + the kit's pose.
    void ExpectPose(const std::vector<Rest>& rest, Kind kind, int state, int attackType, float t,
                    const std::vector<int>& joints, KitPosesTarnwick::Style style = KitPosesTarnwick::Style::Melee) {
        // The pose is an offset from rest: positions are added, scales multiplied, and the pose's
        // rotation is applied after the rest rotation in the joint's own space.
        engine::JointPose want[KitPosesTarnwick::kJoints];
        KitPosesTarnwick::Pose(kind, state, attackType, t, want, style);
        for (int j : joints) {
            const Rest& r = rest[j];
            if (!r.t) continue;
            SCOPED_TRACE(KitPosesTarnwick::JointName(j));
            glm::vec3 p = r.position + want[j].position;
            glm::quat q = r.rotation * want[j].rotation;
            EXPECT_NEAR(glm::distance(r.t->localPosition(), p), 0.0f, 1e-5f);
            // A quaternion and its negative describe the same rotation, so the size of the dot
            // product is compared with 1, not its sign.
            EXPECT_NEAR(std::abs(glm::dot(r.t->localRotation(), q)), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(r.t->localScale(), r.scale * want[j].scale), 0.0f, 1e-5f);
        }
    }
    static std::vector<int> AllJoints() {
        std::vector<int> all;
        for (int j = 0; j < KitPosesTarnwick::kJoints; ++j) all.push_back(j);
        return all;
    }
};

TEST_F(KitAnimationSetsTest, EveryWeaponRecordNamesARegisteredSet) {
    std::ifstream in(std::string(TARNWICK_CONTENT_DIR) + "/Data/Weapons.json");
    ASSERT_TRUE(in.good());
    auto json = nlohmann::json::parse(in);
    // Counts the sets looked at, so that an empty weapon list fails instead of passing without a
    // check.
    int checked = 0;
    for (const auto& w : json.at("listWeapon"))
        for (const char* key : {"HandRunAnimator", "FullBRunAnimator"}) {
            std::string name = w.at(key);
            EXPECT_TRUE(engine::AnimatorControllerRegistry::Has(name)) << key << " " << name;
            auto set = engine::AnimatorControllerRegistry::Get(name);
            ASSERT_NE(set, nullptr) << name;
            EXPECT_TRUE(set->ok()) << name;
            ++checked;
        }
    EXPECT_GT(checked, 0);
    // Goes through the kit's own list as well, which also reaches sets that no weapon record
    // names.
    for (const std::string& name : KitAnimationSetsTarnwick::Names()) {
        auto set = engine::AnimatorControllerRegistry::Get(name);
        ASSERT_NE(set, nullptr) << name;
        EXPECT_TRUE(set->ok()) << name;
    }
}

// The attack cycle as the character driver runs it, on every character set
// and every attack type: "Attack" at the strike's peak, "EndAttack" near its
// end, once each, and the strike layer back to Empty.
TEST_F(KitAnimationSetsTest, EveryStrikeRaisesAttackThenEndAttackOnce) {
    const Names sets = {"ArmsMelee",     "FullBodyMelee", "ArmsPistol", "FullBodyPistol", "ArmsBow",
                        "FullBodyBow",   "ArmsRifle",     "FullBodyRifle", "SeekerBiped", "SeekerBlob",
                        "SeekerFloater"};
    // State 2 is the attack. The event times are fractions of a strike, so they are multiplied by
    // this length to give seconds.
    const float length = KitPosesTarnwick::Length(2);
    for (const std::string& name : sets)
        for (int type = 0; type < KitAnimationSetsTarnwick::kAttackTypes; ++type) {
            SCOPED_TRACE(name + " attack " + std::to_string(type));
            // A bare object is enough: it has no joints to move, yet the animator must still run
            // its states and raise the events.
            engine::GameObject* g = world.NewObject("Model");
            auto* anim = g->AddComponent<Animator>();
            ASSERT_TRUE(anim->SetController(name));
            std::vector<std::pair<std::string, float>> seen;  // name, seconds into the strike
            float clock = 0;
            // The clock moves on only after Advance returns, so an event is noted with the time at
            // the start of its step. It can read up to 0.01 s early, which is why the checks below
            // allow one step.
            anim->animationEvent.Add([&](const std::string& e) { seen.push_back({e, clock}); });
            // Both numbers are set before the trigger, so the transition that takes it already
            // finds the state and the attack type.
            anim->SetInteger("AttackType", type);
            anim->SetInteger("StateType", 2);
            anim->SetTrigger("OnChangeState");
            const float step = 0.01f;
            // 100 steps of 0.01 s make one second, which must cover the strike and the way back to
            // Empty. An event raised a second time in that span breaks the count of two.
            for (int i = 0; i < 100; ++i) {
                anim->Advance(step);
                clock += step;
            }
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0].first, "Attack");
            EXPECT_NEAR(seen[0].second, KitAnimationSetsTarnwick::kAttackEventTime * length, step + 1e-4f);
            EXPECT_EQ(seen[1].first, "EndAttack");
            EXPECT_NEAR(seen[1].second, KitAnimationSetsTarnwick::kEndAttackEventTime * length, step + 1e-4f);
            EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(anim->GetLayerIndex("Attack")).name, "Empty");
            engine::Destroy(g);
        }
}

// A model's joints are exactly where the kit's poses put them: clips sample
// the pose functions, with nothing baked.
TEST_F(KitAnimationSetsTest, ModelsPlayTheKitsPosesExactly) {
    struct Case {
        const char* model;
        Kind kind;
        const char* state;
        int stateValue;
        float t;
    };
    // Each row pairs a state's name with the number the pose function knows it by, such as Run
    // with 1 or Win with 6. The two must agree, or the joints are compared with another state's
    // pose.
    const Case cases[] = {
        {"HiderFullBody", Kind::Biped, "Run", 1, 0.3f},         {"HiderFullBody", Kind::Biped, "Win", 6, 0.7f},
        {"SeekerSlimeFullBody", Kind::Blob, "Run", 1, 0.4f},    {"SeekerWraithFullBody", Kind::Floater, "Idle", 0, 0.2f},
        {"HiderArms", Kind::Arms, "BlindFold", 3, 0.5f},        {"PetPuppy", Kind::Quadruped, "Run", 1, 0.6f},
        {"SeekerPumpkinFullBody", Kind::Biped, "Die", 5, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.state);
        engine::GameObject* g = Build(c.model);
        ASSERT_NE(g, nullptr);
        // Has to come before Play and Advance, while the joints still stand as the prefab left
        // them.
        auto rest = RestOf(g);
        auto* anim = g->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        anim->Play(c.state, 0, c.t);
        // A step of zero applies the pose at the chosen time without moving past it.
        anim->Advance(0.0f);
        ExpectPose(rest, c.kind, c.stateValue, 0, c.t, AllJoints());
        engine::Destroy(g);
    }
    engine::GameObject* pickup = Build("CoinPickup");
    ASSERT_NE(pickup, nullptr);
    auto rest = RestOf(pickup);
    auto* anim = pickup->GetComponent<Animator>();
    // No state is chosen first, so this also shows that the pickup spins by itself. The time is a
    // fraction of the turn: 3 / 40 = 0.075.
    anim->Advance(3.0f);  // 3 s into the 40 s spin
    ExpectPose(rest, Kind::Spin, 0, 0, 3.0f / KitPosesTarnwick::kSpinLength, AllJoints());
}

// Each weapon's sets attack their own way: the arms are where that style's
// pose puts them, and no two styles share the pose at the shot.
TEST_F(KitAnimationSetsTest, EachWeaponSetAttacksInItsOwnStyle) {
    using Style = KitPosesTarnwick::Style;
    const struct {
        const char* model;
        const char* set;
        Kind kind;
        Style style;
    } cases[] = {
        {"HiderFullBody", "FullBodyMelee", Kind::Biped, Style::Melee},
        {"HiderFullBody", "FullBodyPistol", Kind::Biped, Style::Pistol},
        {"HiderFullBody", "FullBodyRifle", Kind::Biped, Style::Rifle},
        {"HiderFullBody", "FullBodyBow", Kind::Biped, Style::Bow},
        {"HiderArms", "ArmsPistol", Kind::Arms, Style::Pistol},
        {"HiderArms", "ArmsBow", Kind::Arms, Style::Bow},
    };
    using K = KitPosesTarnwick;
    std::vector<glm::quat> atShot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        engine::GameObject* g = Build(c.model);
        auto rest = RestOf(g);
        auto* anim = g->GetComponent<Animator>();
        // Replaces the set the model was built with, so one model can be tried with several
        // weapons. The rest values above were read before this.
        ASSERT_TRUE(anim->SetController(c.set));
        for (int type = 0; type < KitAnimationSetsTarnwick::kAttackTypes; ++type) {
            // Layer 1 holds the strikes, and the state's name ends in the attack type, as in
            // Attack0. The time 0.4 is a fraction of the strike.
            anim->Play("Attack" + std::to_string(type), 1, 0.4f);
            anim->Advance(0.0f);
            SCOPED_TRACE(type);
            // Only the arms and the head are compared, since these are the joints the strike layer
            // drives; the rest of the body follows the base layer.
            ExpectPose(rest, c.kind, 2, type, 0.4f, {K::kArmL, K::kArmR, K::kHead}, c.style);
            // Keeps one rotation per body style, the product of both arms' rotations, at the first
            // attack type. The sets for arms alone are left out because they repeat styles already
            // in the list and would match them.
            if (type == 0 && c.kind == Kind::Biped)
                atShot.push_back(rest[K::kArmL].t->localRotation() * rest[K::kArmR].t->localRotation());
        }
        engine::Destroy(g);
    }
    // The stored rotations share their index with the cases only because the Biped rows come
    // first; a Biped row added after the Arms rows would be reported under the wrong name. A dot
    // product of 0.9999 is a turn of about 1.6 degrees, so two styles must differ by more than
    // that.
    for (std::size_t i = 0; i < atShot.size(); ++i)
        for (std::size_t j = i + 1; j < atShot.size(); ++j)
            EXPECT_LT(std::abs(glm::dot(atShot[i], atShot[j])), 0.9999f) << cases[i].set << " and " << cases[j].set;
}

TEST_F(KitAnimationSetsTest, TheArmsStrikeWhileTheLegsRun) {
    engine::GameObject* g = Build("HiderFullBody");
    auto rest = RestOf(g);
    auto* anim = g->GetComponent<Animator>();
    anim->SetInteger("StateType", 1);
    anim->SetTrigger("OnChangeState");
    // The run has to be fully faded in before the strike begins, or the legs would still be
    // blended with the state before it.
    anim->Advance(1.0f);  // well past the fade into Run
    anim->SetInteger("AttackType", 0);
    anim->SetInteger("StateType", 2);
    anim->SetTrigger("OnChangeState");
    anim->Advance(0.15f);  // past the strike's fade-in
    // Both times are read from the animator, because a fade makes it hard to work out from the
    // steps how far each state has come.
    const float run = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float strike = anim->GetCurrentAnimatorStateInfo(1).normalizedTime;
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Run");
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(1).name, "Attack0");
    using K = KitPosesTarnwick;
    // Run loops and its time keeps growing past 1, so the whole turns are taken off: 1.3 becomes
    // 0.3. The strike is still in its first pass and needs no such step.
    ExpectPose(rest, Kind::Biped, 1, 0, run - std::floor(run), {K::kBody, K::kLegL, K::kLegR});
    ExpectPose(rest, Kind::Biped, 2, 0, strike, {K::kArmL, K::kArmR, K::kHead});
}

TEST_F(KitAnimationSetsTest, PetsAnswerRunAndIdle) {
    engine::GameObject* g = Build("PetFox");
    auto* anim = g->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // Read before the first Advance, so Idle must be the state the pet starts in.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The second Run shows that a pet can leave Idle again after coming back to it, not only from
    // its first state.
    const struct {
        const char* trigger;
        const char* state;
    } steps[] = {{"Run", "Run"}, {"Idle", "Idle"}, {"Run", "Run"}};
    for (const auto& s : steps) {
        anim->SetTrigger(s.trigger);
        // Half a second leaves time for the fade, so the new state is already the current one when
        // it is read.
        anim->Advance(0.5f);
        EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, s.state) << s.trigger;
    }
}

}  // namespace
