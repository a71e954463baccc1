/*
 * Builds the human hider and the four seeker creatures from primitive shapes in code, as full
 * bodies and as first-person arms, and registers a template for each. A build first adds a
 * ModelPartsTarnwick to the root; the helpers then make the node tree and record in that component
 * the renderers, anchors and hidden pieces that are needed after the build. Finish hands the
 * recorded renderers to the merge and adds the animator, so it has to run after the last part is
 * made. Full bodies then get a ragdoll, and the character components come last in both builds.
 */
#include "content/models/CharacterModelsTarnwick.h"

#include <cstdio>
#include <string>

#include "content/models/CharacterComponentsKitTarnwick.h"
#include "content/models/ItemModelsTarnwick.h"
#include "content/models/KitAnimationSetsTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "content/models/RagdollBuilderTarnwick.h"
#include "content/models/SkinTexturesTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using Shape = ModelKitTarnwick::Shape;
using Creature = CharacterModelsTarnwick::Creature;

namespace {
const glm::vec4 kSkinTone{0.96f, 0.78f, 0.62f, 1};
const glm::vec4 kPants{0.22f, 0.24f, 0.32f, 1};
const glm::vec4 kShoes{0.15f, 0.12f, 0.10f, 1};
const glm::vec4 kEye{0.05f, 0.05f, 0.07f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

struct Palette {
    glm::vec4 body, limbs, accent, eyes;
};
Palette PaletteOf(Creature c) {
    switch (c) {
        case Creature::Pumpkin: return {{0.95f, 0.50f, 0.08f, 1}, {0.20f, 0.14f, 0.10f, 1}, {0.25f, 0.55f, 0.15f, 1}, {1.0f, 0.9f, 0.2f, 1}};
        case Creature::Slime: return {{0.35f, 0.85f, 0.30f, 1}, {0.25f, 0.70f, 0.22f, 1}, {0.55f, 0.95f, 0.45f, 1}, {0.1f, 0.1f, 0.1f, 1}};
        case Creature::Stalker: return {{0.16f, 0.13f, 0.22f, 1}, {0.12f, 0.10f, 0.16f, 1}, {0.35f, 0.30f, 0.45f, 1}, {1.0f, 0.15f, 0.1f, 1}};
        case Creature::Wraith: return {{0.62f, 0.66f, 0.72f, 1}, {0.50f, 0.54f, 0.60f, 1}, {0.35f, 0.38f, 0.44f, 1}, {0.4f, 0.9f, 1.0f, 1}};
        // Human ends up here. Arms asks for a palette before it looks at the creature, but for a
        // human it takes the hand colour from kSkinTone and the sleeve from Clothing, so these
        // values do not show.
        default: return {kSkinTone, kSkinTone, kSkinTone, kEye};
    }
}

// A clothing part: white colour so that the skin texture shows as it is.
engine::MeshRenderer* Clothing(GameObject* parent, const std::string& name, Shape s, glm::vec3 at, glm::vec3 size,
                               ModelPartsTarnwick* parts) {
    auto* r = ModelKitTarnwick::Part(parent, name, s, at, size, kWhite);
    r->material()->SetMainTexture(SkinTexturesTarnwick::Get("tex_s01"));
    parts->mainRenderers.push_back(r);
    return r;
}

// Switches off the whole game object, not only its renderer, so showing the piece again means
// activating the object.
void Hide(engine::Renderer* r) { r->gameObject()->SetActive(false); }

// Nine hats on the hat anchor, by shop ID.
void Hats(GameObject* anchor, ModelPartsTarnwick* parts) {
    using K = ModelKitTarnwick;
    // Stores the pieces of one hat already hidden, so a new body starts bareheaded. Use each id
    // once: a second call would replace the list and leave the earlier pieces in the tree, hidden
    // and out of reach of the map.
    auto add = [&](const char* id, std::vector<engine::Renderer*> pieces) {
        for (auto* r : pieces) Hide(r);
        parts->hatPieces[id] = std::move(pieces);
    };
    GameObject* a = anchor;
    add("h01", {K::Part(a, "Cap", Shape::Sphere, {0, 0, 0}, {0.4f, 0.22f, 0.4f}, {0.9f, 0.2f, 0.2f, 1}),
                K::Part(a, "CapBrim", Shape::Box, {0, -0.02f, 0.2f}, {0.3f, 0.03f, 0.2f}, {0.9f, 0.2f, 0.2f, 1})});
    add("h02", {K::Part(a, "TopHat", Shape::Cylinder, {0, 0.14f, 0}, {0.26f, 0.14f, 0.26f}, {0.1f, 0.1f, 0.1f, 1}),
                K::Part(a, "TopHatBrim", Shape::Cylinder, {0, 0.0f, 0}, {0.42f, 0.015f, 0.42f}, {0.1f, 0.1f, 0.1f, 1})});
    add("h03", {K::Part(a, "PartyHat", Shape::Cone, {0, 0, 0}, {0.24f, 0.36f, 0.24f}, {0.3f, 0.6f, 1.0f, 1}),
                K::Part(a, "Pompom", Shape::Sphere, {0, 0.37f, 0}, {0.08f, 0.08f, 0.08f}, {1, 0.9f, 0.2f, 1})});
    add("h04", {K::Part(a, "Crown", Shape::Cylinder, {0, 0.07f, 0}, {0.3f, 0.07f, 0.3f}, {1.0f, 0.8f, 0.1f, 1}),
                K::Part(a, "Gem", Shape::Sphere, {0, 0.08f, 0.15f}, {0.07f, 0.07f, 0.04f}, {0.9f, 0.1f, 0.3f, 1})});
    add("h05", {K::Part(a, "Beanie", Shape::Sphere, {0, 0.02f, 0}, {0.4f, 0.28f, 0.4f}, {0.2f, 0.7f, 0.4f, 1}),
                K::Part(a, "BeanieBall", Shape::Sphere, {0, 0.16f, 0}, {0.1f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f, 1})});
    add("h06", {K::Part(a, "Cowboy", Shape::Cylinder, {0, 0.08f, 0}, {0.26f, 0.09f, 0.26f}, {0.55f, 0.35f, 0.18f, 1}),
                K::Part(a, "CowboyBrim", Shape::Cylinder, {0, 0, 0}, {0.6f, 0.015f, 0.5f}, {0.55f, 0.35f, 0.18f, 1})});
    add("h07", {K::Part(a, "Helmet", Shape::Sphere, {0, -0.02f, 0}, {0.44f, 0.34f, 0.44f}, {0.7f, 0.72f, 0.75f, 1}),
                K::Part(a, "Plume", Shape::Box, {0, 0.18f, -0.02f}, {0.04f, 0.12f, 0.3f}, {0.85f, 0.1f, 0.1f, 1})});
    add("h08", {K::Part(a, "Bunny Ears L", Shape::Capsule, {-0.09f, 0.16f, 0}, {0.07f, 0.13f, 0.04f}, kWhite, {0, 0, 12}),
                K::Part(a, "Bunny Ears R", Shape::Capsule, {0.09f, 0.16f, 0}, {0.07f, 0.13f, 0.04f}, kWhite, {0, 0, -12})});
    add("h09", {K::Part(a, "Halo", Shape::Cylinder, {0, 0.16f, 0}, {0.32f, 0.012f, 0.32f}, {1.0f, 0.95f, 0.5f, 1})});
    // Has to follow the add above: looking up an id that is not there would create an empty list
    // without an element 0. The halo is a single piece, so one material swap is enough.
    parts->hatPieces["h09"][0]->SetSharedMaterial(ModelKitTarnwick::GlowMaterial({1.0f, 0.95f, 0.5f, 1}));
}

// Builds all weapons at once under a single socket, so changing weapons is a matter of showing and
// hiding. Call it once per body, because a second run would append another set to weaponPieces and
// point weaponSocket at the new node.
void WeaponsInHand(GameObject* hand, ModelPartsTarnwick* parts) {
    // Weapons are modelled along +z and the arm hangs along -y. Turning the socket by 90 degrees
    // about x maps +z to -y, so the weapon carries on the line of the arm.
    GameObject* socket = ModelKitTarnwick::Node(hand, "WeaponSocket", {0, -0.05f, 0.02f}, {90, 0, 0});
    parts->weaponSocket = &socket->transform();
    for (int i = 0; i < ItemModelsTarnwick::kWeaponCount; ++i) {
        GameObject* holder = ModelKitTarnwick::Node(socket, "Weapon" + std::to_string(i), {0, 0, 0});
        parts->weaponPieces.push_back(ItemModelsTarnwick::BuildWeapon(i, holder));
    }
    // Weapon indexes start at 0, so -1 matches none of them. The call comes after the loop so that
    // weaponPieces is complete by then.
    parts->ShowWeapon(-1);
}

// Places a mirrored pair around at.x: with at.x 0 and spread 0.08 the eyes sit at -0.08 and 0.08.
// Depth is 0.6 of the size, which flattens them against the face.
void Eyes(GameObject* head, glm::vec3 at, float spread, float size, glm::vec4 colour, bool glow) {
    for (int side : {-1, 1}) {
        auto* e = ModelKitTarnwick::Part(head, side < 0 ? "EyeL" : "EyeR", Shape::Sphere, {at.x + side * spread, at.y, at.z},
                                         {size, size, size * 0.6f}, colour);
        if (glow) e->SetSharedMaterial(ModelKitTarnwick::GlowMaterial(colour));
    }
}

GameObject* FaceAnchor(GameObject* head, float distance, ModelPartsTarnwick* parts) {
    // In front of the face, turned round to look at it.
    GameObject* f = ModelKitTarnwick::Node(head, "FaceCFT", {0, 0.05f, distance}, {8, 180, 0});
    parts->faceCFT = &f->transform();
    return f;
}

// The Body node is the hip, 0.95 above the root: torso and head are placed upwards from it and the
// legs hang below. The shoe ends the leg at floor level, as 0.95 - 0.9 - half of its 0.1 height
// gives 0.
void Human(GameObject& root, ModelPartsTarnwick* parts) {
    using K = ModelKitTarnwick;
    GameObject* body = K::Node(&root, "Body", {0, 0.95f, 0});
    Clothing(body, "Torso", Shape::Capsule, {0, 0.32f, 0}, {0.5f, 0.3f, 0.32f}, parts);
    GameObject* head = K::Node(body, "Head", {0, 0.86f, 0});
    K::Part(head, "Face", Shape::Sphere, {0, 0.05f, 0}, {0.4f, 0.42f, 0.4f}, kSkinTone);
    K::Part(head, "Hair", Shape::Sphere, {0, 0.13f, -0.03f}, {0.42f, 0.32f, 0.42f}, {0.30f, 0.18f, 0.10f, 1});
    Eyes(head, {0, 0.07f, 0.18f}, 0.08f, 0.07f, kEye, false);
    K::Part(head, "Nose", Shape::Sphere, {0, 0.0f, 0.2f}, {0.06f, 0.06f, 0.06f}, {0.92f, 0.68f, 0.55f, 1});
    GameObject* hatAnchor = K::Node(head, "HatAnchor", {0, 0.24f, 0});
    parts->hatAnchor = &hatAnchor->transform();
    Hats(hatAnchor, parts);
    FaceAnchor(head, 1.3f, parts);
    for (int side : {-1, 1}) {
        // The node is the shoulder and the shapes hang below it, so turning the node swings the
        // whole arm from its joint. The leg node further down works in the same way at the hip.
        GameObject* arm = K::Node(body, side < 0 ? "ArmL" : "ArmR", {side * 0.33f, 0.55f, 0});
        Clothing(arm, "Sleeve", Shape::Capsule, {0, -0.27f, 0}, {0.15f, 0.27f, 0.15f}, parts);
        K::Part(arm, "Hand", Shape::Sphere, {0, -0.6f, 0}, {0.14f, 0.14f, 0.14f}, kSkinTone);
        if (side > 0) WeaponsInHand(K::Node(arm, "HandR", {0, -0.6f, 0.02f}), parts);
        GameObject* leg = K::Node(body, side < 0 ? "LegL" : "LegR", {side * 0.13f, 0.0f, 0});
        K::Part(leg, "Leg", Shape::Capsule, {0, -0.42f, 0}, {0.19f, 0.42f, 0.19f}, kPants);
        K::Part(leg, "Shoe", Shape::Box, {0, -0.9f, 0.06f}, {0.18f, 0.1f, 0.3f}, kShoes);
    }
    // Skin pieces for some outfits.
    auto piece = [&](const char* id, engine::MeshRenderer* r) {
        Hide(r);
        // Appends instead of assigning because an outfit can own several pieces: s11 comes through
        // here twice, once for each wing.
        parts->skinPieces[id].push_back(r);
    };
    // Outfits not named here get no entry in skinPieces, so a reader of the map must cope with a
    // missing id. The parent decides what a piece follows: backpack, cape and wings move with the
    // body, scarf and visor with the head.
    piece("s04", K::Part(body, "Backpack", Shape::Box, {0, 0.35f, -0.24f}, {0.36f, 0.42f, 0.18f}, {0.45f, 0.30f, 0.15f, 1}));
    piece("s06", K::Part(body, "Cape", Shape::Box, {0, 0.2f, -0.2f}, {0.5f, 0.8f, 0.03f}, {0.75f, 0.1f, 0.1f, 1}, {-8, 0, 0}));
    piece("s08", K::Part(head, "Scarf", Shape::Cylinder, {0, -0.18f, 0}, {0.34f, 0.05f, 0.34f}, {0.1f, 0.5f, 0.55f, 1}));
    piece("s11", K::Part(body, "WingL", Shape::Sphere, {-0.2f, 0.45f, -0.22f}, {0.3f, 0.4f, 0.04f}, {0.9f, 0.95f, 1.0f, 1}, {0, 30, 20}));
    piece("s11", K::Part(body, "WingR", Shape::Sphere, {0.2f, 0.45f, -0.22f}, {0.3f, 0.4f, 0.04f}, {0.9f, 0.95f, 1.0f, 1}, {0, -30, -20}));
    piece("s12", K::Part(head, "Visor", Shape::Box, {0, 0.07f, 0.19f}, {0.34f, 0.08f, 0.04f}, {0.95f, 0.4f, 0.8f, 1}));
}

// Each case builds the trunk, the head and the legs if there are any, and may change the arm and
// face numbers; the code after the switch then adds anchors and arms in the same way for all. A
// new case has to set both body and head, as the shared part hangs its nodes on them.
void Seeker(GameObject& root, Creature c, ModelPartsTarnwick* parts) {
    using K = ModelKitTarnwick;
    Palette p = PaletteOf(c);
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    // The Pumpkin keeps all four values. Slime and Wraith change only the arm numbers, and the
    // Stalker changes everything.
    float armY = 0.5f, armX = 0.4f, armLength = 0.3f, faceDistance = 1.5f;
    switch (c) {
        case Creature::Pumpkin: {
            body = K::Node(&root, "Body", {0, 0.9f, 0});
            parts->mainRenderers.push_back(K::Part(body, "Trunk", Shape::Capsule, {0, 0.25f, 0}, {0.45f, 0.28f, 0.35f}, p.limbs));
            head = K::Node(body, "Head", {0, 0.95f, 0});
            parts->mainRenderers.push_back(K::Part(head, "Pumpkin", Shape::Sphere, {0, 0, 0}, {0.8f, 0.62f, 0.75f}, p.body));
            for (int r = -1; r <= 1; ++r)  // the ribs of the pumpkin
                K::Part(head, "Rib", Shape::Sphere, {r * 0.2f, 0, 0.02f}, {0.22f, 0.64f, 0.74f}, {0.88f, 0.42f, 0.05f, 1});
            K::Part(head, "Stem", Shape::Cylinder, {0, 0.36f, 0}, {0.08f, 0.08f, 0.08f}, p.accent, {0, 0, 10});
            Eyes(head, {0, 0.08f, 0.33f}, 0.15f, 0.13f, p.eyes, true);
            K::Part(head, "Grin", Shape::Box, {0, -0.12f, 0.34f}, {0.34f, 0.07f, 0.05f}, p.eyes)->SetSharedMaterial(K::GlowMaterial(p.eyes));
            for (int side : {-1, 1}) {
                GameObject* leg = K::Node(body, side < 0 ? "LegL" : "LegR", {side * 0.14f, 0, 0});
                K::Part(leg, "Leg", Shape::Capsule, {0, -0.42f, 0}, {0.16f, 0.42f, 0.16f}, p.limbs);
                K::Part(leg, "Foot", Shape::Box, {0, -0.86f, 0.05f}, {0.2f, 0.1f, 0.28f}, p.accent);
            }
            break;
        }
        case Creature::Slime: {
            // The body node lies on the floor: the blob is 1.1 high with its centre at 0.55, so it
            // spans 0 to 1.1 and needs no legs.
            body = K::Node(&root, "Body", {0, 0.0f, 0});
            parts->mainRenderers.push_back(K::Part(body, "Blob", Shape::Sphere, {0, 0.55f, 0}, {1.2f, 1.1f, 1.2f}, p.body));
            K::Part(body, "Shine", Shape::Sphere, {-0.25f, 0.85f, 0.3f}, {0.25f, 0.18f, 0.2f}, p.accent);
            head = K::Node(body, "Head", {0, 0.75f, 0.42f});
            for (int side : {-1, 1}) {
                K::Part(head, "EyeWhite", Shape::Sphere, {side * 0.2f, 0.05f, 0.05f}, {0.26f, 0.3f, 0.2f}, kWhite);
                K::Part(head, "Pupil", Shape::Sphere, {side * 0.2f, 0.05f, 0.15f}, {0.12f, 0.15f, 0.08f}, p.eyes);
            }
            K::Part(head, "Mouth", Shape::Box, {0, -0.2f, 0.12f}, {0.3f, 0.05f, 0.05f}, {0.1f, 0.3f, 0.1f, 1});
            armY = 0.55f;
            armX = 0.55f;
            armLength = 0.2f;
            break;
        }
        case Creature::Stalker: {
            body = K::Node(&root, "Body", {0, 1.15f, 0});
            parts->mainRenderers.push_back(K::Part(body, "Torso", Shape::Capsule, {0, 0.35f, 0.05f}, {0.38f, 0.38f, 0.26f}, p.body, {12, 0, 0}));
            head = K::Node(body, "Head", {0, 1.0f, 0.15f});
            parts->mainRenderers.push_back(K::Part(head, "Skull", Shape::Sphere, {0, 0, 0}, {0.34f, 0.46f, 0.38f}, p.limbs));
            K::Part(head, "HornL", Shape::Cone, {-0.12f, 0.18f, 0}, {0.07f, 0.22f, 0.07f}, p.accent, {0, 0, 25});
            K::Part(head, "HornR", Shape::Cone, {0.12f, 0.18f, 0}, {0.07f, 0.22f, 0.07f}, p.accent, {0, 0, -25});
            Eyes(head, {0, 0.04f, 0.17f}, 0.08f, 0.08f, p.eyes, true);
            for (int side : {-1, 1}) {
                GameObject* leg = K::Node(body, side < 0 ? "LegL" : "LegR", {side * 0.13f, 0, 0});
                K::Part(leg, "Leg", Shape::Capsule, {0, -0.55f, 0}, {0.13f, 0.55f, 0.13f}, p.limbs);
                K::Part(leg, "Claw", Shape::Cone, {0, -1.12f, 0.1f}, {0.16f, 0.2f, 0.16f}, p.accent, {90, 0, 0});
            }
            armY = 0.7f;
            armX = 0.32f;
            armLength = 0.5f;  // long arms
            faceDistance = 1.6f;
            break;
        }
        case Creature::Wraith:
        default: {
            body = K::Node(&root, "Body", {0, 0.25f, 0});
            parts->mainRenderers.push_back(K::Part(body, "Robe", Shape::Cone, {0, 0.0f, 0}, {0.95f, 1.45f, 0.85f}, p.body));
            head = K::Node(body, "Head", {0, 1.35f, 0});
            parts->mainRenderers.push_back(K::Part(head, "Hood", Shape::Sphere, {0, 0, 0}, {0.5f, 0.55f, 0.5f}, p.limbs));
            // The dark face must come out of the hood to be seen: its front is at 0.13 + 0.15 =
            // 0.28 against the hood's 0.25. The eyes, centred at 0.27 and 0.042 deep, stand out a
            // little further, to 0.291.
            K::Part(head, "Void", Shape::Sphere, {0, -0.02f, 0.13f}, {0.34f, 0.38f, 0.3f}, {0.04f, 0.04f, 0.06f, 1});
            Eyes(head, {0, 0.02f, 0.27f}, 0.07f, 0.07f, p.eyes, true);
            armY = 0.95f;
            armX = 0.3f;
            armLength = 0.35f;
            break;
        }
    }
    FaceAnchor(head, faceDistance, parts);
    GameObject* hatAnchor = K::Node(head, "HatAnchor", {0, 0.35f, 0});
    parts->hatAnchor = &hatAnchor->transform();
    for (int side : {-1, 1}) {
        GameObject* arm = K::Node(body, side < 0 ? "ArmL" : "ArmR", {side * armX, armY, 0});
        // A capsule's y size is half its length, so centring it at -armLength makes it run from
        // the shoulder at 0 to -2 * armLength. With the default 0.3 it ends at -0.6, and the claw
        // starts at -0.65, turned over to point down.
        parts->mainRenderers.push_back(
            K::Part(arm, "Arm", Shape::Capsule, {0, -armLength, 0}, {0.14f, armLength, 0.14f}, p.limbs));
        K::Part(arm, "Claw", Shape::Cone, {0, -2 * armLength - 0.05f, 0}, {0.16f, 0.18f, 0.16f}, p.accent, {180, 0, 0});
    }
}

// No head, hats or outfit pieces are made here, so hatAnchor, faceCFT, hatPieces and skinPieces
// are left as the component starts them.
void Arms(GameObject& root, Creature c, ModelPartsTarnwick* parts) {
    using K = ModelKitTarnwick;
    Palette p = PaletteOf(c);
    GameObject* fps = K::Node(&root, "FpsCFT", {0, 0, 0});
    parts->fpsCFT = &fps->transform();
    // Arms are laid out from the view point at the root's origin. With the -75 degree turn, a hand
    // 0.5 down the arm comes out at y -0.3 - 0.5 * cos 75 = -0.43 and z 0.25 + 0.5 * sin 75 =
    // 0.73.
    GameObject* body = K::Node(&root, "Body", {0, -0.3f, 0.25f});
    for (int side : {-1, 1}) {
        // Arms reach forward from below the view, hands in front.
        GameObject* arm = K::Node(body, side < 0 ? "ArmL" : "ArmR", {side * 0.28f, 0, 0}, {-75, 0, 0});
        engine::MeshRenderer* sleeve = c == Creature::Human
                                           ? Clothing(arm, "Sleeve", Shape::Capsule, {0, -0.22f, 0}, {0.13f, 0.22f, 0.13f}, parts)
                                           : K::Part(arm, "Arm", Shape::Capsule, {0, -0.22f, 0}, {0.13f, 0.22f, 0.13f}, p.limbs);
        // Clothing has already listed the human sleeve; pushing it here as well would put it in
        // mainRenderers twice.
        if (c != Creature::Human) parts->mainRenderers.push_back(sleeve);
        glm::vec4 handColour = c == Creature::Human ? kSkinTone : p.accent;
        K::Part(arm, "Hand", Shape::Sphere, {0, -0.5f, 0}, {0.12f, 0.12f, 0.12f}, handColour);
        if (side > 0 && c == Creature::Human) WeaponsInHand(K::Node(arm, "HandR", {0, -0.5f, 0.02f}), parts);
        if (c != Creature::Human) K::Part(arm, "Claw", Shape::Cone, {0, -0.6f, 0}, {0.13f, 0.15f, 0.13f}, p.accent, {180, 0, 0});
    }
}

// Expects ModelPartsTarnwick on the root and all parts in place. Anything recorded in it after
// this point is missing from the list the merge works with.
void Finish(GameObject& root, KitPosesTarnwick::Kind kind, bool human) {
    ModelKitTarnwick::MergeModel(root, root.GetComponent<ModelPartsTarnwick>()->ListedRenderers());
    root.AddComponent<engine::Animator>()->SetController(KitAnimationSetsTarnwick::DefaultSetOf(kind, human));
}

// These strings become part of the template names, so a change here also changes what users of a
// template must ask for; the game icon, for one, uses SeekerPumpkinFullBody by name.
const char* NameOf(Creature c) {
    switch (c) {
        case Creature::Pumpkin: return "Pumpkin";
        case Creature::Slime: return "Slime";
        case Creature::Stalker: return "Stalker";
        case Creature::Wraith: return "Wraith";
        default: return "Human";
    }
}
}  // namespace

void CharacterModelsTarnwick::BuildFullBody(GameObject& root, Creature creature) {
    auto* parts = root.AddComponent<ModelPartsTarnwick>();
    if (creature == Creature::Human)
        Human(root, parts);
    else
        Seeker(root, creature, parts);
    using Kind = KitPosesTarnwick::Kind;
    // The creatures with legs share Biped: Human, Pumpkin and Stalker. The two legless ones have a
    // kind each.
    Finish(root, creature == Creature::Slime ? Kind::Blob : creature == Creature::Wraith ? Kind::Floater : Kind::Biped,
           creature == Creature::Human);
    RagdollBuilderTarnwick::Build(root, creature);
    CharacterComponentsKitTarnwick::AddToBody(root, *parts, false, creature == Creature::Human);
}

void CharacterModelsTarnwick::BuildArms(GameObject& root, Creature creature) {
    auto* parts = root.AddComponent<ModelPartsTarnwick>();
    Arms(root, creature, parts);
    Finish(root, KitPosesTarnwick::Kind::Arms, creature == Creature::Human);
    CharacterComponentsKitTarnwick::AddToBody(root, *parts, true, creature == Creature::Human);
}

void CharacterModelsTarnwick::Register() {
    engine::PrefabRegistry::Register("HiderFullBody", [](GameObject& r) { BuildFullBody(r, Creature::Human); });
    engine::PrefabRegistry::Register("HiderArms", [](GameObject& r) { BuildArms(r, Creature::Human); });
    for (Creature c : {Creature::Pumpkin, Creature::Slime, Creature::Stalker, Creature::Wraith}) {
        // Gives names such as SeekerSlimeFullBody and SeekerSlimeArms, eight templates in all. The
        // creature is captured by value because a builder may run after the loop variable is gone.
        std::string name = std::string("Seeker") + NameOf(c);
        engine::PrefabRegistry::Register(name + "FullBody", [c](GameObject& r) { BuildFullBody(r, c); });
        engine::PrefabRegistry::Register(name + "Arms", [c](GameObject& r) { BuildArms(r, c); });
    }
}
