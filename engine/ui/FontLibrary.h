#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine {

// The faces every text draws with, tried in order for each code point
// (Latin, then CJK, then icons), and the one glyph atlas they share
// (white RGB, coverage in alpha). Process-wide: fonts never change while the
// game runs.
class FontLibrary {
public:
    static constexpr const char* kLatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* kIconPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    enum Face { Latin = 0, Cjk = 1, Icons = 2 };
    // When set, the default faces are read from this folder instead, under
    // the same file names (a test or a port without the Debian paths).
    static constexpr const char* kFontDirVariable = "TARNWICK_FONT_DIR";
    // The three default paths, after the folder override.
    static std::vector<std::string> DefaultPaths();

    // The library with the three default faces, loaded on first use. When a
    // face is missing, error() says which and text draws nothing.
    static FontLibrary& Default();
    // Loads the defaults now; false with the message when one is missing
    // (the app's start-up check).
    static bool LoadDefaults(std::string* error);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t faceCount() const { return faces_.size(); }
    const Font* face(std::size_t i) const { return i < faces_.size() ? faces_[i].get() : nullptr; }
    // The first face with a glyph for the code point; -1 when none has it.
    int FaceFor(char32_t codepoint);

    // A glyph placed in the atlas at an em size in pixels.
    struct Glyph {
        int face = -1;
        int index = 0;
        float advance = 0;           // pixels
        int width = 0, height = 0;   // bitmap pixels (0 for blank glyphs)
        int left = 0, top = 0;       // bitmap offset from the pen, y up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // Null when no face has the code point.
    const Glyph* GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(const Glyph& a, const Glyph& b, int pixelSize) const;
    // Ascent and line height of the Latin face at a size, in pixels.
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;

    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    // Bumped when the atlas was full and started over; texts rebuild then.
    std::uint64_t atlasGeneration() const { return generation_; }

    // A library of given faces (tests); a path that fails to load sets error().
    explicit FontLibrary(const std::vector<std::string>& paths, int atlasSize = 1024);

private:
    bool Pack(int w, int h, int& x, int& y);
    void ResetAtlas();

    std::vector<std::unique_ptr<Font>> faces_;
    std::string error_;
    std::shared_ptr<Texture2D> atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> faceOf_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
