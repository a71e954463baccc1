/*
 * Plan walks the batches triangle by triangle, asks SolidTriangle about each one and gathers
 * neighbours with the same answer into runs, which it drops, joins to the previous step or
 * appends. What is known about texels comes from summed tables that TableFor builds once per
 * texture version and keeps in tables_ between calls. With shortcuts on, unclipped runs that are
 * kept are also searched for opaque rectangles. Only when the last batch has been seen does
 * CutHidden split solid steps around those, adding its own vertices and indices after the list's.
 * EndFrame ages the tables and drops idle ones.
 */
#include "engine/render_gl/UiDrawPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/render_gl/GlRenderTunables.h"

namespace engine {

namespace {

// Starts inside out, so the first Add sets all four sides and a box given no points reads as
// hidden.
struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(glm::vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};

// True when nothing of `box` can reach a pixel centre of the target or of
// the clip's scissor (rounded outwards as the renderer rounds it).
bool Hidden(const Box& box, int width, int height, bool clipped, const glm::vec4& clip) {
    // The target's bounds come first and a clip can only shrink them. On a target 100 pixels wide,
    // a clip at x 90.5 and 20 wide leaves 90 to 100: floor(90.5) on the left, while ceil(110.5) =
    // 111 loses to the target's edge.
    float sx0 = 0, sy0 = 0, sx1 = static_cast<float>(width), sy1 = static_cast<float>(height);
    if (clipped) {
        sx0 = std::max(sx0, std::floor(clip.x));
        sy0 = std::max(sy0, std::floor(clip.y));
        sx1 = std::min(sx1, std::ceil(clip.x + clip.z));
        sy1 = std::min(sy1, std::ceil(clip.y + clip.w));
    }
    // Strict comparisons: a box that only touches an edge has no pixel centre beyond it and counts
    // as hidden.
    return !(box.x1 > sx0 && box.x0 < sx1 && box.y1 > sy0 && box.y0 < sy1);
}

}  // namespace

std::uint32_t UiDrawPlan::WhiteTable::Count(const std::vector<std::uint32_t>& s, int x0, int y0, int x1, int y1) const {
    const auto at = [&](int x, int y) { return s[static_cast<std::size_t>(y) * (width + 1) + x]; };
    // In a 4 x 4 texture where every texel counts, (1, 1) to (2, 2) gives 9 - 3 - 3 + 1 = 4. The
    // subtractions may pass below zero on the way; unsigned arithmetic wraps and the last addition
    // brings the result back.
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
}

// Null means nothing is known about the texels, and callers then take no shortcut based on them.
// The pointer leads into tables_, whose elements stay put when others are added, so it holds until
// EndFrame erases the entry.
const UiDrawPlan::WhiteTable* UiDrawPlan::TableFor(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    if (texture.renderTexture()) return nullptr;  // its pixels are on the GPU only
    if (static_cast<long>(w) * h > kMaxTableTexels) return nullptr;
    if (texture.data().size() != static_cast<std::size_t>(w) * h * 4) return nullptr;
    WhiteTable& t = tables_[&texture];
    t.lastUsed = frame_;
    // A new entry is 0 x 0, so a texture with texels is counted on first use even at version 0.
    if (t.version == texture.version() && t.width == w && t.height == h) return &t;
    t.version = texture.version();
    t.width = w;
    t.height = h;
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    // Row 0 and column 0 stay zero, which spares Count a special case for rectangles that start at
    // the texture's first row or column.
    t.sums.assign(stride * (h + 1), 0);
    t.clearSums.assign(stride * (h + 1), 0);
    const std::uint8_t* px = texture.data().data();
    for (int y = 0; y < h; ++y) {
        std::uint32_t row = 0, clearRow = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
            // The AND of four bytes is 255 only when each of them is 255; 255, 255, 254, 255 gives
            // 254 and counts as one texel that is not opaque white.
            row += (p[0] & p[1] & p[2] & p[3]) != 255;
            clearRow += p[3] != 255;
            const std::size_t at = (y + 1) * stride + x + 1, above = y * stride + x + 1;
            // This row's count up to x plus the entry above: all texels from (0, 0) to (x, y)
            // inclusive.
            t.sums[at] = t.sums[above] + row;
            t.clearSums[at] = t.clearSums[above] + clearRow;
        }
    }
    t.allWhite = t.sums.back() == 0;
    t.allOpaque = t.clearSums.back() == 0;
    return &t;
}

