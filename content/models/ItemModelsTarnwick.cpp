/*
 * Builds weapons, pick-ups, projectiles, a crate, a prize chest and a door from primitive shapes
 * and registers their templates. BuildWeapon turns an index into one weapon under a given node and
 * returns its renderers, so the same models serve a character's hand and the weapon pick-ups. A
 * pick-up takes two steps: PickupBase lays out the ring, animator, sparks and an empty body node
 * for the item, and Collectable then adds the trigger and the game component.
 */
#include "content/models/ItemModelsTarnwick.h"

#include <string>

#include "content/models/CharacterComponentsKitTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/KitAnimationSetsTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "game/CoinTarnwick.h"
#include "game/CollectableBoosterTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/KeyTarnwick.h"

using engine::GameObject;
using Shape = ModelKitTarnwick::Shape;
using K = ModelKitTarnwick;

namespace {
const glm::vec4 kGold{1.0f, 0.78f, 0.15f, 1};
const glm::vec4 kWood{0.55f, 0.35f, 0.18f, 1};
const glm::vec4 kDarkWood{0.38f, 0.23f, 0.11f, 1};
const glm::vec4 kMetal{0.35f, 0.37f, 0.42f, 1};
const glm::vec4 kBlack{0.08f, 0.08f, 0.09f, 1};

// Same order as the cases in BuildWeapon, since Register uses one index for both: 5 gives the name
// WeaponPickupRifle and the model of case 5. The list needs at least kWeaponCount entries.
const char* kWeaponNames[] = {"Pan", "Pistol", "Bow", "Blaster", "Trainer", "Rifle", "Sword"};

std::vector<engine::Renderer*> Pan(GameObject* p) {
    return {K::Part(p, "Handle", Shape::Cylinder, {0, 0, 0.15f}, {0.04f, 0.15f, 0.04f}, kDarkWood, {90, 0, 0}),
            K::Part(p, "PanBase", Shape::Cylinder, {0, 0, 0.48f}, {0.38f, 0.03f, 0.38f}, kBlack, {90, 0, 0}),
            K::Part(p, "PanRim", Shape::Cylinder, {0, 0, 0.48f}, {0.42f, 0.015f, 0.42f}, kMetal, {90, 0, 0})};
}
// The length stretches frame and barrel along z and bulk thickens them, while the grip keeps its
// size. The frame runs from 0 to 0.7 of the length and the barrel from 0.55 to 0.95, so they
// overlap; at length 0.3 the muzzle is at 0.285.
std::vector<engine::Renderer*> Gun(GameObject* p, glm::vec4 body, glm::vec4 trim, float length, float bulk) {
    return {K::Part(p, "Grip", Shape::Box, {0, -0.08f, -0.02f}, {0.06f, 0.16f, 0.08f}, trim, {-15, 0, 0}),
            K::Part(p, "Frame", Shape::Box, {0, 0.02f, length * 0.35f}, {0.07f * bulk, 0.09f * bulk, length * 0.7f}, body),
            K::Part(p, "Barrel", Shape::Cylinder, {0, 0.04f, length * 0.75f}, {0.04f * bulk, length * 0.2f, 0.04f * bulk}, trim,
                    {90, 0, 0})};
}
std::vector<engine::Renderer*> Bow(GameObject* p) {
    std::vector<engine::Renderer*> out;
    // The squared term bends the bow: z is 0.1 in the middle, 0.07 at i = 1 and -1, and -0.02 at
    // the ends, while the tilt grows by 18 degrees a step.
    for (int i = -2; i <= 2; ++i)  // the bent limbs
        out.push_back(K::Part(p, "Limb", Shape::Box, {0, i * 0.14f, 0.1f - 0.03f * std::abs(i) * std::abs(i)},
                              {0.04f, 0.16f, 0.05f}, kWood, {static_cast<float>(i) * 18.0f, 0, 0}));
    out.push_back(K::Part(p, "String", Shape::Box, {0, 0, -0.06f}, {0.01f, 0.7f, 0.01f}, {0.95f, 0.95f, 0.9f, 1}));
    return out;
}
std::vector<engine::Renderer*> Sword(GameObject* p) {
    auto* blade = K::Part(p, "Blade", Shape::Box, {0, 0, 0.5f}, {0.04f, 0.1f, 0.8f}, {0.6f, 0.9f, 1.0f, 1});
    return {K::Part(p, "Hilt", Shape::Cylinder, {0, 0, 0}, {0.045f, 0.08f, 0.045f}, kDarkWood, {90, 0, 0}),
            K::Part(p, "Guard", Shape::Box, {0, 0, 0.09f}, {0.06f, 0.26f, 0.05f}, {0.3f, 0.5f, 0.8f, 1}), blade,
            K::Part(p, "Tip", Shape::Cone, {0, 0, 0.9f}, {0.04f, 0.12f, 0.1f}, {0.6f, 0.9f, 1.0f, 1}, {90, 0, 0})};
}

// A pick-up: a spinning, bobbing item above a glowing ring, plus a spark burst for collecting.
GameObject* PickupBase(GameObject& root, glm::vec4 ring) {
    K::Part(&root, "Ring", Shape::Cylinder, {0, 0.02f, 0}, {0.9f, 0.01f, 0.9f}, ring)->SetSharedMaterial(K::GlowMaterial(ring));
    // The item goes on a node of its own, so it can move while ring and sparks, which hang on the
    // root, stay in place.
    GameObject* body = K::Node(&root, "Body", {0, 0.6f, 0});
    root.AddComponent<engine::Animator>()->SetController(
        KitAnimationSetsTarnwick::DefaultSetOf(KitPosesTarnwick::Kind::Spin, false));
    auto* sparks = K::Node(&root, "Sparks", {0, 0.6f, 0})->AddComponent<engine::ParticleSystem>();
    sparks->startColor = ring;
    sparks->spread = 180;
    return body;
}

// The pick-up's game side: the kind's component and the trigger the player walks into,
// around the item and down to the floor (layer 0, which no attack ray looks at).
template <class T>
T* Collectable(GameObject& root) {
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(ItemModelsTarnwick::kPickupReach);
    trigger->SetCenter({0, 0.6f, 0});
    trigger->SetTrigger(true);
    return root.AddComponent<T>();
}

// Both kinds point along +z. The arrow's shaft is centred at -0.2 with a half length of 0.3, so it
// runs from -0.5 to 0.1, where the head begins; the fletching is near the back end.
void Projectile(GameObject& root, bool arrow) {
    if (arrow) {
        K::Part(&root, "Shaft", Shape::Cylinder, {0, 0, -0.2f}, {0.03f, 0.3f, 0.03f}, kWood, {90, 0, 0});
        K::Part(&root, "Head", Shape::Cone, {0, 0, 0.1f}, {0.07f, 0.12f, 0.07f}, kMetal, {90, 0, 0});
        K::Part(&root, "Fletching", Shape::Box, {0, 0, -0.45f}, {0.01f, 0.1f, 0.12f}, {0.9f, 0.2f, 0.2f, 1});
    } else {
        auto* b = K::Part(&root, "Slug", Shape::Capsule, {0, 0, 0}, {0.08f, 0.07f, 0.08f}, {1.0f, 0.9f, 0.3f, 1}, {90, 0, 0});
        b->SetSharedMaterial(K::GlowMaterial({1.0f, 0.9f, 0.4f, 1}));
    }
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->startWidth = arrow ? 0.05f : 0.08f;
    trail->time = arrow ? 0.3f : 0.15f;
    // The bullet keeps the trail's own default colours; the arrow's white trail fades to nothing
    // through the alpha.
    if (arrow) {
        trail->startColor = {1, 1, 1, 0.6f};
        trail->endColor = {1, 1, 1, 0};
    }
}
}  // namespace

