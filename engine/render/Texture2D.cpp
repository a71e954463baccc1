/*
 * Keeps an image as one byte array, four bytes per pixel, row after row. Resize, SetPixel and Fill
 * each take a new version number after changing it, which is how a cache learns that its upload is
 * out of date.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Clamps first, so values outside 0..1 saturate instead of wrapping; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::uint64_t Texture2D::NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the atomic add alone makes numbers unique across threads, and no
    // other data is published through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Texture2D::Texture2D(int width, int height, std::string name) : name_(std::move(name)) { Resize(width, height); }

void Texture2D::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    version_ = NextVersion();
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    version_ = NextVersion();
}

void Texture2D::Fill(const glm::vec4& c) {
    const std::uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < rgba_.size(); i += 4) std::copy(b, b + 4, &rgba_[i]);
    version_ = NextVersion();
}

}  // namespace engine
