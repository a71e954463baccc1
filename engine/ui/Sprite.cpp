/*
 * Builds sprites from a texture region and converts that region to normalised texture coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec4 border, std::string name)
    : texture_(std::move(texture)), rect_(rect), border_(border), name_(std::move(name)) {}

// The texture is passed on by copy because the neighbouring arguments still read its size.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, glm::vec4 border, std::string name)
    : Sprite(texture, glm::vec4(0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0), border,
             std::move(name)) {}

glm::vec4 Sprite::uv() const {
    // A missing or empty texture divides by 1 instead of 0. In a width of 64, x 16 and width 32
    // give u 0.25 to 0.75.
    const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
    const float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

}  // namespace engine
