#pragma once
#include <memory>

namespace engine {

class Texture2D;

// An off-screen colour target of a camera (the mini-map). Its texture() can be
// set on materials and UI images like any texture: a GPU backend draws from
// the image its camera drew on the GPU, and copies the pixels back into the
// texture's CPU memory only when `readback` is set (for tests and screenshots).
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    bool readback = false;

    // The render texture whose texture() this is, or null.
    static RenderTexture* FromTexture(const Texture2D* texture);

private:
    int width_, height_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
