/*
 * Builds four small pets from primitive shapes hung on named joint nodes, and registers a prefab
 * builder for each. Build adds the parts record to the root, then a per-pet function makes the
 * Body node, hangs Head, Tail and legs or wings from it, and notes the trunk and skull renderers
 * in the record. The meshes are merged after that, and the animator and pet components come last.
 * Node names matter as much as shapes: the animation relies on them, and the pet functions look
 * the head up by name.
 */
#include "content/models/PetModelsTarnwick.h"

#include "content/models/CharacterComponentsKitTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "content/models/KitAnimationSetsTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using Shape = ModelKitTarnwick::Shape;
using K = ModelKitTarnwick;

namespace {
// Near-black; besides the eyes it is the nose colour of the puppy, fox and dragon, while the bunny
// has a pink nose.
const glm::vec4 kEye{0.05f, 0.05f, 0.06f, 1};

// Colours are reused beyond their names: belly also paints snouts, the fox's tail tip and the
// dragon's horns; ear also paints the puppy's and fox's legs and the dragon's wings.
struct Look {
    glm::vec4 fur, belly, ear, nose;
};

void FourLegs(GameObject* body, float height, glm::vec4 colour) {
    // The front legs are named as arms so the animator swings them opposite the back ones.
    const char* names[] = {"ArmL", "ArmR", "LegL", "LegR"};
    // Parallel to names: the first two entries are the front pair, since +z is where the snout
    // points.
    const float z[] = {0.14f, 0.14f, -0.14f, -0.14f};
    for (int i = 0; i < 4; ++i) {
        // Even indices go left, odd right: i = 2 gives LegL at x = -0.09, z = -0.14.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.09f;
        GameObject* leg = K::Node(body, names[i], {x, 0, z[i]});
        // The capsule's centre sits half the height below the node, so turning the node swings the
        // leg from its top; a height of 0.22 puts the centre at -0.11.
        K::Part(leg, "Leg", Shape::Capsule, {0, -height / 2, 0}, {0.07f, height / 2, 0.07f}, colour);
    }
}

// Face features scale with size, so one layout serves heads of 0.24 and 0.26. Only the skull joins
// mainRenderers; snout, nose and eyes do not.
void Head(GameObject* body, glm::vec3 at, float size, const Look& look, ModelPartsTarnwick* parts) {
    GameObject* head = K::Node(body, "Head", at);
    parts->mainRenderers.push_back(K::Part(head, "Skull", Shape::Sphere, {0, 0, 0}, glm::vec3(size), look.fur));
    K::Part(head, "Snout", Shape::Sphere, {0, -size * 0.15f, size * 0.45f}, {size * 0.5f, size * 0.4f, size * 0.45f}, look.belly);
    K::Part(head, "Nose", Shape::Sphere, {0, -size * 0.05f, size * 0.68f}, glm::vec3(size * 0.15f), look.nose);
    for (int side : {-1, 1})
        K::Part(head, side < 0 ? "EyeL" : "EyeR", Shape::Sphere, {side * size * 0.22f, size * 0.12f, size * 0.42f},
                glm::vec3(size * 0.14f), kEye);
    // A viewpoint one metre in front of the head, turned half round to look back at the face. Its
    // offset is in fixed units, not scaled by size.
    GameObject* face = K::Node(head, "FaceCFT", {0, 0.05f, 1.0f}, {8, 180, 0});
    parts->faceCFT = &face->transform();
}

void Puppy(GameObject& root, ModelPartsTarnwick* parts) {
    Look l{{0.62f, 0.42f, 0.25f, 1}, {0.9f, 0.8f, 0.65f, 1}, {0.4f, 0.25f, 0.14f, 1}, kEye};
    GameObject* body = K::Node(&root, "Body", {0, 0.3f, 0});
    // Turned 90 degrees about x, so the capsule's long axis runs from tail to head and its y scale
    // sets the body's length.
    parts->mainRenderers.push_back(K::Part(body, "Trunk", Shape::Capsule, {0, 0, 0}, {0.26f, 0.2f, 0.26f}, l.fur, {90, 0, 0}));
    Head(body, {0, 0.16f, 0.26f}, 0.26f, l, parts);
    // Head returns nothing, so its node is fetched by name to take the ears. The result is used at
    // once, so Head must have run first.
    GameObject* head = body->transform().Find("Head")->gameObject();
    for (int side : {-1, 1})  // floppy ears
        K::Part(head, "Ear", Shape::Capsule, {side * 0.14f, -0.02f, 0}, {0.06f, 0.09f, 0.12f}, l.ear, {0, 0, side * 15.0f});
    GameObject* tail = K::Node(body, "Tail", {0, 0.08f, -0.22f});
    K::Part(tail, "TailTip", Shape::Capsule, {0, 0.06f, -0.04f}, {0.05f, 0.08f, 0.05f}, l.fur, {-40, 0, 0});
    FourLegs(body, 0.22f, l.ear);
}

void Bunny(GameObject& root, ModelPartsTarnwick* parts) {
    Look l{{0.96f, 0.96f, 0.96f, 1}, {1.0f, 0.95f, 0.95f, 1}, {1.0f, 0.7f, 0.75f, 1}, {1.0f, 0.5f, 0.6f, 1}};
    GameObject* body = K::Node(&root, "Body", {0, 0.22f, 0});
    parts->mainRenderers.push_back(K::Part(body, "Trunk", Shape::Sphere, {0, 0, 0}, {0.34f, 0.3f, 0.4f}, l.fur));
    Head(body, {0, 0.2f, 0.18f}, 0.24f, l, parts);
    GameObject* head = body->transform().Find("Head")->gameObject();
    for (int side : {-1, 1}) {  // tall ears, pink inside
        K::Part(head, "Ear", Shape::Capsule, {side * 0.06f, 0.22f, -0.02f}, {0.07f, 0.14f, 0.04f}, l.fur, {0, 0, side * -8.0f});
        // Slimmer and shorter than the ear but set 0.02 further forward with the same tilt, so the
        // pink shows on the front only.
        K::Part(head, "EarInside", Shape::Capsule, {side * 0.06f, 0.22f, 0.0f}, {0.04f, 0.11f, 0.03f}, l.ear, {0, 0, side * -8.0f});
    }
    GameObject* tail = K::Node(body, "Tail", {0, 0.04f, -0.2f});
    K::Part(tail, "Puff", Shape::Sphere, {0, 0, 0}, glm::vec3(0.12f), l.fur);
    FourLegs(body, 0.14f, l.fur);
}

void Fox(GameObject& root, ModelPartsTarnwick* parts) {
    Look l{{0.95f, 0.45f, 0.12f, 1}, {0.98f, 0.95f, 0.9f, 1}, {0.2f, 0.12f, 0.08f, 1}, kEye};
    GameObject* body = K::Node(&root, "Body", {0, 0.3f, 0});
    parts->mainRenderers.push_back(K::Part(body, "Trunk", Shape::Capsule, {0, 0, 0}, {0.22f, 0.22f, 0.22f}, l.fur, {90, 0, 0}));
    Head(body, {0, 0.15f, 0.28f}, 0.24f, l, parts);
    GameObject* head = body->transform().Find("Head")->gameObject();
    for (int side : {-1, 1})  // pointed ears
        K::Part(head, "Ear", Shape::Cone, {side * 0.08f, 0.1f, -0.02f}, {0.1f, 0.14f, 0.06f}, l.fur, {0, 0, side * -15.0f});
    GameObject* tail = K::Node(body, "Tail", {0, 0.05f, -0.22f});
    K::Part(tail, "Brush", Shape::Capsule, {0, 0.05f, -0.15f}, {0.12f, 0.16f, 0.12f}, l.fur, {-60, 0, 0});
    // Lies 0.12 above and 0.17 behind the brush's centre, following its -60 degree tilt, so the
    // pale ball caps the far end.
    K::Part(tail, "BrushTip", Shape::Sphere, {0, 0.17f, -0.32f}, glm::vec3(0.12f), l.belly);
    FourLegs(body, 0.22f, l.ear);
}

// Has no legs: wings take their place, matching the flyer animation set that Build picks for this
// pet.
void Dragon(GameObject& root, ModelPartsTarnwick* parts) {
    Look l{{0.35f, 0.7f, 0.35f, 1}, {0.95f, 0.85f, 0.4f, 1}, {0.55f, 0.25f, 0.75f, 1}, kEye};
    GameObject* body = K::Node(&root, "Body", {0, 0.7f, 0});  // flies at about knee height
    parts->mainRenderers.push_back(K::Part(body, "Trunk", Shape::Sphere, {0, 0, 0}, {0.3f, 0.32f, 0.4f}, l.fur));
    K::Part(body, "Belly", Shape::Sphere, {0, -0.03f, 0.06f}, {0.24f, 0.26f, 0.3f}, l.belly);
    Head(body, {0, 0.2f, 0.2f}, 0.24f, l, parts);
    GameObject* head = body->transform().Find("Head")->gameObject();
    for (int side : {-1, 1})
        K::Part(head, "Horn", Shape::Cone, {side * 0.07f, 0.12f, -0.05f}, {0.05f, 0.12f, 0.05f}, l.belly, {-20, 0, 0});
    for (int side : {-1, 1}) {
        GameObject* wing = K::Node(body, side < 0 ? "WingL" : "WingR", {side * 0.12f, 0.08f, -0.02f});
        // The centre is offset by half the 0.4 width, so the inner edge meets the wing's node and
        // the wing flaps from its root.
        K::Part(wing, "Membrane", Shape::Box, {side * 0.2f, 0.05f, 0}, {0.4f, 0.02f, 0.22f}, l.ear, {0, 0, side * 15.0f});
    }
    GameObject* tail = K::Node(body, "Tail", {0, -0.05f, -0.18f});
    K::Part(tail, "TailBase", Shape::Cone, {0, 0, -0.05f}, {0.12f, 0.3f, 0.12f}, l.fur, {-100, 0, 0});
}
}  // namespace

