#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "font file not found: " + path;
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->path_ = path;
    const unsigned char* d = f->impl_->data.data();
    const int offset = f->impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(d, 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d, offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    return f;
}

int Font::GlyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)); }

float Font::ScaleForPixels(float em) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, em); }

void Font::VerticalMetrics(int& ascent, int& descent, int& lineGap) const {
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
}

int Font::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &lsb);
    return advance;
}

int Font::Kerning(int g1, int g2) const { return stbtt_GetGlyphKernAdvance(&impl_->info, g1, g2); }

Font::Bitmap Font::Rasterize(int glyph, float scale) const {
    Bitmap b;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = x0;
    b.top = -y0;
    if (b.width <= 0 || b.height <= 0) return Bitmap{};
    b.coverage.assign(static_cast<std::size_t>(b.width * b.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

}  // namespace engine
