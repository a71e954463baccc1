/*
 * Adds gameplay components to models whose visible parts already exist, and links them to each
 * other. AddToBody passes the pieces collected in ModelPartsTarnwick to the renderer manager and
 * hangs the attackers on child nodes, while the other methods equip pets, bullets and arrows.
 * Animators and trails are looked up on the root, so they must be added before these methods run.
 * Armed bodies also take the bullet and arrow templates from the prefab registry.
 */
#include "content/models/CharacterComponentsKitTarnwick.h"

#include "characters/AnimationEventTriggerTarnwick.h"
#include "characters/ArrowTarnwick.h"
#include "characters/BulletTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/ConeAttackerTarnwick.h"
#include "characters/GunAttackerTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/PetModelTarnwick.h"
#include "characters/RangedAttackerTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"

using engine::GameObject;
using FerroExtension::Common::RecylableObject;

namespace {
// Gives null when the template is not registered or has no recyclable component. The attackers
// take the result as it is, so Bullet and Arrow must be registered before an armed body is built.
RecylableObject* TemplateOf(const char* name) {
    GameObject* t = engine::PrefabRegistry::GetTemplate(name);
    return t ? t->GetComponent<RecylableObject>() : nullptr;
}

}  // namespace

void CharacterComponentsKitTarnwick::AddToBody(GameObject& root, const ModelPartsTarnwick& parts, bool isArms, bool armed) {
    // Arms get the plain character model and whole bodies the full-body one; the rest of the
    // method handles both through the base type.
    CharacterModelTarnwick* model =
        isArms ? root.AddComponent<CharacterModelTarnwick>() : root.AddComponent<CharacterFullBodyModelTarnwick>();
    root.AddComponent<AnimationEventTriggerTarnwick>();
    model->animator = root.AddComponent<CharacterAnimationControllerTarnwick>();
    model->fpsCFT = parts.fpsCFT;
    model->faceCFT = parts.faceCFT;

    auto* renderer = root.AddComponent<ModelRendererTarnwick>();
    // Skin and hat pieces are stored under their ids so that a set can be picked by id; weapon
    // pieces are handed over as one list.
    for (const auto& [id, pieces] : parts.skinPieces) renderer->extraSkinObject.data.push_back({id, pieces});
    for (const auto& [id, pieces] : parts.hatPieces) renderer->hatObject.data.push_back({id, pieces});
    renderer->extraRenderers = parts.weaponPieces;
    renderer->textureRenderers = parts.mainRenderers;
    model->mainRenderer = renderer;

    // Attack components look along the model's forward from about the chest
    // (the arms: from the eye); the muzzle and launch point stand where the
    // weapon records put them.
    const glm::vec3 eye = isArms ? glm::vec3(0.0f) : glm::vec3(0, 1.2f, 0);
    auto* melee = ModelKitTarnwick::Node(&root, "MeleeAttacker", eye)->AddComponent<ConeAttackerTarnwick>();
    melee->catchAngle = kMeleeCatchAngle;
    melee->numOfRay = kMeleeRays;
    model->meele = melee;
    // Melee is the starting attacker of every model, armed or not, which is why the gun and bow
    // nodes below start inactive.
    model->curAttacker = melee;
    model->isMelee = true;
    // Unarmed models stop here: their range and rangedForItem are left as the model component made
    // them.
    if (!armed) return;
    // For arms this is just ahead of and below or above the eye by centimetres: 0.05 up and 0.45
    // forward. For a body it is to one side at chest height, 0.6 forward.
    const glm::vec3 muzzle = isArms ? glm::vec3(0, 0.05f, 0.45f) : glm::vec3(0.25f, 1.2f, 0.6f);

    // Gun and bow have nodes of their own so that one can be switched on without the other or the
    // melee attacker. The muzzle hangs from the root, not from this node, so it stays active when
    // the gun is off.
    GameObject* gunNode = ModelKitTarnwick::Node(&root, "GunAttacker", eye);
    auto* gun = gunNode->AddComponent<GunAttackerTarnwick>();
    gun->bullet = TemplateOf("Bullet");
    gun->shootPosition = &ModelKitTarnwick::Node(&root, "Muzzle", muzzle)->transform();
    gunNode->SetActive(false);
    model->range = gun;

    GameObject* bowNode = ModelKitTarnwick::Node(&root, "BowAttacker", eye);
    auto* bow = bowNode->AddComponent<RangedAttackerTarnwick>();
    bow->arrow = TemplateOf("Arrow");
    bow->shootForce = kShootForce;
    bow->shootPosition = &ModelKitTarnwick::Node(&root, "ArrowLaunch", muzzle)->transform();
    bowNode->SetActive(false);
    // The key must match the bow's weapon piece index, as the model finds the attacker for an item
    // by it.
    model->rangedForItem[kBowItem] = bow;
}

void CharacterComponentsKitTarnwick::AddToPet(GameObject& root) {
    // Takes the animator already on the root; if there is none, the pet model's animator is null.
    root.AddComponent<PetModelTarnwick>()->animator = root.GetComponent<engine::Animator>();
}

void CharacterComponentsKitTarnwick::AddToBullet(GameObject& root) {
    auto* bullet = root.AddComponent<BulletTarnwick>();
    bullet->isAutoRecyle = true;
    bullet->timeAutoRecyle = BulletTarnwick::kAutoRecyleSeconds;
    bullet->trailRenderer = root.GetComponent<engine::TrailRenderer>();
    auto* shape = root.AddComponent<engine::SphereCollider>();
    shape->SetRadius(0.08f);
    // As a trigger the bullet reports what it touches without being pushed or stopped by it.
    shape->SetTrigger(true);
}

void CharacterComponentsKitTarnwick::AddToArrow(GameObject& root) {
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(kArrowMass);
    auto* shape = root.AddComponent<engine::BoxCollider>();
    shape->SetSize({0.08f, 0.08f, 0.7f});
    // Moves the box back along the shaft: 0.7 long and centred at -0.15, it reaches from -0.5
    // behind the origin to 0.2 ahead.
    shape->SetCenter({0, 0, -0.15f});
    auto* arrow = root.AddComponent<ArrowTarnwick>();
    arrow->isAutoRecyle = true;
    arrow->timeAutoRecyle = ArrowTarnwick::kAutoRecyleSeconds;
    // The arrow works on its own body and box, so both are created first and passed on here.
    // Unlike the bullet's sphere, the box is not made a trigger.
    arrow->rb = rb;
    arrow->bx = shape;
    arrow->trailRenderer = root.GetComponent<engine::TrailRenderer>();
}
