#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture that images draw. rect and border are in texture
// pixels (x, y from the bottom left); border is left, bottom, right, top and
// marks the nine-slice frame that sliced images keep unstretched.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec4 border = glm::vec4(0), std::string name = {});
    // The whole texture.
    explicit Sprite(std::shared_ptr<Texture2D> texture, glm::vec4 border = glm::vec4(0), std::string name = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const glm::vec4& rect() const { return rect_; }
    const glm::vec4& border() const { return border_; }
    const std::string& name() const { return name_; }
    // Its rectangle as uv: u0, v0, u1, v1.
    glm::vec4 uv() const;

private:
    std::shared_ptr<Texture2D> texture_;
    glm::vec4 rect_;
    glm::vec4 border_;
    std::string name_;
};

}  // namespace engine