// An index outside 0 to 6 creates nothing and gives an empty list. Cases 1, 3, 4 and 5 are one gun
// shape with different colours and measures.
std::vector<engine::Renderer*> ItemModelsTarnwick::BuildWeapon(int index, GameObject* p) {
    switch (index) {
        case 0: return Pan(p);
        case 1: return Gun(p, {0.25f, 0.25f, 0.28f, 1}, kBlack, 0.3f, 1.0f);
        case 2: return Bow(p);
        case 3: return Gun(p, {0.2f, 0.4f, 0.9f, 1}, {1.0f, 0.55f, 0.1f, 1}, 0.45f, 1.8f);
        case 4: return Gun(p, {0.3f, 0.8f, 0.3f, 1}, {1.0f, 0.9f, 0.2f, 1}, 0.35f, 1.3f);
        case 5: return Gun(p, {0.22f, 0.2f, 0.18f, 1}, kDarkWood, 0.8f, 1.1f);
        case 6: return Sword(p);
        default: return {};
    }
}

void ItemModelsTarnwick::BuildDoor(GameObject& root, float width, float height, float thickness) {
    // The hinge is at the left edge and the leaf is moved back by the same half width, so the
    // closed door is centred on the root yet swings about its edge. At width 1.2 that is -0.6 +
    // 0.6 = 0.
    GameObject* hinge = K::Node(&root, "Hinge", {-width / 2, 0, 0});
    K::Part(hinge, "Leaf", Shape::Box, {width / 2, 0, 0}, {width, height, thickness}, kWood);
    // Slightly thicker than the leaf, so they stand out on both faces: for a leaf of 0.12 they are
    // 0.138 thick, 0.009 more on each side.
    for (int i = 0; i < 2; ++i)  // panels on the leaf
        K::Part(hinge, "Panel", Shape::Box, {width / 2, (i - 0.5f) * height * 0.45f, 0}, {width * 0.7f, height * 0.35f, thickness * 1.15f},
                kDarkWood);
    for (int side : {-1, 1})
        K::Part(hinge, "Knob", Shape::Sphere, {width * 0.85f, 0, side * (thickness / 2 + 0.04f)}, {0.08f, 0.08f, 0.08f}, kGold);
    // Merges below the hinge, not the root, so that turning the hinge still moves the door.
    K::MergeStatic(*hinge, false);
}

