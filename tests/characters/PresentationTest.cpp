/*
 * Checks what a character looks like and how its model reports animation events: hats, skins,
 * weapon pieces, scan layers, transparency, the attacker chosen for a weapon and reuse from the
 * pool. Most tests instantiate a full-body prefab, call the body or its mainRenderer, and then
 * read the state of the renderers. Several run their cases on one model without a reset, so each
 * case also has to clear what the one before it left. The attack cycle test alone plays real clips
 * and lets their markers drive two fighters.
 */
#include <gtest/gtest.h>

#include <set>

#include "characters/PetModelTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/characters/CharacterWorld.h"

using namespace characters_test;

namespace {

class PresentationTest : public CharacterWorld {
public:
    CharacterFullBodyModelTarnwick* Body(const char* name = "HiderFullBody") {
        engine::GameObject* g = engine::Instantiate(*engine::PrefabRegistry::Get(name));
        return g->GetComponent<CharacterFullBodyModelTarnwick>();
    }
    // Asks for the state in the hierarchy, so a piece under a switched-off parent counts as hidden
    // too.
    static bool Shown(const engine::Renderer* r) { return r->gameObject()->activeInHierarchy(); }
    // Gives the renderers of the first entry with this id, or an empty list if there is none. A
    // loop over an empty list checks nothing, which is why tests assert first that a list is not
    // empty.
    static std::vector<engine::Renderer*> Pieces(const ModelRendererTarnwick::ModelExtraObject& o, const std::string& id) {
        for (const auto& e : o.data)
            if (e.Id == id) return e.ExtraSkinRenderer;
        return {};
    }
    static std::shared_ptr<HatDataTarnwick> Hat(const std::string& id) {
        auto h = std::make_shared<HatDataTarnwick>();
        h->ID = id;
        return h;
    }
    static std::shared_ptr<SkinDataTarnwick> Skin(const std::string& id, const std::string& texture) {
        auto s = std::make_shared<SkinDataTarnwick>();
        s->ID = id;
        s->Texture = texture;
        return s;
    }
};

}  // namespace

TEST_F(PresentationTest, TheDispatcherRunsWhatIsRegisteredUnderAName) {
    engine::GameObject* g = world.NewObject("Model");
    auto* t = g->AddComponent<AnimationEventTriggerTarnwick>();
    int attacks = 0, ends = 0;
    // The token names this one handler. Of the two under "Attack" only this one goes later, so the
    // count runs 2 after the first call, 3 after the second, and stays at 3 once everything is
    // cleared.
    const auto token = t->RegisterEvent("Attack", [&] { ++attacks; });
    t->RegisterEvent("Attack", [&] { ++attacks; });
    t->RegisterEvent("EndAttack", [&] { ++ends; });
    t->PatchEvent("Attack");
    EXPECT_EQ(attacks, 2);
    t->UnregisterEvent("Attack", token);
    // A name without handlers is accepted and changes nothing, even with a token that was given
    // out for another name.
    t->UnregisterEvent("Nothing", token);
    t->PatchEvent("Attack");
    EXPECT_EQ(attacks, 3);
    t->PatchEvent("Footstep");  // no handlers: nothing happens
    t->ClearEvents();
    t->PatchEvent("Attack");
    t->PatchEvent("EndAttack");
    EXPECT_EQ(attacks, 3);
    EXPECT_EQ(ends, 0);
}

TEST_F(PresentationTest, TheDriverWritesStateTriggerAndOneOfThreeAttacks) {
    CharacterFullBodyModelTarnwick* body = Body();
    CharacterAnimationControllerTarnwick* driver = body->animator;
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->stateKeyHash, engine::Animator::StringToHash("StateType"));
    EXPECT_EQ(driver->attackTypeKeyHash, engine::Animator::StringToHash("AttackType"));
    EXPECT_EQ(driver->onChangeStateKeyHas, engine::Animator::StringToHash("OnChangeState"));
    std::set<int> drawn;
    // With three equally likely attacks, the chance of missing one in 200 draws is about 2 in
    // 10^35, so the check that all three turn up does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        driver->Attack();
        ASSERT_GE(driver->attackType(), 0);
        ASSERT_LT(driver->attackType(), 3);
        drawn.insert(driver->attackType());
    }
    EXPECT_EQ(drawn.size(), 3u) << "every attack animation gets played";
    EXPECT_EQ(driver->currentState, CharacterAnimState::Attack);
    // Each call counts as a change even though the state is already Attack; otherwise a repeated
    // attack would not set off its animation again.
    EXPECT_EQ(driver->stateChanges(), 200);
}

