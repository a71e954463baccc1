/*
 * Draws shapes from a signed distance and icons from font coverage into white textures whose alpha
 * carries the form. Both paths look in one shared map first and store only finished sprites, so
 * equal requests return the same object, which the map keeps alive.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

using Key = std::tuple<int, int, int, int, int>;
std::map<Key, std::shared_ptr<Sprite>>& Cache() {
    static std::map<Key, std::shared_ptr<Sprite>> c;
    return c;
}

// Signed distance from a rounded rectangle's edge (negative inside), pixels.
float RoundedDistance(float x, float y, float w, float h, float r) {
    // Measures from the box left after shrinking by the radius: beyond both its sides the distance
    // is to a corner's centre, elsewhere to the nearest straight edge. At the centre of a 10 x 10
    // shape with radius 2, both terms are -3, giving -3 - 2 = -5.
    const float qx = std::abs(x - w / 2) - (w / 2 - r);
    const float qy = std::abs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Sprite> Shape(int w, int h, int radius, int thickness, const char* name) {
    // The leading 0 keeps shapes apart from icons, which use 1. The name is not in the key, so a
    // circle and a rounded rectangle with equal numbers share one sprite.
    const Key key{0, w, h, radius, thickness};
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto tex = std::make_shared<Texture2D>(w, h, name);
    const float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), r);
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);  // one pixel of antialiasing
            // Cuts out the inside: at thickness 2, alpha is full at d = -1, half at -2 and gone by
            // -2.5.
            if (thickness > 0) a = std::min(a, std::clamp(d + static_cast<float>(thickness) + 0.5f, 0.0f, 1.0f));
            tex->SetPixel(x, y, {1, 1, 1, a});
        }
    // The border must cover both the rounded corner and the stroke, or slicing would stretch part
    // of them.
    const float b = std::max(r, static_cast<float>(thickness));
    auto s = std::make_shared<Sprite>(tex, glm::vec4(b, b, b, b), name);
    Cache()[key] = s;
    return s;
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int w, int h, int radius) {
    return Shape(w, h, radius, 0, "RoundedRect");
}
std::shared_ptr<Sprite> SpriteFactory::Frame(int w, int h, int radius, int thickness) {
    // A thickness of 0 means filled to Shape, so a frame gets at least 1.
    return Shape(w, h, radius, std::max(1, thickness), "Frame");
}
std::shared_ptr<Sprite> SpriteFactory::Circle(int d) {
    auto s = Shape(d, d, d / 2, 0, "Circle");
    return s;
}

char32_t SpriteFactory::IconCodepoint(Icon icon) {
    switch (icon) {
        case Icon::Coin: return 0xF155;  // dollar sign; the font has no coin
        case Icon::Key: return 0xF084;
        case Icon::Star: return 0xF005;
        case Icon::Lock: return 0xF023;
        case Icon::Cog: return 0xF013;
        case Icon::Cart: return 0xF07A;
        case Icon::Play: return 0xF04B;
        case Icon::Pause: return 0xF04C;
    }
    return 0;
}

std::shared_ptr<Sprite> SpriteFactory::IconSprite(Icon icon, int size) {
    const Key key{1, static_cast<int>(icon), size, 0, 0};
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    const Font* font = FontLibrary::Default().face(FontLibrary::Icons);
    if (!font || !FontLibrary::Default().ok()) return nullptr;
    const int glyph = font->GlyphIndex(IconCodepoint(icon));
    // Glyph 0 is the font's missing glyph. Failures are not cached, so a later call tries again.
    if (glyph == 0) return nullptr;
    Font::Bitmap bmp = font->Rasterize(glyph, font->ScaleForPixels(static_cast<float>(size) * 0.85f));
    auto tex = std::make_shared<Texture2D>(size, size, "Icon");
    // Centres the bitmap in the square.
    const int ox = (size - bmp.width) / 2, oy = (size - bmp.height) / 2;
    // Row 0 of the bitmap is its top while the texture's y runs upward, so rows are written in
    // reverse.
    for (int r = 0; r < bmp.height; ++r)
        for (int c = 0; c < bmp.width; ++c)
            tex->SetPixel(ox + c, oy + (bmp.height - 1 - r), {1, 1, 1, bmp.coverage[r * bmp.width + c] / 255.0f});
    auto s = std::make_shared<Sprite>(tex, glm::vec4(0), "Icon");
    Cache()[key] = s;
    return s;
}

}  // namespace engine
