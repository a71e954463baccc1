/*
 * Draws each sprite as one shared quad, so only the matrix and the material differ between
 * sprites. The setters go through material(), which gives this sprite its own copy first; the
 * getters read the slot without copying.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
const std::shared_ptr<Mesh>& SharedQuad() {
    static const std::shared_ptr<Mesh> quad = Mesh::Quad();
    return quad;
}
}  // namespace

// The sprite and colour accessors use slot 0 without a null check and rely on this material being
// there.
SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::UnlitTransparent("Sprite")); }

std::shared_ptr<Texture2D> SpriteRenderer::sprite() const { return sharedMaterial()->mainTexture(); }
void SpriteRenderer::SetSprite(std::shared_ptr<Texture2D> texture) { material()->SetMainTexture(std::move(texture)); }
glm::vec4 SpriteRenderer::color() const { return sharedMaterial()->color(); }
void SpriteRenderer::SetColor(const glm::vec4& c) { material()->SetColor(c); }

const Mesh* SpriteRenderer::PrepareMesh(const RenderView& view, glm::mat4& localToWorld) {
    glm::mat4 placement;
    if (billboard) {
        // The camera's rotation replaces the object's own; position and scale still come from the
        // object.
        placement = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(view.cameraRotation);
        placement = glm::scale(placement, transform().lossyScale());
    } else {
        placement = transform().localToWorldMatrix();
    }
    localToWorld = glm::scale(placement, glm::vec3(size, 1.0f));
    return SharedQuad().get();
}

bool SpriteRenderer::GetBoundingSphere(glm::vec3& centre, float& radius) const {
    centre = transform().position();
    glm::vec3 s = transform().lossyScale();
    // Half the diagonal reaches the corners: a 3 by 4 sprite at scale 1 gets radius 2.5. The
    // largest scale axis covers any orientation.
    radius = 0.5f * glm::length(size) * std::max({s.x, s.y, s.z});
    return true;
}

}  // namespace engine