bool UiDrawPlan::Footprint(const UiDrawList& list, std::uint32_t i, const Texture2D& texture, const WhiteTable& table,
                           Texels& out) {
    // Interpolated coordinates stay inside the corners' box; a texel of
    // margin on each side holds the linear filter's neighbours and rounding.
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 uv = list.vertices[list.indices[i + k]].uv;
        // A NaN would slip through min and max and leave bounds that ignore this vertex, so the
        // triangle is given up as unknown.
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
        u0 = std::min(u0, uv.x), v0 = std::min(v0, uv.y);
        u1 = std::max(u1, uv.x), v1 = std::max(v1, uv.y);
    }
    const float w = static_cast<float>(table.width), h = static_cast<float>(table.height);
    // In a texture 8 texels wide, u from 0.25 to 0.5 gives floor(2) - 1 = 1 to floor(4) + 1 = 5.
    float x0 = std::floor(u0 * w) - 1, x1 = std::floor(u1 * w) + 1;
    float y0 = std::floor(v0 * h) - 1, y1 = std::floor(v1 * h) + 1;
    if (texture.wrapMode == WrapMode::Repeat) {
        if (x0 < 0 || y0 < 0 || x1 > w - 1 || y1 > h - 1) return false;  // wraps onto the other edge
    } else {  // clamped to the edge texels
        // Clamping also keeps the conversion to int in range, however far outside 0 to 1 the
        // coordinates lie.
        x0 = std::clamp(x0, 0.0f, w - 1), x1 = std::clamp(x1, 0.0f, w - 1);
        y0 = std::clamp(y0, 0.0f, h - 1), y1 = std::clamp(y1, 0.0f, h - 1);
    }
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

bool UiDrawPlan::SolidTriangle(const UiDrawList& list, std::uint32_t i, const Texture2D* texture,
                               const WhiteTable* table) const {
    if (!shortcuts_) return false;
    // The 1 x 1 white stand-in is sampled for these.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return true;
    if (!table) return false;
    // Holds for any coordinates, including the wrapping ones that Footprint refuses.
    if (table->allWhite) return true;
    Texels t;
    return Footprint(list, i, *texture, *table, t) && table->AllWhite(t.x0, t.y0, t.x1, t.y1);
}

bool UiDrawPlan::OpaqueRectangle(const UiDrawList& list, std::uint32_t first, float& x0, float& y0, float& x1,
                                 float& y1) {
    Box box;
    for (std::uint32_t k = 0; k < 6; ++k) {
        const UiDrawList::Vertex& v = list.vertices[list.indices[first + k]];
        // Written as a negation so that a NaN alpha is refused too.
        if (!(v.color.a >= 1.0f)) return false;
        box.Add(v.position);
    }
    if (!(box.x1 > box.x0 && box.y1 > box.y0)) return false;
    // Every corner on the box's corners, and the two triangles covering it (equal areas).
    float area = 0;
    for (std::uint32_t t = 0; t < 6; t += 3) {
        glm::vec2 p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = list.vertices[list.indices[first + t + k]].position;
            // Exact comparison works here because the box's sides are copies of these same
            // coordinates.
            if ((p[k].x != box.x0 && p[k].x != box.x1) || (p[k].y != box.y0 && p[k].y != box.y1)) return false;
        }
        // Half the cross product of two edges; abs makes the winding irrelevant.
        area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
    }
    // The slack is for rounding: a 100 x 50 rectangle has two triangles of 2500 each, and their
    // sum has to reach 4995.
    if (area < (box.x1 - box.x0) * (box.y1 - box.y0) * 0.999f) return false;
    x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    return true;
}

std::size_t UiDrawPlan::FindOccluders(const UiDrawList& list, const Step& run, const WhiteTable* table,
                               const std::unordered_set<const Texture2D*>* opaqueImages) {
    const Texture2D* texture = run.texture;
    const bool standIn = !texture || texture->width() <= 0 || texture->height() <= 0;
    bool opaque = standIn || (table && table->allOpaque);
    // TableFor has no table for a render texture, so the caller's set is the only evidence that
    // its image is opaque.
    if (!opaque && texture && texture->renderTexture()) {
        if (!opaqueImages || !opaqueImages->count(texture)) return 0;
        opaque = true;
    }
    if (!opaque && !table) return 0;
    std::size_t found = 0;
    // Rectangles are emitted as two triangles over four vertices.
    for (std::uint32_t i = run.firstIndex; i + 6 <= run.firstIndex + run.indexCount; i += 6) {
        Box box;
        if (!OpaqueRectangle(list, i, box.x0, box.y0, box.x1, box.y1)) continue;
        if (!opaque) {
            Texels a, b;
            // Each triangle is looked up by its own texel bounds, and both must be opaque for the
            // quad to hide anything.
            if (!Footprint(list, i, *texture, *table, a) || !Footprint(list, i + 3, *texture, *table, b)) continue;
            if (!table->AllOpaque(a.x0, a.y0, a.x1, a.y1) || !table->AllOpaque(b.x0, b.y0, b.x1, b.y1)) continue;
        }
        occluders_.push_back(Occluder{i, box.x0, box.y0, box.x1, box.y1});
        ++found;
    }
    return found;
}

