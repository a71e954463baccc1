#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// The CJK face is 4 MB; a file far beyond that is not one of ours and would
// be held in memory for the whole run.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

// FreeType's own words for its error codes (its error table, expanded here
// because the distribution's library is built without the string option).
const char* FreeTypeMessage(FT_Error code) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return "unknown error";
}

// The number of tables a plain sfnt file declares in its header (0 for a
// collection or a file too short to say). Bounds-checked: the file is untrusted.
int DeclaredTableCount(const std::vector<unsigned char>& d) {
    if (d.size() < 6) return 0;
    if (d[0] == 't' && d[1] == 't' && d[2] == 'c' && d[3] == 'f') return 0;
    return (d[4] << 8) | d[5];
}

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;  // FreeType reads the face from here; outlives `face`
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_F26Dot6 charSize = 0;  // the size last set on the face, 26.6 pixels

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error) *error = "not a usable font: " + path + " (" + why + ")";
        return nullptr;
    };
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::exists(path, ec)) {
        if (error) *error = "font file not found: " + path;
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("size unknown");
    if (size == 0) return fail("empty file");
    if (size > kMaxFontBytes) return fail("larger than any font the game ships");
    std::unique_ptr<Font> f(new Font());
    f->path_ = path;
    f->impl_ = std::make_unique<Impl>();
    Impl& im = *f->impl_;
    im.data.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(im.data.data()), static_cast<std::streamsize>(size)))
        return fail("read error");
    if (FT_Error e = FT_Init_FreeType(&im.library)) return fail(std::string("FreeType: ") + FreeTypeMessage(e));
    if (FT_Error e = FT_New_Memory_Face(im.library, im.data.data(), static_cast<FT_Long>(im.data.size()), 0, &im.face))
        return fail(std::string("FreeType: ") + FreeTypeMessage(e));
    if (!FT_IS_SCALABLE(im.face)) return fail("not a scalable face");
    // FreeType quietly drops tables that run past the end of the file; a
    // face missing any of them is a file cut short.
    FT_ULong kept = 0;
    if (const int declared = DeclaredTableCount(im.data); declared > 0)
        if (FT_Sfnt_Table_Info(im.face, 0, nullptr, &kept) != 0 || kept < static_cast<FT_ULong>(declared))
            return fail("cut short: tables run past the end of the file");
    if (FT_Select_Charmap(im.face, FT_ENCODING_UNICODE) != 0) return fail("no Unicode character map");
    if (im.face->units_per_EM == 0) return fail("zero units per em");
    return f;
}

int Font::GlyphIndex(char32_t cp) const {
    return static_cast<int>(FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(cp)));
}

float Font::ScaleForPixels(float em) const { return em / static_cast<float>(impl_->face->units_per_EM); }

void Font::VerticalMetrics(int& ascent, int& descent, int& lineGap) const {
    // The horizontal header's values, as the layout has always used them.
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(impl_->face, FT_SFNT_HHEA))) {
        ascent = hhea->Ascender;
        descent = hhea->Descender;
        lineGap = hhea->Line_Gap;
        return;
    }
    ascent = impl_->face->ascender;
    descent = impl_->face->descender;
    lineGap = impl_->face->height - ascent + descent;
}

int Font::Advance(int glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(impl_->face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<int>(advance);
}

int Font::Kerning(int g1, int g2) const {
    if (!FT_HAS_KERNING(impl_->face)) return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(impl_->face, static_cast<FT_UInt>(g1), static_cast<FT_UInt>(g2), FT_KERNING_UNSCALED, &k) != 0)
        return 0;
    return static_cast<int>(k.x);
}

Font::Bitmap Font::Rasterize(int glyph, float scale) const {
    Impl& im = *impl_;
    const float em = scale * static_cast<float>(im.face->units_per_EM);
    const auto size = static_cast<FT_F26Dot6>(std::lround(em * 64.0f));
    if (size <= 0) return Bitmap{};
    if (size != im.charSize) {
        if (FT_Set_Char_Size(im.face, 0, size, 72, 72) != 0) return Bitmap{};
        im.charSize = size;
    }
    // Light hinting snaps to the pixel grid vertically only, so the unhinted
    // advances the layout uses still match the shapes.
    if (FT_Load_Glyph(im.face, static_cast<FT_UInt>(glyph), FT_LOAD_TARGET_LIGHT) != 0) return Bitmap{};
    FT_GlyphSlot slot = im.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return Bitmap{};
    const FT_Bitmap& src = slot->bitmap;
    if (src.pixel_mode != FT_PIXEL_MODE_GRAY || src.width == 0 || src.rows == 0 || !src.buffer) return Bitmap{};
    Bitmap b;
    b.width = static_cast<int>(src.width);
    b.height = static_cast<int>(src.rows);
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    b.coverage.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
    const int pitch = src.pitch;
    // A negative pitch stores the rows bottom first.
    const unsigned char* row0 = pitch >= 0 ? src.buffer : src.buffer - static_cast<std::ptrdiff_t>(pitch) * (b.height - 1);
    for (int r = 0; r < b.height; ++r) {
        const unsigned char* row = row0 + static_cast<std::ptrdiff_t>(pitch) * r;
        std::copy(row, row + b.width, b.coverage.begin() + static_cast<std::ptrdiff_t>(r) * b.width);
    }
    return b;
}

}  // namespace engine
