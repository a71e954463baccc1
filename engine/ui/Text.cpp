#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Ideographs and kana may break a line anywhere.
bool BreaksAnywhere(char32_t cp) { return cp >= 0x2E80 && cp < 0xF000; }

struct Placed {
    FontLibrary::Glyph glyph;
    float x;  // pen position in pixels from the line start
};
struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
};

}  // namespace

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetVerticesDirty();
}
void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    SetVerticesDirty();
}
void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    SetVerticesDirty();
}
void Text::SetFontLibrary(FontLibrary* lib) {
    library_ = lib;
    SetVerticesDirty();
}

FontLibrary& Text::library() const { return library_ ? *library_ : FontLibrary::Default(); }
const Texture2D* Text::mainTexture() const { return library().atlas().get(); }

int Text::PixelSize() const {
    const float s = std::max(0.01f, std::abs(transform().lossyScale().x));
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * s)));
}

bool Text::NeedsRebuild() const {
    return PixelSize() != builtPixelSize_ || library().atlasGeneration() != builtGeneration_;
}

float Text::preferredWidth() {
    FontLibrary& lib = library();
    const int px = PixelSize();
    const float unit = static_cast<float>(fontSize_) / static_cast<float>(px);
    float best = 0, w = 0;
    std::optional<FontLibrary::Glyph> prev;  // a copy, as in PopulateMesh
    for (char32_t cp : DecodeUtf8(text_)) {
        if (cp == U'\n') {
            best = std::max(best, w);
            w = 0;
            prev.reset();
            continue;
        }
        const FontLibrary::Glyph* g = lib.GetGlyph(cp, px);
        if (!g) continue;
        if (prev) w += lib.Kerning(*prev, *g, px);
        w += g->advance;
        prev = *g;
    }
    return std::max(best, w) * unit;
}

int Text::visibleGlyphCount() {
    mesh();
    return glyphQuads_;
}