TEST_F(PresentationTest, TheKitsClipsDriveTheAttackCycle) {
    // The body plays the kit's own animation set: its strike raises "Attack"
    // and then "EndAttack" as the clip passes their markers.
    TestCharacter* seeker = Fighter("Seeker", {0, 0, 0}, Team::Seeker, false, 10, true);
    TestCharacter* hider = Fighter("Hider", {0, 0, 1.5f}, Team::Hider, true, 10);
    CharacterFullBodyModelTarnwick* body = seeker->currentFullBodyModel;
    ASSERT_NE(body->animator->animator, nullptr);
    // The dispatcher has to listen to the very animator that plays the clips. With another one the
    // markers would pass unheard, and neither the blow nor the end of the attack would come.
    ASSERT_EQ(body->GetComponent<AnimationEventTriggerTarnwick>()->listened(), body->animator->animator);
    body->SetWeapon(*Weapon(true, 0, 4, 2.5f, 1.0f, {0}), true, false, nullptr);
    seeker->GetWeapon(body);
    // The layers are set before the attacker goes active, so its first search for a target already
    // looks for hiders.
    seeker->attacker->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
    seeker->attacker->Active(true);
    body->animator->SetAttackSpeed(1.5f);

    world.Step(2);
    ASSERT_EQ(seeker->attacksStarted, 1);
    EXPECT_TRUE(seeker->isAttacking);
    EXPECT_FLOAT_EQ(hider->curHP, 10) << "no damage before the strike's marker";
    // The attack speed applies only while an attack runs. The loop below relies on this and takes
    // a return to 1 as the sign that the attack has ended.
    EXPECT_FLOAT_EQ(body->animator->animator->speed, 1.5f);
    // A value of -1 means not seen yet. The end is looked for only once the blow has landed, and
    // the loop gives up after 180 frames so that a missing marker fails the test instead of
    // hanging it.
    long struckAt = -1, endedAt = -1;
    for (long frame = 0; frame < 180 && endedAt < 0; ++frame) {
        world.Step(1);
        if (struckAt < 0 && hider->curHP < 10) struckAt = frame;
        if (struckAt >= 0 && body->animator->speed() == 1.0f) endedAt = frame;
    }
    ASSERT_GE(struckAt, 0) << "the clip's \"Attack\" dealt the blow";
    EXPECT_GT(struckAt, 2);
    // Exactly one blow of 4, scaled by the full-body factor. A marker handled twice would take off
    // double.
    EXPECT_FLOAT_EQ(hider->curHP, 10 - 4 * CharacterAttackerTarnwick::kFullBodyDamageFactor) << "once";
    ASSERT_GE(endedAt, 0) << "the clip's \"EndAttack\" ended it";
    EXPECT_GT(endedAt, struckAt);
    EXPECT_FALSE(seeker->isAttacking);
    EXPECT_FLOAT_EQ(body->animator->animator->speed, 1.0f);
}

TEST_F(PresentationTest, SetHatShowsOnlyTheMatchingHatAndNoneHidesIt) {
    CharacterFullBodyModelTarnwick* body = Body();
    ModelRendererTarnwick* r = body->mainRenderer;
    ASSERT_NE(r, nullptr);
    const auto h01 = Pieces(r->hatObject, "h01"), h02 = Pieces(r->hatObject, "h02");
    ASSERT_FALSE(h01.empty());
    for (const auto& e : r->hatObject.data)
        for (auto* p : e.ExtraSkinRenderer) EXPECT_FALSE(Shown(p)) << "hats are hidden at creation";
    // The hat is a temporary that lives until the end of this statement, so the pointer is good
    // only during the call. The renderers it switches on belong to the model and stay.
    body->SetHat(Hat("h01").get());
    EXPECT_TRUE(world.log().Contains("SetHatFullBody"));
    for (auto* p : h01) EXPECT_TRUE(Shown(p));
    body->SetHat(Hat("h02").get());
    for (auto* p : h01) EXPECT_FALSE(Shown(p));
    for (auto* p : h02) EXPECT_TRUE(Shown(p));
    // An id without pieces still takes off the hat that was on, and the list of worn hat renderers
    // ends up empty.
    body->SetHat(Hat("no such hat").get());
    for (auto* p : h02) EXPECT_FALSE(Shown(p));
    EXPECT_TRUE(r->hatRenderers.empty());
    // Puts a hat on again first, so that the null that follows has something to remove.
    body->SetHat(Hat("h01").get());
    body->SetHat(nullptr);
    for (auto* p : h01) EXPECT_FALSE(Shown(p));
    EXPECT_TRUE(r->hatRenderers.empty());
}

