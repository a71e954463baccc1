#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType face read from a file. Metrics are in pixels for a given
// em size; y grows upwards from the baseline.
class Font {
public:
    // Null (with the reason in error) when the file is missing or not a font.
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    ~Font();

    const std::string& path() const { return path_; }
    // 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    float ScaleForPixels(float emPixels) const;
    // Ascent (positive), descent (negative) and line gap, in font units.
    void VerticalMetrics(int& ascent, int& descent, int& lineGap) const;
    // Advance in font units.
    int Advance(int glyph) const;
    int Kerning(int glyph1, int glyph2) const;
    // Coverage bitmap of a glyph at a scale: width, height, and the box's
    // offset from the pen (x right, y up to the bitmap's top row).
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
