#pragma once
#include <vector>

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// Weapons, projectiles, pick-ups, the breakable box and the door. Template
// names: "Bullet", "Arrow", "CoinPickup", "KeyPickup", "BoosterPickupSpeed",
// "BoosterPickupInvisible", "WeaponPickup<Name>" for Pan, Pistol, Bow,
// Blaster, Trainer, Rifle and Sword, "BreakableBox", "Door", "PrizeBox" (the
// chest the prize box screen's pictures show; nothing in a level uses it). Pick-ups carry
// their game kind (CoinTarnwick, KeyTarnwick, CollectableBoosterTarnwick with
// its type, CollectableWeaponTarnwick) and a trigger sphere on layer 0.
class ItemModelsTarnwick {
public:
    // Radius in metres of a pick-up's trigger, centred 0.6 m above its root
    // (the item's height): a character standing at the root reaches it.
    static constexpr float kPickupReach = 0.8f;
    // Weapon indices as the weapon records' TurnOnItemId use them:
    // 0 pan, 1 pistol, 2 bow, 3 blaster, 4 trainer, 5 rifle, 6 ice sword.
    static constexpr int kWeaponCount = 7;
    static bool IsMelee(int index) { return index == 0 || index == 6; }
    // The weapon held along the parent's +Z (grip at the origin); its renderers.
    static std::vector<engine::Renderer*> BuildWeapon(int index, engine::GameObject* parent);
    // A door leaf of the given width and height (metres), hinged on its left
    // edge: the "Hinge" child turns about Y to open it.
    static void BuildDoor(engine::GameObject& root, float width, float height, float thickness);
    static void BuildBox(engine::GameObject& root, float size);
    // A closed treasure chest about 0.8 m wide standing on y = 0, under a "Body" child.
    static void BuildPrizeBox(engine::GameObject& root);
    static void Register();
};
