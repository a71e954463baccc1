/*
 * Assembles the player's object: collision shapes and navigation agent on the root, a small tree
 * of pivot nodes below it, then the mover, rotator and player components wired to those nodes.
 * Build creates the nodes before the components because the components keep pointers to them.
 * Model and weapon records are loaded from the catalog as the template is built.
 */
#include "content/models/PlayerTemplateTarnwick.h"

#include "characters/PlayerMoverTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"

using engine::GameObject;

namespace {
// Shared by the main collider and the character controller, so both have the same outline. The
// centre is half the height up, 0.9 m, which puts the feet at the origin.
void Capsule(engine::CapsuleCollider& c) {
    c.SetRadius(PlayerTemplateTarnwick::kRadius);
    c.SetHeight(PlayerTemplateTarnwick::kHeight);
    c.SetCenter({0.0f, PlayerTemplateTarnwick::kHeight / 2.0f, 0.0f});
}

// Takes list order as priority and skips empty entries and melee weapons. Returns null when the
// list fails to load or holds no ranged weapon.
std::shared_ptr<WeaponDataTarnwick> FirstRangedWeapon() {
    auto list = engine::Resources::Load<ListWeaponDataTarnwick>(CatalogManifestTarnwick::Weapons);
    if (list)
        for (const auto& w : list->listWeapon)
            if (w && !w->IsMeele) return w;
    return nullptr;
}
}  // namespace

void PlayerTemplateTarnwick::Build(GameObject& root) {
    using L = LayerConstantsTarnwick;
    root.SetLayer(L::HIDER_LAYER);
    root.SetTag(TagNamesTarnwick::Attackable);

    // The main shape first: the core takes the first collider as its own.
    Capsule(*root.AddComponent<engine::CapsuleCollider>());
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(kRadius);
    agent->SetHeight(kHeight);
    // The rotator turns the body; the agent only carries the player.
    agent->updateRotation = false;
    auto* controller = root.AddComponent<engine::CharacterController>();
    Capsule(*controller);
    // Starts off, since the agent carries the player on the ground and the controller is needed
    // only for a jump.
    controller->SetEnabled(false);

    // Turning and tilting are split over two nodes: the arms hang under the head and follow both,
    // while the full body and the win viewpoint hang under the body and only turn.
    GameObject* body = ModelKitTarnwick::Node(&root, "HorizontalRotator", {0, 0, 0});
    GameObject* head = ModelKitTarnwick::Node(body, "VerticalRotator", {0, kEyeHeight, 0});
    // The arms hang 2 m below their holder: the holder sits 2 m above the pivot.
    GameObject* arms = ModelKitTarnwick::Node(head, "ArmParent", {0, 2.0f, 0});
    GameObject* fullBody = ModelKitTarnwick::Node(body, "FullBodyParent", {0, 0, 0});
    // Three metres ahead at eye height, turned half round to face the player.
    GameObject* win = ModelKitTarnwick::Node(body, "WinCFT", {0, kEyeHeight, 3.0f}, {0, 180, 0});

    auto* mover = root.AddComponent<PlayerMoverTarnwick>();
    mover->mainBody = &body->transform();
    mover->characterController = controller;
    mover->jumpForce = kJumpForce;
    mover->gravityScale = kGravityScale;

    auto* rotator = root.AddComponent<PlayerRotatorTarnwick>();
    rotator->horizontalRotator = &body->transform();
    rotator->verticalRotator = &head->transform();

    auto* player = root.AddComponent<PlayerTarnwick>();
    player->winCFT = &win->transform();
    player->armParent = arms;
    player->fullBodyParent = fullBody;
    player->hunterModelData = engine::Resources::Load<CharacterDataTarnwick>(CatalogManifestTarnwick::HiderPlayer);
    player->rangedWeaponData = FirstRangedWeapon();
    // The ground check covers just these two layers; HIDER_LAYER, which the root is on, is not
    // among them.
    player->groundCheckMask = L::MaskOf({L::DEFAULT, L::OBSTACLE_LAYER});
    player->groundCheckDistance = kGroundCheckDistance;
    player->useKeyboard = false;  // the desktop keys publish on the joystick's event
}

void PlayerTemplateTarnwick::Register() { engine::PrefabRegistry::Register("Player", [](GameObject& r) { Build(r); }); }
