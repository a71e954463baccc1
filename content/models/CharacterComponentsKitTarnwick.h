#pragma once

namespace engine {
class GameObject;
}

class ModelPartsTarnwick;

// Puts the game's character components on the kit's templates: a body or
// arms get their model, renderer manager, animation driver and event
// dispatcher and their attack components; pets their pet model; bullets and
// arrows their flight. The driver, the dispatcher and the pet model work
// the animator that the kit put on the model.
class CharacterComponentsKitTarnwick {
public:
    // Cone attacker of every model: half-width in degrees and rays.
    static constexpr float kMeleeCatchAngle = 40.0f;
    static constexpr int kMeleeRays = 8;
    // Arrows weigh 1 kg, so the launch speed in m/s is range × kShootForce:
    // the bow's 16 m give 40 m/s, a drop under 0.8 m over its whole reach.
    static constexpr float kArrowMass = 1.0f;
    static constexpr float kShootForce = 2.5f;
    // Weapon piece index of the bow (see ItemModelsTarnwick).
    static constexpr int kBowItem = 2;

    // armed: a human that carries weapons (guns and the bow besides the melee component).
    static void AddToBody(engine::GameObject& root, const ModelPartsTarnwick& parts, bool isArms, bool armed);
    static void AddToPet(engine::GameObject& root);
    static void AddToBullet(engine::GameObject& root);
    static void AddToArrow(engine::GameObject& root);
};