void Text::PopulateMesh(UiMesh& mesh) {
    FontLibrary& lib = library();
    builtPixelSize_ = PixelSize();
    glyphQuads_ = 0;
    RectTransform* rt = rectTransform();
    if (!rt || !lib.ok()) {
        builtGeneration_ = lib.atlasGeneration();
        return;
    }
    const auto r = rt->rect();
    const float scale = std::max(0.01f, std::abs(transform().lossyScale().x));
    const std::u32string cps = DecodeUtf8(text_);
    const std::uint64_t generation = lib.atlasGeneration();

    // Lays the text out at `size` (canvas units) in pixels: greedy wrapping at spaces, or anywhere next to CJK.
    int px = 0;
    float unit = 1;  // canvas units per pixel
    std::vector<Line> lines;
    auto layOut = [&](int size) {
        px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
        unit = static_cast<float>(size) / static_cast<float>(px);
        const float maxWidth = horizontalOverflow == HorizontalWrap::Wrap ? r.width / unit : 1e30f;
        lines.assign(1, Line{});
        int lastBreak = -1;  // index in the current line after which it may break
        // A copy: asking for the next glyph may start the atlas over, which frees the ones it held.
        std::optional<FontLibrary::Glyph> prev;
        float pen = 0;
        for (char32_t cp : cps) {
            if (cp == U'\n') {
                lines.back().width = pen;
                lines.emplace_back();
                pen = 0;
                prev.reset();
                lastBreak = -1;
                continue;
            }
            const FontLibrary::Glyph* gp = lib.GetGlyph(cp, px);
            if (!gp) continue;
            FontLibrary::Glyph g = *gp;
            if (prev) pen += lib.Kerning(*prev, g, px);
            Line& line = lines.back();
            if (pen + g.advance > maxWidth && !line.glyphs.empty() && cp != U' ') {
                // Move the glyphs after the last break to a new line.
                const int cut =
                    BreaksAnywhere(cp) || lastBreak < 0 ? static_cast<int>(line.glyphs.size()) : lastBreak + 1;
                Line next;
                const float shift = cut < static_cast<int>(line.glyphs.size()) ? line.glyphs[cut].x : pen;
                for (std::size_t i = cut; i < line.glyphs.size(); ++i)
                    next.glyphs.push_back({line.glyphs[i].glyph, line.glyphs[i].x - shift});
                line.glyphs.resize(cut);
                line.width = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().glyph.advance;
                pen -= shift;
                lines.push_back(std::move(next));
                lastBreak = -1;
            }
            Line& cur = lines.back();
            if (cp == U' ' || BreaksAnywhere(cp)) lastBreak = static_cast<int>(cur.glyphs.size());
            cur.glyphs.push_back({g, pen});
            pen += g.advance;
            prev = g;
        }
        lines.back().width = pen;
        for (Line& l : lines)  // trailing spaces do not count for alignment
            while (!l.glyphs.empty() && l.glyphs.back().glyph.width == 0) {
                l.width = l.glyphs.back().x;
                l.glyphs.pop_back();
            }
    };
    // Fits when every line is inside the width and the block inside the height, to half a pixel.
    auto fits = [&] {
        const float blockH = lib.LineHeight(px) * lineSpacing_ * static_cast<float>(lines.size());
        if (blockH > r.height / unit + 0.5f) return false;
        for (const Line& l : lines)
            if (l.width > r.width / unit + 0.5f) return false;
        return true;
    };
    int size = fontSize_;
    layOut(size);
    if (minFontSize > 0 && lines.size() > 1 && cps.find(U'\n') == std::u32string::npos) {
        // A short label reads better a little smaller on one line than broken in two: down to 80% at most.
        const int floor = std::max(minFontSize, fontSize_ * 4 / 5);
        int tried = size;
        while (tried > floor && !(lines.size() == 1 && fits())) {
            tried = std::max(floor, std::min(tried - 1, static_cast<int>(static_cast<float>(tried) * 0.95f)));
            layOut(tried);
        }
        if (lines.size() == 1 && fits()) size = tried;
        else layOut(size);
    }
    // Best fit: step down about 8% at a time until it fits or reaches the smallest size allowed.
    while (minFontSize > 0 && size > minFontSize && !fits()) {
        size = std::max(minFontSize, std::min(size - 1, static_cast<int>(static_cast<float>(size) * 0.92f)));
        layOut(size);
    }
    if (lib.atlasGeneration() != generation) {
        // The atlas started over mid-layout: earlier uvs are stale; lay out again.
        SetVerticesDirty();
        builtGeneration_ = 0;
        return;
    }
    builtGeneration_ = generation;

    const float lineH = lib.LineHeight(px) * lineSpacing_;
    const float ascent = lib.Ascent(px);
    const float blockH = lineH * static_cast<float>(lines.size());
    const float rectW = r.width / unit, rectH = r.height / unit;
    const float ax = AnchorX(alignment_), ay = AnchorY(alignment_);
    // Top of the block, in pixels from the rectangle's bottom.
    const float top = rectH - (rectH - blockH) * (1 - ay);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float baseline = top - ascent - lineH * static_cast<float>(li);
        if (verticalOverflow == VerticalWrap::Truncate && baseline - (lineH - ascent) < -0.5f && li > 0) break;
        const Line& line = lines[li];
        const float x0 = (rectW - line.width) * ax;
        for (const Placed& p : line.glyphs) {
            const auto& g = p.glyph;
            if (g.width == 0) continue;
            const float gx = std::round(x0 + p.x) + static_cast<float>(g.left);
            const float gy = std::round(baseline) + static_cast<float>(g.top);
            const glm::vec2 mn(r.x + gx * unit, r.y + (gy - static_cast<float>(g.height)) * unit);
            const glm::vec2 mx(r.x + (gx + static_cast<float>(g.width)) * unit, r.y + gy * unit);
            mesh.AddRect(mn, mx, {g.u0, g.v0}, {g.u1, g.v1});
            ++glyphQuads_;
        }
    }
}

}  // namespace engine
