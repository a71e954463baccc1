#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Material;
class Mesh;

// What a renderer is drawn from, for one camera.
struct RenderView {
    glm::vec3 cameraPosition{0.0f};
    glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Base of everything drawn. Registers with the render scene while enabled and
// active; its layer is its object's layer. Drawing reads the scene only.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Shared materials may be used by many renderers; material() gives this
    // renderer a copy of its own on first use (the see-through look and skin
    // textures change one model only).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
    Material* material();                // null when there is none
    std::vector<Material*> materials();  // each one this renderer's own

    int layer() const;
    int sortingOrder = 0;  // among transparent items at equal distance, higher draws later

    // The mesh to draw for this view and its object-to-world matrix; null
    // when there is nothing to draw this frame.
    virtual const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) = 0;
    // World-space centre and radius enclosing what is drawn, for culling;
    // false when unknown (never culled).
    virtual bool GetBoundingSphere(glm::vec3& centre, float& radius) const { return false; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: already this renderer's own copy
};

}  // namespace engine
