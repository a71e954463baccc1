#include "content/models/SkinTexturesTarnwick.h"

#include <cmath>
#include <functional>
#include <glm/vec4.hpp>
#include <map>

#include "engine/render/Texture2D.h"

namespace {
enum class Pattern { Plain, Stripes, Dots, Checks, Zigzag, TwoTone };
struct Look {
    glm::vec4 base, accent;
    Pattern pattern;
};

// Outfits that stay apart at a glance: different hues and patterns.
const Look kLooks[] = {
    {{0.20f, 0.45f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, Pattern::Plain},    // s01 blue
    {{0.90f, 0.30f, 0.25f, 1}, {0.98f, 0.90f, 0.80f, 1}, Pattern::Stripes},  // s02 red stripes
    {{0.25f, 0.70f, 0.35f, 1}, {0.95f, 0.90f, 0.30f, 1}, Pattern::Dots},     // s03 green dots
    {{0.95f, 0.70f, 0.15f, 1}, {0.30f, 0.20f, 0.10f, 1}, Pattern::Checks},   // s04 orange checks
    {{0.55f, 0.30f, 0.75f, 1}, {0.90f, 0.80f, 1.00f, 1}, Pattern::Zigzag},   // s05 purple zigzag
    {{0.15f, 0.15f, 0.18f, 1}, {0.90f, 0.20f, 0.20f, 1}, Pattern::TwoTone},  // s06 black and red
    {{0.95f, 0.55f, 0.70f, 1}, {1.00f, 1.00f, 1.00f, 1}, Pattern::Dots},     // s07 pink dots
    {{0.10f, 0.60f, 0.65f, 1}, {0.05f, 0.25f, 0.30f, 1}, Pattern::Stripes},  // s08 teal stripes
    {{0.85f, 0.85f, 0.80f, 1}, {0.20f, 0.35f, 0.70f, 1}, Pattern::Checks},   // s09 white and blue checks
    {{0.45f, 0.30f, 0.20f, 1}, {0.75f, 0.60f, 0.35f, 1}, Pattern::Zigzag},   // s10 brown
    {{0.95f, 0.85f, 0.20f, 1}, {0.15f, 0.15f, 0.15f, 1}, Pattern::Stripes},  // s11 bee
    {{0.30f, 0.85f, 0.85f, 1}, {0.95f, 0.40f, 0.80f, 1}, Pattern::TwoTone},  // s12 cyan and magenta
};

bool AccentAt(Pattern p, int x, int y) {
    const int n = SkinTexturesTarnwick::kSize;
    switch (p) {
        case Pattern::Plain: return y < n / 10;  // a belt
        case Pattern::Stripes: return (y / 8) % 2 == 0;
        case Pattern::Dots: {
            int cx = (x % 16) - 8, cy = (y % 16) - 8;
            return cx * cx + cy * cy < 16;
        }
        case Pattern::Checks: return ((x / 16) + (y / 16)) % 2 == 0;
        case Pattern::Zigzag: return std::abs(((x + y / 2) % 16) - 8) < 3 + (y % 16 < 8 ? 0 : 1);
        case Pattern::TwoTone: return y < n / 2;
    }
    return false;
}

std::shared_ptr<engine::Texture2D> Make(const std::string& name, const Look& look) {
    const int n = SkinTexturesTarnwick::kSize;
    auto t = std::make_shared<engine::Texture2D>(n, n, name);
    t->wrapMode = engine::WrapMode::Repeat;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) t->SetPixel(x, y, AccentAt(look.pattern, x, y) ? look.accent : look.base);
    return t;
}
}  // namespace

std::shared_ptr<engine::Texture2D> SkinTexturesTarnwick::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> cache;
    auto& t = cache[name];
    if (t) return t;
    int index = -1;
    if (name.size() == 7 && name.rfind("tex_s", 0) == 0) index = std::atoi(name.c_str() + 5) - 1;
    if (index < 0 || index >= static_cast<int>(std::size(kLooks))) {
        std::size_t h = std::hash<std::string>{}(name);
        Look look = kLooks[h % std::size(kLooks)];
        look.pattern = static_cast<Pattern>((h / 13) % 6);
        t = Make(name, look);
    } else {
        t = Make(name, kLooks[index]);
    }
    return t;
}
