/*
 * Supplies textures by name from two sources: renders made by an installed hook, and small
 * pictures computed pixel by pixel from a constant table. A lookup asks the hook first, then the
 * engine's resources, and Texture() finally draws the picture itself. The hook and its cached
 * renders live in one state object among the resources, while the pictures Texture() draws stay in
 * a static map. RegisterAll() has to run before Get() can find a table picture, whereas Texture()
 * also works without it.
 */
#include "data/PictureLibraryTarnwick.h"

#include <cmath>
#include <cstdint>
#include <glm/vec4.hpp>
#include <iterator>
#include <map>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

namespace {
// The hook and its renders: the renders read the loaded catalog and the
// registered templates of one engine, so both belong to that engine (kept
// among its resources) and go with it.
struct ModelPictureState {
    PictureLibraryTarnwick::ModelPictures hook;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> rendered;  // a null entry: the render failed
};
const char* const kModelPicturesPath = "PictureLibrary/ModelPictures";
// Creates the state on first use and registers it. The registration keeps the object alive after
// the local pointer is gone, so the returned reference stays good while that entry is in place.
ModelPictureState& Models() {
    auto state = engine::Resources::Load<ModelPictureState>(kModelPicturesPath);
    if (!state) {
        state = std::make_shared<ModelPictureState>();
        engine::Resources::Register<ModelPictureState>(kModelPicturesPath, state);
    }
    return *state;
}

// The model's render, made once; null when the name is no model picture or its render failed.
std::shared_ptr<engine::Texture2D> ModelPicture(const std::string& name) {
    ModelPictureState& m = Models();
    // Both functions are tested before the call, because invoking an empty std::function throws.
    if (!m.hook.has || !m.hook.render || !m.hook.has(name)) return nullptr;
    // A stored null is returned as it is, so a failed render is not tried again until the hook is
    // replaced.
    if (auto it = m.rendered.find(name); it != m.rendered.end()) return it->second;
    // Held as failed while it renders: a render that asks for its own picture (a texture named
    // like it) gets the procedural one instead of rendering itself again.
    m.rendered.emplace(name, nullptr);
    auto picture = m.hook.render(name);
    // Looks the state up again rather than using m, so the result lands in the state that is
    // registered after the hook has run.
    Models().rendered[name] = picture;
    return picture;
}

// How Shade() lays out the two colours of a table row.
enum class Pattern { Solid, Stripes, Checker, Dots, Ring, Gradient, Skin };

// The skins: outfits that stay apart at a glance, by hue and pattern. The
// model kit's bodies wear these same pictures.
enum class Outfit { Plain, Stripes, Dots, Checks, Zigzag, TwoTone };
// Base colour everywhere except where AccentAt() says accent.
struct Look {
    glm::vec4 base, accent;
    Outfit outfit;
};
// Rows are addressed by position: the Skin rows of kPictures store an index into this table, and
// SkinLook() takes a seed modulo its length. Inserting a row in the middle would change the
// colours of the skins after it.
const Look kLooks[] = {
    {{0.20f, 0.45f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, Outfit::Plain},    // s01 blue
    {{0.90f, 0.30f, 0.25f, 1}, {0.98f, 0.90f, 0.80f, 1}, Outfit::Stripes},  // s02 red stripes
    {{0.25f, 0.70f, 0.35f, 1}, {0.95f, 0.90f, 0.30f, 1}, Outfit::Dots},     // s03 green dots
    {{0.95f, 0.70f, 0.15f, 1}, {0.30f, 0.20f, 0.10f, 1}, Outfit::Checks},   // s04 orange checks
    {{0.55f, 0.30f, 0.75f, 1}, {0.90f, 0.80f, 1.00f, 1}, Outfit::Zigzag},   // s05 purple zigzag
    {{0.15f, 0.15f, 0.18f, 1}, {0.90f, 0.20f, 0.20f, 1}, Outfit::TwoTone},  // s06 black and red
    {{0.95f, 0.55f, 0.70f, 1}, {1.00f, 1.00f, 1.00f, 1}, Outfit::Dots},     // s07 pink dots
    {{0.10f, 0.60f, 0.65f, 1}, {0.05f, 0.25f, 0.30f, 1}, Outfit::Stripes},  // s08 teal stripes
    {{0.85f, 0.85f, 0.80f, 1}, {0.20f, 0.35f, 0.70f, 1}, Outfit::Checks},   // s09 white and blue checks
    {{0.45f, 0.30f, 0.20f, 1}, {0.75f, 0.60f, 0.35f, 1}, Outfit::Zigzag},   // s10 brown
    {{0.95f, 0.85f, 0.20f, 1}, {0.15f, 0.15f, 0.15f, 1}, Outfit::Stripes},  // s11 bee
    {{0.30f, 0.85f, 0.85f, 1}, {0.95f, 0.40f, 0.80f, 1}, Outfit::TwoTone},  // s12 cyan and magenta
};

// Patterns laid out for 64 pixels; other sizes scale them.
bool AccentAt(Outfit o, int x, int y, int n) {
    // Integer scaling to the 64-pixel layout: with n = 128, x = 127 becomes 63. The division needs
    // n above 0.
    x = x * 64 / n;
    y = y * 64 / n;
    switch (o) {
        // 64 / 10 is 6 in integers, so the belt covers rows 0 to 5.
        case Outfit::Plain: return y < 64 / 10;  // a belt
        // Bands of eight rows: 0 to 7 accent, 8 to 15 base, and so on.
        case Outfit::Stripes: return (y / 8) % 2 == 0;
        case Outfit::Dots: {
            const int cx = (x % 16) - 8, cy = (y % 16) - 8;
            // One dot of radius 4 in the middle of each 16-pixel cell.
            return cx * cx + cy * cy < 16;
        }
        // Squares of 16 pixels, four to a side.
        case Outfit::Checks: return ((x / 16) + (y / 16)) % 2 == 0;
        // Slanted bands that move one pixel sideways every two rows. They are 5 pixels wide in the
        // first eight rows of each 16 (remainders 6 to 10) and 7 wide in the other eight (5 to
        // 11), which gives the jagged edge.
        case Outfit::Zigzag: return std::abs(((x + y / 2) % 16) - 8) < 3 + (y % 16 < 8 ? 0 : 1);
        case Outfit::TwoTone: return y < 32;
    }
    return false;
}

// One procedural picture. Under Pattern::Skin, a is an index into kLooks instead of a colour and b
// has no effect.
struct PictureSpec {
    const char* name;
    Pattern pattern;
    std::uint32_t a;  // 0xRRGGBB
    std::uint32_t b;
    int size;  // pixels, square
};

// clang-format off
constexpr PictureSpec kPictures[] = {
    // hats
    {"icon_h01", Pattern::Solid,    0xd9413a, 0x7a1f1b, 64}, {"icon_h02", Pattern::Stripes,  0x3a6fd9, 0xf2f2f2, 64},
    {"icon_h03", Pattern::Ring,     0xf2c230, 0x6b4e0c, 64}, {"icon_h04", Pattern::Checker,  0x2e9e4f, 0x16462a, 64},
    {"icon_h05", Pattern::Dots,     0x8a3fd1, 0xe8d5ff, 64}, {"icon_h06", Pattern::Gradient, 0xff8a1f, 0x5a2a00, 64},
    {"icon_h07", Pattern::Stripes,  0x1f1f1f, 0xd4af37, 64}, {"icon_h08", Pattern::Ring,     0x39d1c8, 0x0b3b38, 64},
    {"icon_h09", Pattern::Dots,     0xff4fa3, 0xffe14f, 64},
    // skins: the textures put on the body, and the shop icons drawn the same (a = the look)
    {"icon_s01", Pattern::Skin, 0, 0, 64}, {"tex_s01", Pattern::Skin, 0, 0, 64},
    {"icon_s02", Pattern::Skin, 1, 0, 64}, {"tex_s02", Pattern::Skin, 1, 0, 64},
    {"icon_s03", Pattern::Skin, 2, 0, 64}, {"tex_s03", Pattern::Skin, 2, 0, 64},
    {"icon_s04", Pattern::Skin, 3, 0, 64}, {"tex_s04", Pattern::Skin, 3, 0, 64},
    {"icon_s05", Pattern::Skin, 4, 0, 64}, {"tex_s05", Pattern::Skin, 4, 0, 64},
    {"icon_s06", Pattern::Skin, 5, 0, 64}, {"tex_s06", Pattern::Skin, 5, 0, 64},
    {"icon_s07", Pattern::Skin, 6, 0, 64}, {"tex_s07", Pattern::Skin, 6, 0, 64},
    {"icon_s08", Pattern::Skin, 7, 0, 64}, {"tex_s08", Pattern::Skin, 7, 0, 64},
    {"icon_s09", Pattern::Skin, 8, 0, 64}, {"tex_s09", Pattern::Skin, 8, 0, 64},
    {"icon_s10", Pattern::Skin, 9, 0, 64}, {"tex_s10", Pattern::Skin, 9, 0, 64},
    {"icon_s11", Pattern::Skin, 10, 0, 64}, {"tex_s11", Pattern::Skin, 10, 0, 64},
    {"icon_s12", Pattern::Skin, 11, 0, 64}, {"tex_s12", Pattern::Skin, 11, 0, 64},
    // pets
    {"icon_p01", Pattern::Dots,     0xc98a4b, 0x4a2c10, 64}, {"icon_p02", Pattern::Ring,     0xf2f2f2, 0x808080, 64},
    {"icon_p03", Pattern::Checker,  0xf29e4c, 0x3a1f06, 64}, {"icon_p04", Pattern::Gradient, 0x5ad1f2, 0x08324a, 64},
    // weapons
    {"icon_pan",     Pattern::Ring,     0x505050, 0x1a1a1a, 64}, {"icon_pistol",  Pattern::Solid,    0x3a3a3a, 0x101010, 64},
    {"icon_bow",     Pattern::Stripes,  0x8b5a2b, 0xe8d1a0, 64}, {"icon_blaster", Pattern::Checker,  0xff7f27, 0x3a1a06, 64},
    {"icon_trainer", Pattern::Dots,     0x3ad17f, 0x0a3a20, 64}, {"icon_rifle",   Pattern::Stripes,  0x4f5b3a, 0x1c2112, 64},
    {"icon_sword",   Pattern::Gradient, 0xbfe6ff, 0x2a5a7a, 64},
    // characters: full-body pictures and faces
    {"full_pumpkin", Pattern::Ring,     0xff8c1a, 0x2a1400, 128}, {"face_pumpkin", Pattern::Ring,     0xff8c1a, 0x2a1400, 64},
    {"full_wraith",  Pattern::Gradient, 0xd8d8f0, 0x30304a, 128}, {"face_wraith",  Pattern::Gradient, 0xd8d8f0, 0x30304a, 64},
    {"full_slime",   Pattern::Dots,     0x7fe04f, 0x1f4a10, 128}, {"face_slime",   Pattern::Dots,     0x7fe04f, 0x1f4a10, 64},
    {"full_stalker", Pattern::Stripes,  0x402050, 0xc040ff, 128}, {"face_stalker", Pattern::Stripes,  0x402050, 0xc040ff, 64},
    {"full_hider",   Pattern::Solid,    0x4a7bd1, 0xf2c9a0, 128}, {"face_hider",   Pattern::Solid,    0xf2c9a0, 0x4a7bd1, 64},
};
// clang-format on

glm::vec4 Rgb(std::uint32_t c) {
    // Splits the bytes and scales them to 0..1 with full alpha: 0xd9413a gives about (0.851,
    // 0.255, 0.227, 1).
    return {((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f, 1.0f};
}

// The colour of one pixel. The cell widths are integer fractions of the size, so a size below 8
// would divide by zero; the table uses 64 and 128.
glm::vec4 Shade(const PictureSpec& s, int x, int y) {
    const glm::vec4 a = Rgb(s.a), b = Rgb(s.b);
    const int n = s.size;
    // Distance from the picture's centre, which lies between two pixels: at n = 64, x = 31 gives
    // -0.5 and x = 32 gives 0.5.
    const float cx = x - n / 2.0f + 0.5f, cy = y - n / 2.0f + 0.5f;
    switch (s.pattern) {
        case Pattern::Solid: {
            // A rim of the second colour frames the swatch.
            const bool rim = x < n / 16 || y < n / 16 || x >= n - n / 16 || y >= n - n / 16;
            return rim ? b : a;
        }
        // Diagonal stripes, since x + y is constant along a diagonal; each is 8 pixels wide along
        // a row at size 64.
        case Pattern::Stripes: return ((x + y) / (n / 8)) % 2 ? b : a;
        case Pattern::Checker: return ((x / (n / 8)) + (y / (n / 8))) % 2 ? b : a;
        case Pattern::Dots: {
            const int cell = n / 4;
            const float dx = x % cell - cell / 2.0f, dy = y % cell - cell / 2.0f;
            // The squared radius is a ninth of the squared cell, so a dot reaches a third of the
            // cell from its centre, about 5.3 pixels in a 16-pixel cell.
            return dx * dx + dy * dy < cell * cell / 9.0f ? b : a;
        }
        case Pattern::Ring: {
            // 1.0 is the middle of an edge and corners go beyond it. At size 64 the ring lies
            // between 17.6 and 25.6 pixels from the centre.
            const float r = std::sqrt(cx * cx + cy * cy) / (n / 2.0f);
            return (r > 0.55f && r < 0.8f) ? b : a;
        }
        case Pattern::Gradient: {
            // Dividing by n - 1 makes the last row exactly b: at size 64, row 63 gives t = 1.
            const float t = static_cast<float>(y) / static_cast<float>(n - 1);
            return a + (b - a) * t;
        }
        case Pattern::Skin: {
            // The modulo keeps an index past the last look inside the table.
            const Look& look = kLooks[s.a % std::size(kLooks)];
            return AccentAt(look.outfit, x, y, n) ? look.accent : look.base;
        }
    }
    return a;
}
}  // namespace

// Searches the table by name and draws a new texture on each call, so callers that want to share
// one must keep it themselves.
std::shared_ptr<engine::Texture2D> PictureLibraryTarnwick::Make(const std::string& name) {
    for (const PictureSpec& s : kPictures) {
        if (name != s.name) continue;
        auto tex = std::make_shared<engine::Texture2D>(s.size, s.size, name);
        for (int y = 0; y < s.size; ++y)
            for (int x = 0; x < s.size; ++x) tex->SetPixel(x, y, Shade(s, x, y));
        // Point filtering keeps the edges of the squares sharp when the picture is scaled.
        if (s.pattern == Pattern::Checker) tex->filterMode = engine::FilterMode::Point;
        // Repeat lets texture coordinates outside 0..1 tile the outfit over a body.
        if (s.pattern == Pattern::Skin) tex->wrapMode = engine::WrapMode::Repeat;
        return tex;
    }
    return nullptr;
}

void PictureLibraryTarnwick::RegisterAll() {
    for (const PictureSpec& s : kPictures) engine::Resources::Register<engine::Texture2D>(kPathPrefix + s.name, Make(s.name));
}

void PictureLibraryTarnwick::Register(const std::string& name, std::shared_ptr<engine::Texture2D> picture) {
    engine::Resources::Register<engine::Texture2D>(kPathPrefix + name, std::move(picture));
}

// The renders are dropped with the old hook, including names marked as failed, so the new hook
// gets to try each name again.
void PictureLibraryTarnwick::SetModelPictures(ModelPictures hook) {
    Models().hook = std::move(hook);
    Models().rendered.clear();
}

std::vector<std::string> PictureLibraryTarnwick::ModelPictureNames() {
    const ModelPictureState& m = Models();
    return m.hook.names ? m.hook.names() : std::vector<std::string>{};
}

// Uses the same test as ModelPicture() but does not render, so it can be true for a name whose
// render fails.
bool PictureLibraryTarnwick::IsModelPicture(const std::string& name) {
    const ModelPictureState& m = Models();
    return m.hook.has && m.hook.render && m.hook.has(name);
}

std::shared_ptr<engine::Texture2D> PictureLibraryTarnwick::Get(const std::string& name) {
    // A failed render comes back null and falls through to the registered picture of the same
    // name.
    if (auto model = ModelPicture(name)) return model;
    return engine::Resources::Load<engine::Texture2D>(kPathPrefix + name);
}

bool PictureLibraryTarnwick::Has(const std::string& name) {
    if (IsModelPicture(name)) return true;
    return engine::Resources::Load<engine::Texture2D>(kPathPrefix + name) != nullptr;
}

std::shared_ptr<engine::Texture2D> PictureLibraryTarnwick::Texture(const std::string& name) {
    if (auto registered = Get(name)) return registered;
    // Outlives a change of engine, unlike the registered pictures. An unknown name is kept as
    // null, so the table is searched once for it; a picture registered later is still found by
    // Get() above.
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> drawn;
    auto it = drawn.find(name);
    if (it == drawn.end()) it = drawn.emplace(name, Make(name)).first;
    return it->second;
}

// Colours and outfit are picked separately and the look's own outfit is ignored. Seed 40 takes row
// 40 % 12 = 4, the purple one, with outfit (40 / 13) % 6 = 3, Checks instead of Zigzag.
std::shared_ptr<engine::Texture2D> PictureLibraryTarnwick::SkinLook(std::size_t seed, const std::string& name, int size) {
    const Look& base = kLooks[seed % std::size(kLooks)];
    // The 6 must equal the number of Outfit values, or the cast leaves some out or goes past the
    // last.
    const Outfit outfit = static_cast<Outfit>((seed / 13) % 6);
    auto tex = std::make_shared<engine::Texture2D>(size, size, name);
    tex->wrapMode = engine::WrapMode::Repeat;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) tex->SetPixel(x, y, AccentAt(outfit, x, y, size) ? base.accent : base.base);
    return tex;
}

std::vector<std::string> PictureLibraryTarnwick::Names() {
    std::vector<std::string> names;
    for (const PictureSpec& s : kPictures) names.emplace_back(s.name);
    return names;
}