// The record is added before the switch because the pet functions write to it through the pointer.
void PetModelsTarnwick::Build(GameObject& root, Pet pet) {
    auto* parts = root.AddComponent<ModelPartsTarnwick>();
    switch (pet) {
        case Pet::Puppy: Puppy(root, parts); break;
        case Pet::Bunny: Bunny(root, parts); break;
        case Pet::Fox: Fox(root, parts); break;
        case Pet::Dragon: Dragon(root, parts); break;
    }
    // Must follow the switch: before it there are no shapes to merge and no renderers noted in the
    // record.
    ModelKitTarnwick::MergeModel(root, parts->ListedRenderers());
    root.AddComponent<engine::Animator>()->SetController(KitAnimationSetsTarnwick::DefaultSetOf(
        pet == Pet::Dragon ? KitPosesTarnwick::Kind::Flyer : KitPosesTarnwick::Kind::Quadruped, false));
    CharacterComponentsKitTarnwick::AddToPet(root);
}

// Only stores builders; no pet is built until the registry runs one on a root object.
void PetModelsTarnwick::Register() {
    engine::PrefabRegistry::Register("PetPuppy", [](GameObject& r) { Build(r, Pet::Puppy); });
    engine::PrefabRegistry::Register("PetBunny", [](GameObject& r) { Build(r, Pet::Bunny); });
    engine::PrefabRegistry::Register("PetFox", [](GameObject& r) { Build(r, Pet::Fox); });
    engine::PrefabRegistry::Register("PetDragon", [](GameObject& r) { Build(r, Pet::Dragon); });
}
