/*
 * Tests for the models the kit makes in code, from their templates to their behaviour in a stepped
 * world. The fixture registers the templates before each test, and the tests build copies by name,
 * then read what hangs on them: renderers and their meshes, the ModelPartsTarnwick lists, or the
 * Animator. Pick-ups take the longer road, being spawned from their templates through the object
 * pool and touched by a player with a collider. Skin textures are read by name, without any model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "characters/CharacterTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "content/models/KitPosesTarnwick.h"
#include "content/models/SkinTexturesTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/PoolObjects.h"
#include "game/CoinTarnwick.h"
#include "game/CollectableBoosterTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/KeyTarnwick.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace {

// Registers the templates first, since Build finds nothing until the registry is filled. The two
// visibility helpers judge a whole set of renderers at once.
class ModelKitTest : public testing_support::WorldTest {
protected:
    void SetUp() override { ModelKitTarnwick::RegisterAll(); }
    // Gives null for a name with no template, so a test can report the missing name instead of
    // failing inside Instantiate.
    engine::GameObject* Build(const std::string& name) {
        engine::Prefab* p = engine::PrefabRegistry::Get(name);
        return p ? engine::Instantiate(*p) : nullptr;
    }
    // Looks at the whole parent chain, so a piece under a switched-off parent counts as not shown.
    static bool Shown(const std::vector<engine::Renderer*>& pieces) {
        for (auto* r : pieces)
            if (!r->gameObject()->activeInHierarchy()) return false;
        // An empty set is not shown, so a weapon slot without any renderers fails the test that
        // expects to see it.
        return !pieces.empty();
    }
    // Not the opposite of Shown: a set with one piece on and one off fails both, which catches a
    // half-switched weapon or hat.
    static bool Hidden(const std::vector<engine::Renderer*>& pieces) {
        for (auto* r : pieces)
            if (r->gameObject()->activeInHierarchy()) return false;
        // An empty set counts as hidden, since nothing of it can be seen.
        return true;
    }
};

// Every template the shipped catalog names must exist and build.
TEST_F(ModelKitTest, EveryTemplateTheCatalogNamesBuilds) {
    // A set, so a template named by several records is built once.
    std::set<std::string> names;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& k = it.key();
                // The string check comes first because get<std::string> throws on any other type,
                // such as a null.
                if (it->is_string() && (k == "FullBodyPrefab" || k == "ArmPrefab" || k == "Model" || k == "ItemPrefab"))
                    names.insert(it->get<std::string>());
                // Goes down into every value, whatever its key, so names nested deep in a record
                // are found. For a plain string or number the call does nothing.
                collect(*it);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) collect(e);
        }
    };
    for (const char* file : {"Weapons.json", "Boosters.json", "Pets.json", "ModelData/HiderBot.json",
                             "ModelData/HiderPlayer.json", "ModelData/Ghost/Pumpkin.json", "ModelData/Ghost/Slime.json",
                             "ModelData/Ghost/Stalker.json", "ModelData/Ghost/Wraith.json"}) {
        std::ifstream in(std::string(TARNWICK_CONTENT_DIR) + "/Data/" + file);
        // Stops before the parse, which would throw on a stream that never opened and hide which
        // file was at fault.
        ASSERT_TRUE(in) << file;
        collect(nlohmann::json::parse(in));
    }
    // Without a lower limit, renamed keys in the data would leave the set empty and the loop below
    // would pass with nothing built.
    EXPECT_GE(names.size(), 20u);
    for (const auto& n : names) {
        engine::GameObject* g = Build(n);
        ASSERT_NE(g, nullptr) << n;
        EXPECT_FALSE(g->GetComponentsInChildren<engine::Renderer>().empty()) << n;
    }
    for (const char* n : {"Bullet", "Arrow", "CoinPickup", "KeyPickup", "BreakableBox", "Door"})
        EXPECT_NE(Build(n), nullptr) << n;
}

// A hider player that records what it picks up.
class PickerTarnwick : public CharacterTarnwick {
public:
    // Counts calls, not distinct weapons, so a pick-up that is handed over twice shows up in the
    // total.
    int weapons = 0;
    std::vector<BoosterType> boosters;
    bool IsPlayer() const override { return true; }
    bool CollectWeapon(std::shared_ptr<WeaponDataTarnwick>) override {
        ++weapons;
        return true;
    }
    bool CollectBooster(BoosterType type) override {
        boosters.push_back(type);
        return true;
    }
    // Damage, knock-back and stun do nothing here, which leaves the two collect calls as the only
    // overrides that record anything.
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
};

// Every pick-up template carries its kind, and a player standing on the spot
// where a copy lies (its root on the floor) takes it.
TEST_F(ModelKitTest, PickUpsAreTakenByAPlayerStandingOnThem) {
    auto* pool = world.NewObject("PoolObjects")->AddComponent<FerroExtension::Common::PoolObjects>();
    struct Case {
        // Tells whether the component found through the base type is really the expected class.
        std::string name;
        std::function<bool(CollectableItemTarnwick*)> isKind;
    };
    std::vector<Case> cases = {
        {"CoinPickup", [](CollectableItemTarnwick* c) { return dynamic_cast<CoinTarnwick*>(c) != nullptr; }},
        {"KeyPickup", [](CollectableItemTarnwick* c) { return dynamic_cast<KeyTarnwick*>(c) != nullptr; }},
    };
    // Both boosters share one class, so the cast alone would not tell them apart and curType is
    // compared too. The lambda takes type by value because it runs after this loop has ended.
    for (BoosterType type : {BoosterType::Speed, BoosterType::Invisible})
        cases.push_back({std::string("BoosterPickup") + ToString(type), [type](CollectableItemTarnwick* c) {
                             auto* b = dynamic_cast<CollectableBoosterTarnwick*>(c);
                             return b && b->curType == type;
                         }});
    for (const char* w : {"Pan", "Pistol", "Bow", "Blaster", "Trainer", "Rifle", "Sword"})
        cases.push_back({std::string("WeaponPickup") + w, [](CollectableItemTarnwick* c) {
                             return dynamic_cast<CollectableWeaponTarnwick*>(c) != nullptr;
                         }});

    engine::GameObject* body = world.NewObject("Player");
    // The player needs a collider of its own to touch an item. Its radius matters for the
    // distances used below.
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* player = body->AddComponent<PickerTarnwick>();
    player->CurrentTeam = Team::Hider;
    player->isActiving = true;
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* templ = engine::PrefabRegistry::GetTemplate(c.name);
        ASSERT_NE(templ, nullptr);
        auto* kind = templ->GetComponent<CollectableItemTarnwick>();
        ASSERT_TRUE(kind && c.isKind(kind));
        // Each copy gets its own spot, 10 further along x, so the player beside one is nowhere
        // near the others. The eleven cases run from x = 10 to x = 110.
        x += 10;
        auto* copy = pool->SpawnObject<CollectableItemTarnwick>(kind, glm::vec3(x, 0, 0), nullptr);
        ASSERT_NE(copy, nullptr);
        // First a step with the player 30 away: the copy must still be lying there, which shows
        // that spawning alone does not collect it.
        body->transform().SetPosition({x, 0, 30});
        world.Step(1);
        EXPECT_FALSE(copy->IsCollected());
        // The body's centre is about 0.98 from the item's root (0.4 aside, 0.9 up). With a radius
        // of 0.3 the sphere ends nearly 0.7 short of the root, so the item's own reach has to
        // cover the rest.
        body->transform().SetPosition({x + 0.4f, 0.9f, 0});  // chest height, beside the item
        world.Step(2);
        EXPECT_TRUE(copy->IsCollected());
    }
    // One call for each of the seven weapon cases. The booster list is compared in order, so a
    // missing, repeated or swapped one fails.
    EXPECT_EQ(player->weapons, 7);
    EXPECT_EQ(player->boosters, (std::vector<BoosterType>{BoosterType::Speed, BoosterType::Invisible}));
}

// Characters are mostly round parts: far away they draw coarser stand-ins,
// which keep every part (about the same bounds) with far fewer triangles.
TEST_F(ModelKitTest, ModelsHaveCoarserStandInsForFarAway) {
    for (const char* n : {"HiderFullBody", "SeekerPumpkinFullBody"}) {
        engine::GameObject* g = Build(n);
        ASSERT_NE(g, nullptr) << n;
        std::size_t full = 0, nearer = 0, farther = 0;
        for (auto* r : g->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (!r->mesh()) continue;
            const auto& lods = r->lods();
            full += r->mesh()->indices().size();
            nearer += (lods.empty() ? r->mesh() : lods.front().mesh)->indices().size();
            farther += (lods.empty() ? r->mesh() : lods.back().mesh)->indices().size();
            for (const auto& lod : lods) {
                // Coarser round sections reach a little less far on some axes.
                for (int axis = 0; axis < 3; ++axis) {
                    // The tolerance follows the part's own size on that axis: a part 0.5 long may
                    // move by 0.15 at either end, while a small part may move only a little.
                    const float extent = r->mesh()->boundsMax()[axis] - r->mesh()->boundsMin()[axis];
                    EXPECT_NEAR(lod.mesh->boundsMin()[axis], r->mesh()->boundsMin()[axis], 0.3f * extent) << n << " " << r->gameObject()->name();
                    EXPECT_NEAR(lod.mesh->boundsMax()[axis], r->mesh()->boundsMax()[axis], 0.3f * extent) << n << " " << r->gameObject()->name();
                }
            }
        }
        EXPECT_LT(nearer * 2, full) << n << ": " << nearer / 3 << " nearer triangles of " << full / 3;
        EXPECT_LT(farther * 4, full) << n << ": " << farther / 3 << " farther triangles of " << full / 3;
    }
}

// Copies of a model built alike share their merged meshes (the pool holds
// many copies); a model of other parts merges its own, and a merge whose
// copies are all gone is built afresh, alike.
TEST_F(ModelKitTest, CopiesOfAModelShareTheirMergedMeshes) {
    auto merged = [](engine::GameObject* g) {
        std::vector<std::shared_ptr<engine::Mesh>> out;
        for (auto* r : g->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->gameObject()->name() == "Merged") {
                out.push_back(r->mesh());
                for (const auto& lod : r->lods()) out.push_back(lod.mesh);
            }
        return out;
    };
    engine::GameObject* a = Build("SeekerPumpkinFullBody");
    engine::GameObject* b = Build("SeekerPumpkinFullBody");
    engine::GameObject* other = Build("SeekerWraithFullBody");
    ASSERT_TRUE(a && b && other);
    const auto ma = merged(a), mb = merged(b), mo = merged(other);
    // Two empty lists would be equal, so the comparison below means something only if at least one
    // merged mesh exists.
    ASSERT_FALSE(ma.empty());
    // Compares pointers, not contents: both copies must hold the very same mesh objects.
    EXPECT_EQ(ma, mb);
    for (const auto& m : mo) EXPECT_EQ(std::find(ma.begin(), ma.end(), m), ma.end()) << m->name();

    std::vector<std::size_t> sizes;
    for (const auto& m : ma) sizes.push_back(m->indices().size());
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
    engine::GameObject* c = Build("SeekerPumpkinFullBody");
    ASSERT_NE(c, nullptr);
    const auto mc = merged(c);
    // The lengths must match before the loop, which uses one index for both lists.
    ASSERT_EQ(mc.size(), sizes.size());
    for (std::size_t i = 0; i < mc.size(); ++i) EXPECT_EQ(mc[i]->indices().size(), sizes[i]);
}

// Checks a freshly built hider: its anchors are set, apart from the first-person one, its main
// renderers are textured, and its hats and skin pieces start hidden.
TEST_F(ModelKitTest, HumanHasAnchorsSkinSlotsHatsAndWeaponsByIndex) {
    auto* parts = Build("HiderFullBody")->GetComponent<ModelPartsTarnwick>();
    ASSERT_NE(parts, nullptr);
    EXPECT_NE(parts->faceCFT, nullptr);
    EXPECT_NE(parts->hatAnchor, nullptr);
    EXPECT_NE(parts->weaponSocket, nullptr);
    EXPECT_EQ(parts->fpsCFT, nullptr);
    ASSERT_GE(parts->mainRenderers.size(), 3u);
    for (auto* r : parts->mainRenderers) EXPECT_NE(r->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(parts->hatPieces.size(), 9u);
    for (auto& [id, pieces] : parts->hatPieces) EXPECT_TRUE(Hidden(pieces)) << id;
    for (auto& [id, pieces] : parts->skinPieces) EXPECT_TRUE(Hidden(pieces)) << id;
    ASSERT_EQ(parts->weaponPieces.size(), 7u);
    // Covers the first, a middle and the last weapon, then an index below and one above the range.
    // For -1 and 99 no i equals shown, so all seven must be hidden. Running them in a row on one
    // model also checks that the previous weapon is put away.
    for (int shown : {0, 2, 6, -1, 99}) {
        parts->ShowWeapon(shown);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Shown(parts->weaponPieces[i]), i == shown) << "shown " << shown << " piece " << i;
    }
    // The face anchor looks back at the face.
    glm::vec3 toFace = glm::normalize(parts->hatAnchor->position() - parts->faceCFT->position());
    // A dot product above 0.9 between unit vectors allows about 25 degrees off the line from the
    // face anchor to the hat anchor.
    EXPECT_GT(glm::dot(parts->faceCFT->forward(), toFace), 0.9f);
}

// Counterpart of the full body, whose fpsCFT is null: arms must have it. The hider's arms also
// hold seven weapon sets, as many as its full body.
TEST_F(ModelKitTest, ArmsCarryTheFirstPersonAnchor) {
    for (const char* n : {"HiderArms", "SeekerPumpkinArms", "SeekerSlimeArms", "SeekerStalkerArms", "SeekerWraithArms"}) {
        auto* parts = Build(n)->GetComponent<ModelPartsTarnwick>();
        ASSERT_NE(parts, nullptr) << n;
        EXPECT_NE(parts->fpsCFT, nullptr) << n;
        EXPECT_FALSE(parts->mainRenderers.empty()) << n;
    }
    EXPECT_EQ(Build("HiderArms")->GetComponent<ModelPartsTarnwick>()->weaponPieces.size(), 7u);
}

TEST_F(ModelKitTest, SkinTexturesAreDistinctAndStable) {
    std::set<std::vector<std::uint8_t>> seen;
    // Names run from tex_s01 to tex_s12, with a leading zero below ten.
    for (int i = 1; i <= 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tex_s%02d", i);
        auto t = SkinTexturesTarnwick::Get(name);
        // A second request must give back the same texture object, not an equal one made again.
        EXPECT_EQ(t, SkinTexturesTarnwick::Get(name));
        EXPECT_EQ(t->width(), SkinTexturesTarnwick::kSize);
        // Keyed by the pixels, so two skins that look the same would collapse into one entry and
        // leave fewer than 12.
        seen.insert(t->data());
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_NE(SkinTexturesTarnwick::Get("no_such_skin"), nullptr);
}

// Poses from state and time: the joints move the way each state says.
TEST_F(ModelKitTest, AnimatorPosesFollowStateAndTime) {
    engine::GameObject* g = Build("HiderFullBody");
    world.Step();
    auto* anim = g->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    engine::Transform* legL = g->transform().Find("Body/LegL");
    engine::Transform* armR = g->transform().Find("Body/ArmR");
    engine::Transform* body = g->transform().Find("Body");
    ASSERT_TRUE(legL && armR && body);
    // The size of the turn away from the rest rotation, in degrees, whatever its axis.
    auto angle = [](engine::Transform* t) { return glm::degrees(glm::angle(t->localRotation())); };
    // Starts the state at the normalised time t, then advances by zero so the joints take the pose
    // without the clock moving on.
    auto pose = [&](const std::string& state, int layer, float t) {
        anim->Play(state, layer, t);
        anim->Advance(0.0f);
    };

    pose("Run", 0, 0.25f);  // run, a quarter stride: legs apart
    EXPECT_GT(angle(legL), 30.0f);
    pose("Run", 0, 0.5f);   // half way: legs together
    EXPECT_LT(angle(legL), 5.0f);

    std::vector<glm::quat> strikes;
    for (int type = 0; type < 3; ++type) {
        // Strikes play on layer 1, while running and dying use layer 0.
        pose("Attack" + std::to_string(type), 1, 0.35f);
        strikes.push_back(armR->localRotation());
    }
    // One rotation times the inverse of another is the turn between them. It must exceed 0.3
    // radians, about 17 degrees, for types 0 and 1 and for types 1 and 2.
    EXPECT_GT(glm::angle(strikes[0] * glm::inverse(strikes[1])), 0.3f);
    EXPECT_GT(glm::angle(strikes[1] * glm::inverse(strikes[2])), 0.3f);

    pose("Die", 0, 1.0f);  // died: lying on the back
    EXPECT_GT(angle(body), 80.0f);
}

TEST_F(ModelKitTest, AnimatorClockLoopsOrHolds) {
    engine::GameObject* g = Build("SeekerSlimeFullBody");
    auto* anim = g->GetComponent<engine::Animator>();
    world.Step();
    // Sets the number before the trigger, so the new state is already chosen when the change is
    // asked for.
    auto change = [&](int state) {
        anim->SetInteger("StateType", state);
        anim->SetTrigger("OnChangeState");
    };
    change(0);
    world.Advance(KitPosesTarnwick::Length(0) * 1.5);
    // After one and a half lengths a looping clock has a fraction near 0.5. Taking off the floor
    // gives that fraction whether the time runs on to 1.5 or wraps, and the wide limits leave room
    // for whole steps.
    float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(t - std::floor(t), 0.3f);
    EXPECT_LT(t - std::floor(t), 0.7f);
    change(5);
    // Twice the clip's length, so a clock that looped or ran on would not read exactly 1.
    world.Advance(KitPosesTarnwick::Length(5) * 2);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Die");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

}  // namespace
