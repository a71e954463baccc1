#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/UiDrawList.h"

namespace engine {

class Texture2D;

// Turns a UI draw list into the draw calls the GL renderer makes, with the
// same pixels and less work:
// - a triangle whose texels (with the linear filter's neighbours) are all
//   opaque white is drawn "solid", without sampling: a white texel times the
//   vertex colour is the vertex colour, and on the software rasteriser the
//   sampling is most of a textured fragment's cost. Panel centres cut from
//   the rounded-rectangle sprites are such triangles;
// - consecutive solid runs with the same clip become one draw whatever
//   their textures were;
// - a run wholly outside its clip rectangle or the target is left out (a
//   scroller's hidden pages).
// - a run whose every pixel is opaque is drawn without blending;
// - a solid quad of one colour that a later occluder partly covers is drawn
//   as the bands around what the occluder hides (rectangles sharing edges
//   cover each pixel once, and one colour interpolates to itself).
// Draw order is kept: runs are cut, never reordered.
// It also lists the occluders: quads whose every pixel is drawn opaque (alpha
// 1 everywhere, texels included), so what is drawn under them before, the 3D
// among it, never shows.
class UiDrawPlan {
public:
    struct Step {
        const Texture2D* texture;  // what to sample; ignored when solid
        bool solid;
        // Every pixel drawn with alpha 1: blending would give the source
        // colour exactly, so it is drawn without.
        bool opaque;
        bool clipped;
        glm::vec4 clip;  // x, y, w, h in target pixels, when clipped
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    // An opaque quad: the two triangles from `firstIndex` of the list, an
    // axis-aligned rectangle in pixels.
    struct Occluder {
        std::uint32_t firstIndex;
        float x0, y0, x1, y1;
    };

    // Plans `list` for a target of width x height pixels, batches from
    // `firstBatch` on. `opaqueImages` (may be null) holds render textures
    // whose images are opaque everywhere. The steps stay valid until the
    // next call.
    const std::vector<Step>& Plan(const UiDrawList& list, int width, int height, std::size_t firstBatch = 0,
                                  const std::unordered_set<const Texture2D*>* opaqueImages = nullptr);
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<Occluder>& occluders() const { return occluders_; }
    // What the steps index: the list's indices, then those of the bands,
    // whose vertices follow the list's (extraVertices, numbered from the
    // list's vertex count on). Occluders index the list's own indices.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawList::Vertex>& extraVertices() const { return extraVertices_; }

    // Hidden parts smaller than this (pixels) are drawn anyway: a cut costs draws.
    static constexpr float kMinCutArea = 1024.0f;

    // Solid runs and occluders (on by default); off plans every triangle
    // textured and lists no occluder (to compare pictures).
    void SetShortcuts(bool on) { shortcuts_ = on; }

    // Textures larger than this many texels are never read for white runs
    // (the glyph atlas: text is never solid, and its table would be large).
    static constexpr long kMaxTableTexels = 512L * 512L;

    // Drops the texel tables of textures not planned for a while; call once a frame.
    void EndFrame();

    // Whether the six indices from `first` draw one opaque rectangle: alpha 1
    // at every vertex, both triangles' corners on the corners of their
    // bounding box and together covering it. Its box (pixels) when they do.
    static bool OpaqueRectangle(const UiDrawList& list, std::uint32_t first, float& x0, float& y0, float& x1,
                                float& y1);

private:
    // Counts of non-white texels over the rectangle from (0, 0), one row and
    // column of zeros in front: a rectangle's count in four reads.
    struct WhiteTable {
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool allWhite = false, allOpaque = false;
        std::vector<std::uint32_t> sums;        // of texels not opaque white, (width + 1) * (height + 1)
        std::vector<std::uint32_t> clearSums;   // of texels with alpha under 1, likewise
        long lastUsed = 0;
        // Inclusive texel bounds inside the texture.
        bool AllWhite(int x0, int y0, int x1, int y1) const { return Count(sums, x0, y0, x1, y1) == 0; }
        bool AllOpaque(int x0, int y0, int x1, int y1) const { return Count(clearSums, x0, y0, x1, y1) == 0; }
        std::uint32_t Count(const std::vector<std::uint32_t>& s, int x0, int y0, int x1, int y1) const;
    };
    // Texel bounds of what a triangle may sample; false when it wraps.
    struct Texels {
        int x0, y0, x1, y1;
    };
    const WhiteTable* TableFor(const Texture2D& texture);
    static bool Footprint(const UiDrawList& list, std::uint32_t i, const Texture2D& texture, const WhiteTable& table,
                          Texels& out);
    bool SolidTriangle(const UiDrawList& list, std::uint32_t i, const Texture2D* texture, const WhiteTable* table) const;
    // Lists the run's opaque quads; returns how many it found.
    std::size_t FindOccluders(const UiDrawList& list, const Step& step, const WhiteTable* table,
                       const std::unordered_set<const Texture2D*>* opaqueImages);

    void CutHidden(const UiDrawList& list);

    std::vector<Step> steps_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawList::Vertex> extraVertices_;
    std::vector<Occluder> occluders_;
    bool shortcuts_ = true;
    std::unordered_map<const Texture2D*, WhiteTable> tables_;
    long frame_ = 0;
};

}  // namespace engine