void ItemModelsTarnwick::BuildBox(GameObject& root, float s) {
    K::Part(&root, "Crate", Shape::Box, {0, 0, 0}, {s, s, s}, {0.78f, 0.56f, 0.30f, 1});
    // Dark boards along the edges make it read as a wooden crate.
    for (int a = -1; a <= 1; a += 2)
        for (int b = -1; b <= 1; b += 2) {
            // Four passes of three boards cover the crate's twelve edges. Each board reaches past
            // the faces, at s = 1 to 0.47 + 0.05 = 0.52 against 0.5, so it does not share a plane
            // with the crate's sides and flicker.
            K::Part(&root, "Edge", Shape::Box, {a * s * 0.47f, 0, b * s * 0.47f}, {s * 0.1f, s * 1.02f, s * 0.1f}, kDarkWood);
            K::Part(&root, "Edge", Shape::Box, {0, a * s * 0.47f, b * s * 0.47f}, {s * 1.02f, s * 0.1f, s * 0.1f}, kDarkWood);
            K::Part(&root, "Edge", Shape::Box, {a * s * 0.47f, b * s * 0.47f, 0}, {s * 0.1f, s * 0.1f, s * 1.02f}, kDarkWood);
        }
    for (int side : {-1, 1})
        K::Part(&root, "Brace", Shape::Box, {0, 0, side * s * 0.5f}, {s * 0.12f, s * 1.2f, s * 0.04f}, kDarkWood, {0, 0, 45});
    K::MergeStatic(root, false);
    // Added after the merge, which is for the fixed shapes. The end colour has alpha 0, so the
    // splinters fade out.
    auto* chips = K::Node(&root, "Splinters", {0, 0, 0})->AddComponent<engine::ParticleSystem>();
    chips->startColor = {0.7f, 0.5f, 0.25f, 1};
    chips->endColor = {0.5f, 0.35f, 0.15f, 0};
    chips->spread = 180;
    chips->startSize = 0.2f;
    chips->burstCount = 30;
}

void ItemModelsTarnwick::BuildPrizeBox(GameObject& root) {
    const glm::vec4 red{0.78f, 0.16f, 0.18f, 1}, darkRed{0.52f, 0.08f, 0.10f, 1};
    GameObject* b = K::Node(&root, "Body", {0, 0, 0});
    K::Part(b, "Chest", Shape::Box, {0, 0.22f, 0}, {0.8f, 0.44f, 0.55f}, red);
    // The rounded lid: half a cylinder lying along X above the chest.
    K::Part(b, "Lid", Shape::Cylinder, {0, 0.44f, 0}, {0.55f, 0.4f, 0.55f}, darkRed, {0, 0, 90});
    // The bands are a little larger than what they wrap, 0.57 against 0.55 deep, so the gold shows
    // on the outside.
    for (float x : {-0.28f, 0.28f}) {
        K::Part(b, "Band", Shape::Box, {x, 0.22f, 0}, {0.07f, 0.46f, 0.57f}, kGold);
        K::Part(b, "LidBand", Shape::Cylinder, {x, 0.44f, 0}, {0.57f, 0.036f, 0.57f}, kGold, {0, 0, 90});
    }
    K::Part(b, "Lock", Shape::Box, {0, 0.38f, 0.29f}, {0.14f, 0.18f, 0.05f}, kGold);
    K::Part(b, "Keyhole", Shape::Box, {0, 0.37f, 0.315f}, {0.03f, 0.07f, 0.01f}, kBlack);
    K::MergeStatic(*b, false);
}