TEST_F(PresentationTest, ASkinTexturesTheBodyAndShowsItsOwnPiecesOnly) {
    CharacterFullBodyModelTarnwick* body = Body();
    ModelRendererTarnwick* r = body->mainRenderer;
    const auto cape = Pieces(r->extraSkinObject, "s06");
    ASSERT_FALSE(cape.empty());
    ASSERT_FALSE(r->textureRenderers.empty());
    r->SetRendererMainTexture(*Skin("s06", "tex_s06"));
    for (auto* p : cape) EXPECT_TRUE(Shown(p));
    for (auto* m : r->textureRenderers) EXPECT_EQ(m->material()->mainTexture(), PictureLibraryTarnwick::Texture("tex_s06"));
    // The skin's id and its texture are used independently: s99 matches no extra piece, so the
    // cape goes, but its texture is still applied to the body.
    r->SetRendererMainTexture(*Skin("s99", "tex_s02"));
    for (auto* p : cape) EXPECT_FALSE(Shown(p)) << "no piece matches: none is shown";
    EXPECT_TRUE(r->extraSkinRenderers.empty());
    for (auto* m : r->textureRenderers)
        EXPECT_EQ(m->material()->mainTexture(), PictureLibraryTarnwick::Texture("tex_s02")) << "the texture goes on anyway";
}

