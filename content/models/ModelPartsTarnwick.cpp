/*
 * Works on the piece lists of a built model: one method switches weapon pieces by index, the other
 * flattens the lists into one.
 */
#include "content/models/ModelPartsTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void ModelPartsTarnwick::ShowWeapon(int index) {
    // Each slot is visited, so an index such as -1 matches none and hides them all.
    for (std::size_t i = 0; i < weaponPieces.size(); ++i)
        for (engine::Renderer* r : weaponPieces[i]) r->gameObject()->SetActive(static_cast<int>(i) == index);
}

std::vector<const engine::Renderer*> ModelPartsTarnwick::ListedRenderers() const {
    std::vector<const engine::Renderer*> out(mainRenderers.begin(), mainRenderers.end());
    for (const auto* lists : {&skinPieces, &hatPieces})
        for (const auto& [id, pieces] : *lists) out.insert(out.end(), pieces.begin(), pieces.end());
    for (const auto& pieces : weaponPieces) out.insert(out.end(), pieces.begin(), pieces.end());
    return out;
}
