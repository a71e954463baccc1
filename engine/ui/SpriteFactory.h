#pragma once
#include <memory>
#include <string>

namespace engine {

class Sprite;

// Sprites drawn on the CPU at start-up: white shapes (tinted by the image's
// colour) and icon-font glyphs. Cached by their parameters; sizes in pixels.
class SpriteFactory {
public:
    enum class Icon { Coin, Key, Star, Lock, Cog, Cart, Play, Pause };

    // A filled rounded rectangle, nine-sliced at the corner radius.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius);
    // A rounded outline of the given thickness, nine-sliced.
    static std::shared_ptr<Sprite> Frame(int width, int height, int radius, int thickness);
    static std::shared_ptr<Sprite> Circle(int diameter);
    // The icon font's glyph, white on transparent, in a square of `size` pixels;
    // null when the icon font is missing.
    static std::shared_ptr<Sprite> IconSprite(Icon icon, int size);
    // The icon font's code point for an icon.
    static char32_t IconCodepoint(Icon icon);
};

}  // namespace engine
