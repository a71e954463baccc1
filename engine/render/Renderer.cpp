/*
 * Lists a renderer in RenderScene between OnEnable and OnDisable, and keeps its material slots
 * shared until someone asks to edit them. SetSharedMaterials marks each slot as shared; material()
 * and materials() swap a shared slot for a copy before handing out its pointer, so edits don't
 * reach other renderers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"

namespace engine {

Renderer::~Renderer() { RenderScene::Remove(this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) { SetSharedMaterials({std::move(m)}); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    // Every slot starts as shared again, even one given this renderer's earlier copy.
    owned_.assign(materials_.size(), false);
}

Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!owned_[0]) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        owned_[0] = true;
    }
    return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Empty slots are skipped, so result positions can differ from slot numbers.
        if (!materials_[i]) continue;
        if (!owned_[i]) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            owned_[i] = true;
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

int Renderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Renderer::OnEnable() { RenderScene::Add(this); }
void Renderer::OnDisable() { RenderScene::Remove(this); }

}  // namespace engine
