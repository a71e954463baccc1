// libFuzzer target: a font file, loaded and drawn through the public font API
// (a font is read from a path, so the bytes go to an in-memory file). The
// game only loads the fonts it ships with, but a damaged font file must not
// take the game down.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace {
// A few code points from each face's range: Latin, CJK, an icon, and unassigned ones.
constexpr char32_t kCodePoints[] = {U'A', U'g', U'\u00E9', U'\u5BB6', U'\uF013', 0, 0x10FFFF};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Debug::SetEnabled(false), true);
    (void)quiet;
    const int fd = memfd_create("font", 0);
    if (fd < 0) return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (auto font = engine::Font::LoadFile(path)) {
        int ascent = 0, descent = 0, gap = 0;
        font->VerticalMetrics(ascent, descent, gap);
        const float scale = font->ScaleForPixels(24);
        int previous = 0;
        for (char32_t cp : kCodePoints) {
            const int glyph = font->GlyphIndex(cp);
            (void)font->Advance(glyph);
            (void)font->Kerning(previous, glyph);
            (void)font->Rasterize(glyph, scale);
            previous = glyph;
        }
    }
    {
        // The library the texts draw with: finds a face per code point and packs the atlas.
        engine::FontLibrary library({path}, 256);
        for (char32_t cp : kCodePoints)
            if (const auto* glyph = library.GetGlyph(cp, 18)) (void)library.Kerning(*glyph, *glyph, 18);
        (void)library.LineHeight(18);
    }
    close(fd);
    return 0;
}
