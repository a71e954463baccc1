#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

// The piece lists and anchors of a built model, for the presentation code
// that swaps skins, hats and weapons. Every pointer is a part of this model
// and lives as long as it; anchors are null where the model has none.
class ModelPartsTarnwick : public engine::Component {
public:
    // The body's renderers: they carry the skin texture ("_BaseMap").
    std::vector<engine::Renderer*> mainRenderers;
    // Pieces shown only with a particular shop item, by the item's ID (hidden when built).
    std::map<std::string, std::vector<engine::Renderer*>> skinPieces;
    std::map<std::string, std::vector<engine::Renderer*>> hatPieces;
    // Weapon pieces by index (the weapon records' TurnOnItemId); hidden when built.
    std::vector<std::vector<engine::Renderer*>> weaponPieces;
    engine::Transform* fpsCFT = nullptr;     // first-person camera point (arms models)
    engine::Transform* faceCFT = nullptr;    // a point in front of the face, looking at it
    engine::Transform* hatAnchor = nullptr;  // top of the head
    engine::Transform* weaponSocket = nullptr;  // in the right hand

    // Shows the pieces of one index and hides every other weapon piece; an
    // index out of range shows none.
    void ShowWeapon(int index);
    // Every renderer listed above (they must stay separate objects).
    std::vector<const engine::Renderer*> ListedRenderers() const;
};
