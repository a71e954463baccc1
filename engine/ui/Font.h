#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One scalable face (TrueType or OpenType) read from a file through FreeType,
// which checks what it reads: a damaged file is refused at load, and a glyph
// that still fails later rasterises as blank. Layout metrics are the face's
// unhinted font units; bitmaps are hinted for their pixel size. y grows
// upwards from the baseline.
class Font {
public:
    // Null (with the reason and the path in error) when the file is missing,
    // is not a font, is cut short or has no Unicode character map.
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    // Pixels per font unit for an em size in pixels.
    float ScaleForPixels(float emPixels) const;
    // Ascent (positive), descent (negative) and line gap, in font units.
    void VerticalMetrics(int& ascent, int& descent, int& lineGap) const;
    // Advance in font units.
    int Advance(int glyph) const;
    // Pair adjustment in font units (0 without a kerning table).
    int Kerning(int glyph1, int glyph2) const;
    // Coverage bitmap of a glyph at a scale (pixels per font unit): width,
    // height, and the box's offset from the pen (x right, y up to the
    // bitmap's top row). Empty for blank glyphs and glyphs that fail to load.
    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<unsigned char> coverage;  // row 0 is the top row
    };
    Bitmap Rasterize(int glyph, float scale) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace engine
