/*
 * Finds glyphs across an ordered list of faces, rasterises them on first use and packs them into
 * one shared texture. GetGlyph picks a face through FaceFor, looks in the cache, and on a miss
 * rasterises, places the bitmap with Pack and copies its coverage into the alpha channel. When
 * there is no room, ResetAtlas empties texture and cache together and raises generation_, so Glyph
 * pointers and texture coordinates handed out before then must not be used again.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

namespace engine {

FontLibrary::FontLibrary(const std::vector<std::string>& paths, int atlasSize)
    : atlas_(std::make_shared<Texture2D>(atlasSize, atlasSize, "GlyphAtlas")) {
    for (const auto& p : paths) {
        std::string err;
        auto f = Font::LoadFile(p, &err);
        // A face that fails to load is left out and its reason collected; the later ones move up
        // and keep their relative priority.
        if (!f) {
            if (!error_.empty()) error_ += "; ";
            error_ += err;
            continue;
        }
        faces_.push_back(std::move(f));
    }
    atlas_->filterMode = FilterMode::Bilinear;
    ResetAtlas();
}

std::vector<std::string> FontLibrary::DefaultPaths() {
    std::vector<std::string> paths{kLatinPath, kCjkPath, kIconPath};
    const char* dir = std::getenv(kFontDirVariable);
    // Only the directory is replaced: with /fonts set, a/b.ttf becomes /fonts/b.ttf. An unset or
    // empty variable keeps the built-in paths.
    if (dir && *dir)
        for (auto& p : paths) p = (std::filesystem::path(dir) / std::filesystem::path(p).filename()).string();
    return paths;
}

FontLibrary& FontLibrary::Default() {
    // Loaded once per process; a statics reset restores only the reported flag, not the library.
    static FontLibrary lib(DefaultPaths());
    static bool reported = false;
    static const int resetId = Statics::Register([] { reported = false; });  // the next world hears it again
    (void)resetId;
    if (!lib.ok() && !reported) {
        reported = true;
        Debug::LogError("[Fonts] " + lib.error());
    }
    return lib;
}

bool FontLibrary::LoadDefaults(std::string* error) {
    FontLibrary& lib = Default();
    if (!lib.ok() && error) *error = lib.error();
    return lib.ok();
}

int FontLibrary::FaceFor(char32_t cp) {
    if (!ok()) return -1;
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return it->second;
    int found = -1;
    // The first face that has the character wins, so the order of the paths is the order of
    // preference.
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->GlyphIndex(cp) != 0) {
            found = static_cast<int>(i);
            break;
        }
    // Misses are stored as -1 too, so an unsupported character searches the faces just once.
    faceOf_[cp] = found;
    return found;
}

void FontLibrary::ResetAtlas() {
    // GetGlyph writes alpha only, so the colour stays white and bilinear filtering blends no dark
    // fringe into glyph edges.
    atlas_->Fill(glm::vec4(1, 1, 1, 0));
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    ++generation_;
}

bool FontLibrary::Pack(int w, int h, int& x, int& y) {
    constexpr int pad = 1;
    const int size = atlas_->width();
    if (w + 2 * pad > size || h + 2 * pad > size) return false;
    // Glyphs fill a shelf from left to right. At size 512 with shelfX_ at 500, a glyph 20 wide
    // needs 22 with padding, so a new shelf starts above the tallest glyph of this one.
    if (shelfX_ + w + 2 * pad > size) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 2 * pad > atlas_->height()) return false;
    x = shelfX_ + pad;
    y = shelfY_ + pad;
    shelfX_ += w + 2 * pad;
    shelfH_ = std::max(shelfH_, h + 2 * pad);
    return true;
}

const FontLibrary::Glyph* FontLibrary::GetGlyph(char32_t cp, int pixelSize) {
    const int face = FaceFor(cp);
    if (face < 0 || pixelSize <= 0) return nullptr;
    // The character sits above the low 16 bits, which hold the size: character 65 at 32 pixels
    // gives 65 * 65536 + 32 = 4259872.
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(pixelSize & 0xffff);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const Font& f = *faces_[face];
    const float scale = f.ScaleForPixels(static_cast<float>(pixelSize));
    Glyph g;
    g.face = face;
    g.index = f.GlyphIndex(cp);
    g.advance = static_cast<float>(f.Advance(g.index)) * scale;
    Font::Bitmap bmp = f.Rasterize(g.index, scale);
    // A blank glyph such as a space takes no atlas room but is still cached for its advance.
    if (bmp.width > 0) {
        int x = 0, y = 0;
        if (!Pack(bmp.width, bmp.height, x, y)) {
            // Full: start over; texts notice the new generation and ask again.
            ResetAtlas();
            // Failing on an empty atlas means the glyph is too large for it.
            if (!Pack(bmp.width, bmp.height, x, y)) return nullptr;
        }
        auto& px = atlas_->MutableData();
        const int aw = atlas_->width();
        // Bitmap row 0 is the top; atlas row 0 is the bottom.
        for (int r = 0; r < bmp.height; ++r) {
            // With y = 1 and height 10, bitmap row 0 lands on atlas row 10 and row 9 on row 1.
            const int ay = y + (bmp.height - 1 - r);
            for (int c = 0; c < bmp.width; ++c)
                px[(static_cast<std::size_t>(ay) * aw + x + c) * 4 + 3] = bmp.coverage[r * bmp.width + c];
        }
        const float s = static_cast<float>(aw);
        g.width = bmp.width;
        g.height = bmp.height;
        g.left = bmp.left;
        g.top = bmp.top;
        g.u0 = x / s;
        g.v0 = y / static_cast<float>(atlas_->height());
        g.u1 = (x + bmp.width) / s;
        g.v1 = (y + bmp.height) / static_cast<float>(atlas_->height());
    }
    return &glyphs_.emplace(key, g).first->second;
}

float FontLibrary::Kerning(const Glyph& a, const Glyph& b, int pixelSize) const {
    // Glyph indices mean something only within their own face, so a pair from two faces gets no
    // adjustment.
    if (a.face != b.face || a.face < 0) return 0;
    const Font& f = *faces_[a.face];
    return static_cast<float>(f.Kerning(a.index, b.index)) * f.ScaleForPixels(static_cast<float>(pixelSize));
}

float FontLibrary::Ascent(int pixelSize) const {
    if (faces_.empty()) return 0;
    int a, d, g;
    faces_[0]->VerticalMetrics(a, d, g);
    return static_cast<float>(a) * faces_[0]->ScaleForPixels(static_cast<float>(pixelSize));
}

float FontLibrary::LineHeight(int pixelSize) const {
    if (faces_.empty()) return static_cast<float>(pixelSize);
    int a, d, g;
    faces_[0]->VerticalMetrics(a, d, g);
    // Descent is negative, so subtracting adds it. 800, -200 and 100 make 1100 units, which is 22
    // pixels at size 20 with 1000 units per em.
    return static_cast<float>(a - d + g) * faces_[0]->ScaleForPixels(static_cast<float>(pixelSize));
}

}  // namespace engine