const std::vector<UiDrawPlan::Step>& UiDrawPlan::Plan(const UiDrawList& list, int width, int height,
                                                      std::size_t firstBatch,
                                                      const std::unordered_set<const Texture2D*>* opaqueImages) {
    steps_.clear();
    occluders_.clear();
    // Closes the run of indices [first, end): drops it, extends the last step or appends a new
    // one. `box` bounds the whole run, so a run with any part in view is kept entire.
    const auto emit = [&](const UiDrawList::Batch& b, bool solid, std::uint32_t first, std::uint32_t end, const Box& box,
                          const WhiteTable* table) {
        if (end == first || Hidden(box, width, height, b.clipped, b.clip)) return;
        // The run is opaque only if its rectangles account for every index: 2 found in 12 indices
        // do, 2 in 15 do not. Dropped runs have returned already, so they list no occluders.
        Step run{b.texture, solid, false, b.clipped, b.clip, first, end - first};
        // A clipped quad draws less than its triangles: only unclipped ones occlude.
        if (shortcuts_ && !b.clipped) run.opaque = FindOccluders(list, run, table, opaqueImages) * 6 == run.indexCount;
        if (!steps_.empty()) {
            Step& last = steps_.back();
            // The clip rectangle is compared only when there is one; its value means nothing on
            // unclipped steps.
            const bool sameClip = last.clipped == b.clipped && (!b.clipped || last.clip == b.clip);
            const bool sameLook = last.opaque == run.opaque &&
                                  (solid ? last.solid : (!last.solid && last.texture == b.texture));
            // A step is one contiguous index range, so a run dropped in between leaves a gap that
            // prevents joining.
            if (sameClip && sameLook && last.firstIndex + last.indexCount == first) {
                last.indexCount = end - last.firstIndex;
                return;
            }
        }
        steps_.push_back(run);
    };
    for (std::size_t bi = firstBatch; bi < list.batches.size(); ++bi) {
        const UiDrawList::Batch& b = list.batches[bi];
        // Guards against a batch that claims more indices than the list holds.
        const std::uint32_t end = std::min<std::uint32_t>(b.firstIndex + b.indexCount,
                                                          static_cast<std::uint32_t>(list.indices.size()));
        const WhiteTable* table = b.texture ? TableFor(*b.texture) : nullptr;
        std::uint32_t runStart = b.firstIndex;
        bool runSolid = false;
        Box box;
        for (std::uint32_t i = b.firstIndex; i + 3 <= end; i += 3) {
            const bool solid = SolidTriangle(list, i, b.texture, table);
            // The first triangle has no run before it to close; it only sets runSolid.
            if (i > runStart && solid != runSolid) {
                emit(b, runSolid, runStart, i, box, table);
                runStart = i;
                box = Box{};
            }
            runSolid = solid;
            for (int k = 0; k < 3; ++k) box.Add(list.vertices[list.indices[i + k]].position);
        }
        // An incomplete last triangle is left off: from index 0 with end 14, the run stops at 12.
        emit(b, runSolid, runStart, end - (end - b.firstIndex) % 3, box, table);
    }
    // Has to wait for the last batch, since a quad is hidden by occluders that come after it.
    CutHidden(list);
    return steps_;
}