void ItemModelsTarnwick::Register() {
    using engine::PrefabRegistry;
    PrefabRegistry::Register("Bullet", [](GameObject& r) {
        Projectile(r, false);
        CharacterComponentsKitTarnwick::AddToBullet(r);
    });
    PrefabRegistry::Register("Arrow", [](GameObject& r) {
        Projectile(r, true);
        CharacterComponentsKitTarnwick::AddToArrow(r);
    });
    PrefabRegistry::Register("CoinPickup", [](GameObject& r) {
        GameObject* b = PickupBase(r, kGold);
        K::Part(b, "Coin", Shape::Cylinder, {0, 0, 0}, {0.5f, 0.05f, 0.5f}, kGold, {90, 0, 0});
        // Deeper than the coin is thick, 0.12 against 2 * 0.05 = 0.1, so the mark shows on both
        // faces.
        K::Part(b, "Mark", Shape::Box, {0, 0, 0}, {0.1f, 0.28f, 0.12f}, {0.85f, 0.6f, 0.05f, 1});
        Collectable<CoinTarnwick>(r);
    });
    PrefabRegistry::Register("KeyPickup", [](GameObject& r) {
        GameObject* b = PickupBase(r, {1.0f, 0.9f, 0.4f, 1});
        K::Part(b, "Bow", Shape::Cylinder, {0, 0.2f, 0}, {0.28f, 0.04f, 0.28f}, kGold, {90, 0, 0});
        K::Part(b, "Shaft", Shape::Box, {0, -0.1f, 0}, {0.07f, 0.45f, 0.07f}, kGold);
        K::Part(b, "Bit", Shape::Box, {0.08f, -0.26f, 0}, {0.12f, 0.06f, 0.07f}, kGold);
        K::Part(b, "Bit", Shape::Box, {0.07f, -0.15f, 0}, {0.1f, 0.05f, 0.07f}, kGold);
        Collectable<KeyTarnwick>(r);
    });
    PrefabRegistry::Register("BoosterPickupSpeed", [](GameObject& r) {
        GameObject* b = PickupBase(r, {1.0f, 0.85f, 0.1f, 1});
        // A lightning bolt.
        K::Part(b, "BoltTop", Shape::Box, {0.05f, 0.15f, 0}, {0.12f, 0.35f, 0.08f}, {1.0f, 0.9f, 0.1f, 1}, {0, 0, -25});
        K::Part(b, "BoltMid", Shape::Box, {0, 0, 0}, {0.28f, 0.08f, 0.08f}, {1.0f, 0.9f, 0.1f, 1});
        K::Part(b, "BoltLow", Shape::Box, {-0.05f, -0.15f, 0}, {0.12f, 0.35f, 0.08f}, {1.0f, 0.9f, 0.1f, 1}, {0, 0, -25});
        Collectable<CollectableBoosterTarnwick>(r)->SetBooster(BoosterType::Speed);
    });
    PrefabRegistry::Register("BoosterPickupInvisible", [](GameObject& r) {
        GameObject* b = PickupBase(r, {0.7f, 0.4f, 1.0f, 1});
        // A potion bottle.
        K::Part(b, "Flask", Shape::Sphere, {0, -0.05f, 0}, {0.35f, 0.35f, 0.35f}, {0.65f, 0.35f, 0.95f, 1});
        K::Part(b, "Neck", Shape::Cylinder, {0, 0.17f, 0}, {0.12f, 0.07f, 0.12f}, {0.8f, 0.7f, 0.95f, 1});
        K::Part(b, "Cork", Shape::Cylinder, {0, 0.27f, 0}, {0.1f, 0.04f, 0.1f}, kWood);
        Collectable<CollectableBoosterTarnwick>(r)->SetBooster(BoosterType::Invisible);
    });
    for (int i = 0; i < kWeaponCount; ++i)
        PrefabRegistry::Register(std::string("WeaponPickup") + kWeaponNames[i], [i](GameObject& r) {
            GameObject* b = PickupBase(r, IsMelee(i) ? glm::vec4(1.0f, 0.4f, 0.3f, 1) : glm::vec4(0.3f, 0.8f, 1.0f, 1));
            // Shown lying sideways, so the whole weapon reads from above and from the side.
            GameObject* w = K::Node(b, "Weapon", {0, 0, -0.3f});
            // The returned list is for callers that show and hide weapons, so it is dropped here.
            // Weapon models start near the grip and extend along +z; the node's offset of -0.3
            // moves them back over the ring.
            BuildWeapon(i, w);
            K::MergeStatic(*w, false);
            Collectable<CollectableWeaponTarnwick>(r);
        });
    // Origins differ: a crate has its root at its centre, so it must be placed half its size above
    // the floor, and the door 1.1 up for its height of 2.2, while the prize box is built upwards
    // from its root.
    PrefabRegistry::Register("BreakableBox", [](GameObject& r) { BuildBox(r, 1.0f); });
    PrefabRegistry::Register("PrizeBox", [](GameObject& r) { BuildPrizeBox(r); });
    PrefabRegistry::Register("Door", [](GameObject& r) { BuildDoor(r, 1.2f, 2.2f, 0.12f); });
}
