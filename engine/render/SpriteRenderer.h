#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

// A textured rectangle in the object's XY plane, `size` metres, centred on the
// object; with `billboard` it turns to face the camera. Unlit, alpha-blended.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Texture2D> sprite() const;  // may be null: a plain rectangle
    void SetSprite(std::shared_ptr<Texture2D> texture);
    glm::vec4 color() const;
    void SetColor(const glm::vec4& c);
    glm::vec2 size{1.0f, 1.0f};
    bool billboard = false;

    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;
    bool GetBoundingSphere(glm::vec3& centre, float& radius) const override;
};

}  // namespace engine