TEST_F(PresentationTest, WeaponPiecesByIndexSkippingMissingOnes) {
    CharacterFullBodyModelTarnwick* body = Body();
    ModelRendererTarnwick* r = body->mainRenderer;
    ASSERT_EQ(r->extraRenderers.size(), 7u);
    struct Case {
        const char* name;
        std::vector<int> on;
    };
    // The cases build on each other: {0, 5} must also hide piece 1 from the case before. With
    // seven pieces the valid indices are 0 to 6, so -1 and 7 lie just outside, and a list of such
    // indices leaves all the pieces hidden.
    const Case cases[] = {{"one", {1}}, {"two", {0, 5}}, {"out of range", {-1, 7, 40}}, {"none", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->SetWeapon(c.on);
        for (int i = 0; i < 7; ++i) {
            const bool wanted = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
            for (auto* p : r->extraRenderers[i]) EXPECT_EQ(Shown(p), wanted) << i;
        }
    }
}

TEST_F(PresentationTest, ScanPutsTheModelOnTheAllyOrEnemyLayerAndOffReturnsToZero) {
    CharacterFullBodyModelTarnwick* body = Body();
    ModelRendererTarnwick* r = body->mainRenderer;
    // A skin with an extra piece and a hat go on first. Without them those two renderer lists
    // could be empty, and the loops over them would check nothing.
    r->SetRendererMainTexture(*Skin("s06", "tex_s06"));
    body->SetHat(Hat("h03").get());
    struct Case {
        bool visible, ally;
        int layer;
    };
    // The side matters only while the scan is on: an ally gets layer 15 and an enemy 10. Once it
    // is off, both go back to 0, whatever the second argument says.
    const Case cases[] = {{true, true, 15}, {true, false, 10}, {false, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << " ally " << c.ally);
        r->TurnOnOffScan(c.visible, c.ally);
        for (auto* m : r->mainRenderers) EXPECT_EQ(m->layer(), c.layer);
        for (auto* p : r->extraSkinRenderers) EXPECT_EQ(p->layer(), c.layer);
        for (auto& piece : r->extraRenderers)
            for (auto* p : piece) EXPECT_EQ(p->layer(), c.layer);
        for (auto* h : r->hatRenderers) EXPECT_EQ(h->layer(), 0) << "hats stay where they are";
    }
}

TEST_F(PresentationTest, SeeThroughAndBackToOpaque) {
    CharacterFullBodyModelTarnwick* body = Body();
    ModelRendererTarnwick* r = body->mainRenderer;
    engine::Material* gun = r->extraRenderers[1].front()->material();
    // Copied before the switch, because see-through mode overwrites the colour of every material
    // with white at 0.3 alpha. The model has to remember the old colour to give it back.
    const glm::vec4 gunColour = gun->color();
    r->SetVisible(false);
    // Gathers every material of the extra pieces, not just the first of each renderer, since one
    // left opaque would show as a solid patch.
    std::vector<engine::Material*> all;
    for (auto* m : r->mainRenderers) all.push_back(m->material());
    for (auto& piece : r->extraRenderers)
        for (auto* p : piece)
            for (auto* m : p->materials()) all.push_back(m);
    for (engine::Material* m : all) {
        EXPECT_EQ(m->GetFloat("_Surface"), 1);
        EXPECT_EQ(m->color(), glm::vec4(1, 1, 1, 0.3f));
        EXPECT_EQ(m->GetFloat("_SrcBlend"), 1);
        EXPECT_EQ(m->GetFloat("_DstBlend"), 10);
        EXPECT_EQ(m->GetFloat("_ZWrite"), 0);
        EXPECT_FALSE(m->IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_FALSE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_TRUE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_EQ(m->rawRenderQueue(), 3000);
    }
    // The same material pointers are read again, so the way back has to change these materials in
    // place.
    r->SetVisible(true);
    for (engine::Material* m : all) {
        EXPECT_EQ(m->GetFloat("_Surface"), 0);
        EXPECT_EQ(m->GetFloat("_SrcBlend"), 1);
        EXPECT_EQ(m->GetFloat("_DstBlend"), 0);
        EXPECT_EQ(m->GetFloat("_ZWrite"), 1);
        EXPECT_FALSE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_EQ(m->rawRenderQueue(), -1);
        EXPECT_FALSE(m->isTransparentQueue());
    }
    EXPECT_EQ(gun->color(), gunColour) << "a coloured part gets its colour back";
}

TEST_F(PresentationTest, TheModelSwitchesOnTheAttackerThatFitsTheWeapon) {
    CharacterFullBodyModelTarnwick* body = Body();
    struct Case {
        const char* name;
        bool melee;
        std::vector<int> item;
        const char* attacker;  // object name of the component switched on
    };
    // The item index picks among the ranged attackers: 1 and 5 share the gun and 2 is the bow. As
    // the bow comes between pistol and rifle, the gun also has to come back on after being
    // switched off.
    const Case cases[] = {
        {"pan", true, {0}, "MeleeAttacker"},
        {"pistol", false, {1}, "GunAttacker"},
        {"bow", false, {2}, "BowAttacker"},
        {"rifle", false, {5}, "GunAttacker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Weapon(c.melee, c.melee ? 0 : 5, 2, 10, 0.5f, c.item);
        body->SetWeapon(*w, true, false, nullptr);
        ASSERT_NE(body->curAttacker, nullptr);
        EXPECT_EQ(body->curAttacker->gameObject()->name(), c.attacker);
        EXPECT_EQ(body->isMelee, c.melee);
        EXPECT_EQ(body->GetComponentInChildren<CharacterAttackerTarnwick>(), body->curAttacker)
            << "the only attack component switched on";
        // The body keeps the requested animation set's name even though no such set is known, and
        // writes that name to the log.
        EXPECT_EQ(body->animator->animatorController(), "FullBodyTest");
        EXPECT_TRUE(world.log().Contains("FullBodyTest")) << "an unknown set is refused aloud";
    }
    body->SetSeeker(5, 2);
    EXPECT_EQ(body->curAttacker, body->meele);
    EXPECT_FLOAT_EQ(body->meele->damage, 5);
    // The cast is unchecked, so it holds only as long as the template's melee attacker really is a
    // ConeAttackerTarnwick.
    EXPECT_FLOAT_EQ(static_cast<ConeAttackerTarnwick*>(body->meele)->timeDelayAttack, 1);
}

TEST_F(PresentationTest, APooledModelComesBackAtItsHoldersOrigin) {
    engine::GameObject* holder = world.NewObject("Holder");
    // Away from the world's origin, so that a model placed at the world's zero instead of the
    // holder's would not pass.
    holder->transform().SetPosition({3, 0, 3});
    auto* templ = engine::PrefabRegistry::GetTemplate("SeekerSlimeFullBody")->GetComponent<CharacterModelTarnwick>();
    auto* model = pool->SpawnObject<CharacterModelTarnwick>(templ, &holder->transform());
    ASSERT_NE(model, nullptr);
    // Disturbs the pose before the model goes back. Getting the same object again proves that it
    // was reused, so the zero pose below comes from the pool's reset and not from a new instance.
    model->transform().SetLocalPosition({1, 2, 3});
    model->transform().SetLocalEulerAngles({0, 90, 0});
    model->Recyle();
    auto* again = pool->SpawnObject<CharacterModelTarnwick>(templ, &holder->transform());
    EXPECT_EQ(again, model);
    EXPECT_EQ(again->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(again->transform().localEulerAngles()), 0.0f, 1e-3f);
    EXPECT_EQ(again->range, nullptr) << "seekers carry no ranged weapon";
}
