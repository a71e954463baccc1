#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FontLibrary;

// A UTF-8 label. fontSize is the em size in canvas units; glyphs are
// rasterised at the on-screen pixel size, so text stays sharp under a scaled
// canvas. Code points no face has are skipped.
class Text final : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Overflow;
    // Best fit: 0 never shrinks; else, when the text at fontSize leaves its rectangle (wider than it on
    // a line, or taller as a block), it is laid out smaller, down to this size, until it fits. A text
    // that wraps is first tried on one line down to 80% of its size.
    int minFontSize = 0;
    // Null uses FontLibrary::Default().
    void SetFontLibrary(FontLibrary* lib);

    // Width of the text on one line, in canvas units.
    float preferredWidth();
    // Glyph quads with coverage in the last mesh (what tests check).
    int visibleGlyphCount();
    const Texture2D* mainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;
    bool NeedsRebuild() const override;

private:
    FontLibrary& library() const;
    int PixelSize() const;

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    FontLibrary* library_ = nullptr;
    int builtPixelSize_ = 0;
    std::uint64_t builtGeneration_ = 0;
    int glyphQuads_ = 0;
};

}  // namespace engine