// Rebuilds steps_ in the same order, replacing each cut quad by its visible bands. The list's own
// indices keep their places at the front of indices_, so uncut steps and occluders remain valid as
// they are.
void UiDrawPlan::CutHidden(const UiDrawList& list) {
    indices_.assign(list.indices.begin(), list.indices.end());
    extraVertices_.clear();
    if (occluders_.empty()) return;
    const auto vertexBase = static_cast<std::uint32_t>(list.vertices.size());
    std::vector<Step> out;
    out.reserve(steps_.size());
    const auto part = [&out](const Step& like, std::uint32_t first, std::uint32_t count) {
        if (count == 0) return;
        Step p = like;
        p.firstIndex = first;
        p.indexCount = count;
        out.push_back(p);
    };
    for (const Step& st : steps_) {
        // The bands carry a single uv for all their corners, which does only for steps that sample
        // nothing.
        if (!st.solid) {
            out.push_back(st);
            continue;
        }
        const std::uint32_t end = st.firstIndex + st.indexCount;
        std::uint32_t from = st.firstIndex;
        for (std::uint32_t i = st.firstIndex; i + 6 <= end;) {
            // A rectangle of one colour over four vertices.
            Box q;
            const glm::vec4 colour = list.vertices[list.indices[i]].color;
            bool uniform = true;
            for (std::uint32_t k = 0; k < 6; ++k) {
                const UiDrawList::Vertex& v = list.vertices[list.indices[i + k]];
                uniform &= v.color == colour;
                q.Add(v.position);
            }
            bool corners = uniform && q.x1 > q.x0 && q.y1 > q.y0;
            float area = 0;
            for (std::uint32_t t = 0; corners && t < 6; t += 3) {
                glm::vec2 p[3];
                for (int k = 0; k < 3; ++k) {
                    p[k] = list.vertices[list.indices[i + t + k]].position;
                    corners &= (p[k].x == q.x0 || p[k].x == q.x1) && (p[k].y == q.y0 || p[k].y == q.y1);
                }
                area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
            }
            if (!corners || area < (q.x1 - q.x0) * (q.y1 - q.y0) * 0.999f) {
                // A lone triangle may precede the quads; moving by one triangle finds the next
                // pair. What is passed over stays in the range starting at `from`.
                i += 3;  // realign on the next triangle
                continue;
            }
            // The later occluder hiding most of it.
            const Occluder* best = nullptr;
            // Starting at the minimum means a smaller overlap never becomes `best`; 32 x 32 = 1024
            // just qualifies.
            float hidden = kMinCutArea;
            for (const Occluder& o : occluders_) {
                // Skips the quad's own entry as well as earlier ones, which it is drawn over.
                if (o.firstIndex <= i) continue;
                const float w = std::min(q.x1, o.x1) - std::max(q.x0, o.x0), h = std::min(q.y1, o.y1) - std::max(q.y0, o.y0);
                if (w > 0 && h > 0 && w * h >= hidden) best = &o, hidden = w * h;
            }
            if (!best) {
                i += 6;
                continue;
            }
            // Whatever came before this quad and was not cut goes out first, to keep the draw
            // order.
            part(st, from, i - from);
            const float ox0 = std::max(q.x0, best->x0), oy0 = std::max(q.y0, best->y0);
            const float ox1 = std::min(q.x1, best->x1), oy1 = std::min(q.y1, best->y1);
            // Two bands span the full width and two fill only the rows of the overlap, so none
            // overlap and a translucent colour is not blended twice. For a quad 0, 0 to 100, 100
            // with 20, 30 to 80, 100 hidden, the areas are 3000, 0, 1400 and 1400: 5800, which is
            // 10000 less the hidden 4200.
            const Box bands[4] = {{q.x0, q.y0, q.x1, oy0}, {q.x0, oy1, q.x1, q.y1}, {q.x0, oy0, ox0, oy1}, {ox1, oy0, q.x1, oy1}};
            const auto first = static_cast<std::uint32_t>(indices_.size());
            const UiDrawList::Vertex& like = list.vertices[list.indices[i]];
            for (const Box& band : bands) {
                if (!(band.x1 > band.x0 && band.y1 > band.y0)) continue;
                // Numbered as if extraVertices_ followed the list's vertices directly, so the two
                // must be uploaded in that order.
                const std::uint32_t b = vertexBase + static_cast<std::uint32_t>(extraVertices_.size());
                for (const glm::vec2 p : {glm::vec2(band.x0, band.y0), glm::vec2(band.x1, band.y0), glm::vec2(band.x1, band.y1),
                                          glm::vec2(band.x0, band.y1)})
                    extraVertices_.push_back({p, like.uv, like.color});
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(b + k);
            }
            // All the bands form one step of at most 24 indices. A quad hidden completely adds
            // none, and `part` then adds no step.
            part(st, first, static_cast<std::uint32_t>(indices_.size()) - first);
            i += 6;
            from = i;
        }
        // The rest of the step, with any triangle too short to pair; for a step without cuts this
        // is all of it.
        part(st, from, end - from);
    }
    steps_ = std::move(out);
}

void UiDrawPlan::EndFrame() {
    ++frame_;
    if (frame_ % GlRenderTunables::kCollectEvery != 0) return;
    // The sweep runs only on every kCollectEvery-th frame, so a table can outlive kIdleFrames by a
    // little.
    for (auto it = tables_.begin(); it != tables_.end();)
        it = frame_ - it->second.lastUsed > GlRenderTunables::kIdleFrames ? tables_.erase(it) : std::next(it);
}

}  // namespace engine
