#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      texture_(std::make_shared<Texture2D>(width_, height_, "RenderTexture")) {
    texture_->owner_.target = this;
}

// The texture may outlive this (a material or an image still holds it): from
// now on it is a plain texture with the last read-back pixels.
RenderTexture::~RenderTexture() { texture_->owner_.target = nullptr; }

RenderTexture* RenderTexture::FromTexture(const Texture2D* texture) { return texture ? texture->renderTexture() : nullptr; }

}  // namespace engine
