/*
 * Draws a level's mini-map as seen from straight above, out of the level file's boxes. RegisterAll
 * pairs each level record with its level and frame, Draw turns the plan into a texture, and Plan
 * fills a square grid with one kind per pixel. Each piece becomes a Footprint that Paint writes
 * over whatever was there, so the order of painting in Plan decides what shows. In the grid, x
 * follows world x and rows follow world z, with row 0 at the frame's lowest z.
 */
#include "content/LevelMiniMapPictureTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <set>

#include "data/LevelDataVelmora.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"

namespace {
using Kind = LevelMiniMapPictureTarnwick::Kind;
using Frame = LevelMiniMapPictureTarnwick::Frame;

// A box to paint: placement and half extents in metres.
struct Footprint {
    glm::vec3 centre;
    glm::vec3 half;
    glm::quat rotation;
    Kind kind;
};

// Whether the vertical line through (x, z) passes through the box: what a camera straight above sees of it.
bool Covers(const Footprint& f, float x, float z) {
    // The line is moved into the box's frame, where the box is axis-aligned; for a unit quaternion
    // the conjugate is the inverse. Starting at y = 0 is no limit, as the line runs both ways.
    const glm::quat inv = glm::conjugate(f.rotation);
    const glm::vec3 o = inv * (glm::vec3(x, 0.0f, z) - f.centre);
    const glm::vec3 d = inv * glm::vec3(0.0f, 1.0f, 0.0f);
    // Each axis narrows the stretch of the line that lies between its two faces; the line hits the
    // box if some stretch is left. An unturned box centred at y = 2 with half height 0.5 gives 1.5
    // to 2.5 on its y axis.
    float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // The line runs parallel to this pair of faces, so dividing would blow up: it is either
        // between them all the way or misses the box.
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(o[i]) > f.half[i]) return false;
            continue;
        }
        float t0 = (-f.half[i] - o[i]) / d[i], t1 = (f.half[i] - o[i]) / d[i];
        // A negative direction meets the far face first, so the two crossings are put in order
        // before narrowing.
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    return lo <= hi;
}

void Paint(std::vector<Kind>& plan, int n, const Frame& frame, const Footprint& f) {
    // The pixels under the box's corners bound the ones to test.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner = f.centre + f.rotation * (f.half * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1));
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minZ = std::min(minZ, corner.z);
        maxZ = std::max(maxZ, corner.z);
    }
    // A frame 24 m wide on 240 pixels gives 0.1 m a pixel. Pixels are tested at their centres,
    // hence the 0.5 below.
    const float pixel = frame.side / static_cast<float>(n);
    const float left = frame.centre.x - frame.side / 2.0f, bottom = frame.centre.y - frame.side / 2.0f;
    // Clamping keeps the writes inside the grid. A box wholly beyond the right edge might start at
    // 300 with the end clamped to 239, so the loop does not run at all.
    const int x0 = std::max(0, static_cast<int>(std::floor((minX - left) / pixel)));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil((maxX - left) / pixel)));
    const int y0 = std::max(0, static_cast<int>(std::floor((minZ - bottom) / pixel)));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil((maxZ - bottom) / pixel)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Covers(f, left + (x + 0.5f) * pixel, bottom + (y + 0.5f) * pixel)) plan[y * n + x] = f.kind;
}

// Thin pieces (walls, doors) widened in their own horizontal axes to at least `min` metres.
glm::vec3 AtLeast(glm::vec3 half, float min) {
    // These are half extents, so half the minimum applies: with a minimum of 0.3 m, a wall 0.1 m
    // thick goes from 0.05 to 0.15, while its long side stays as it is.
    half.x = std::max(half.x, min / 2.0f);
    half.z = std::max(half.z, min / 2.0f);
    return half;
}

glm::vec4 Rgb(unsigned c) { return {((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f, 1.0f}; }
}  // namespace

LevelMiniMapPictureTarnwick::Frame LevelMiniMapPictureTarnwick::FrameOf(const LevelDataVelmora& record) {
    // MiniMapCamSize is taken as half the side of the square, so 12 gives a frame 24 m wide. The
    // frame's second coordinate is world z; height plays no part.
    return {{record.MiniMapPos.x, record.MiniMapPos.z}, 2.0f * record.MiniMapCamSize};
}

glm::vec4 LevelMiniMapPictureTarnwick::Colour(Kind kind) {
    switch (kind) {
        case Kind::Outside: return Rgb(0x1b2026);
        case Kind::Floor: return Rgb(0xe8e0cc);
        case Kind::Raised: return Rgb(0xc9d8e6);
        case Kind::Ramp: return Rgb(0xa9bccc);
        case Kind::Furniture: return Rgb(0x9a8a72);
        case Kind::Box: return Rgb(0xb07a3c);
        case Kind::Wall: return Rgb(0x2a2a30);
        case Kind::Door: return Rgb(0xe0902a);
    }
    // Reached only by a value that none of the cases names.
    return Rgb(0xff00ff);
}

std::vector<LevelMiniMapPictureTarnwick::Kind> LevelMiniMapPictureTarnwick::Plan(const LevelFileTarnwick& level,
                                                                                 const Frame& frame, int pixels) {
    const int n = std::max(1, pixels);
    std::vector<Kind> plan(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), Kind::Outside);
    // The least thickness is set in pixels and turned into metres for this frame, so thin walls
    // stay visible however large the level or small the picture.
    const float minThick = kMinWallPixels * frame.side / static_cast<float>(n);
    auto block = [](const LevelFileTarnwick::Block& b, Kind kind) {
        return Footprint{b.position, b.size / 2.0f, engine::EulerToQuat(b.rotation), kind};
    };

    // Floors lowest first, so a platform shows over the ground it stands on.
    std::vector<const LevelFileTarnwick::Block*> floors;
    for (const auto& f : level.floors) floors.push_back(&f);
    // Compared by the height of the top face, not the centre: a thick slab may be centred lower
    // and still end higher. The stable sort leaves floors of equal height in file order, so
    // overlaps come out the same every time.
    std::stable_sort(floors.begin(), floors.end(), [](auto* a, auto* b) {
        return a->position.y + a->size.y / 2 < b->position.y + b->size.y / 2;
    });
    // The lowest top face is the ground that raised floors are measured from. A slab centred at
    // -0.1 and 0.2 high puts it at 0.
    const float ground = floors.empty() ? 0.0f : floors.front()->position.y + floors.front()->size.y / 2;
    for (const auto* f : floors) {
        const bool raised = f->position.y + f->size.y / 2 > ground + kRaisedAbove;
        Paint(plan, n, frame, block(*f, raised ? Kind::Raised : Kind::Floor));
    }
    for (const auto& r : level.ramps) Paint(plan, n, frame, block(r, Kind::Ramp));
    for (const auto& o : level.obstacles) Paint(plan, n, frame, block(o, Kind::Furniture));
    // Props nothing collides with (rugs, flowers) are floor to a player finding their way.
    for (const auto& p : level.props)
        if (p.solid) Paint(plan, n, frame, block(p.block, Kind::Furniture));
    const float box = LevelFileTarnwick::kBoxSize;
    for (const auto& b : level.boxes)
        Paint(plan, n, frame,
              {b.position + glm::vec3(0, box / 2, 0), glm::vec3(box / 2), engine::EulerToQuat({0, b.rotationY, 0}), Kind::Box});
    // Walls come after floors, furniture and boxes so that nothing but a door can cover them.
    for (const auto& w : level.walls) {
        Footprint f = block(w, Kind::Wall);
        f.half = AtLeast(f.half, minThick);
        Paint(plan, n, frame, f);
    }
    // A door fills its doorway across the wall's thickness, never thinner than a wall.
    for (const auto& d : level.doors) {
        Footprint f{d.position, d.size / 2.0f, engine::EulerToQuat({0, d.rotationY, 0}), Kind::Door};
        // Doubling the half extent draws the door at twice its thickness: 0.2 m becomes 0.4 m.
        // Doors must be painted last, or the widened walls could close over them.
        f.half.z = std::max(f.half.z * 2.0f, minThick / 2.0f);
        Paint(plan, n, frame, f);
    }
    return plan;
}

std::shared_ptr<engine::Texture2D> LevelMiniMapPictureTarnwick::Draw(const LevelFileTarnwick& level, const Frame& frame,
                                                                    const std::string& name, int pixels) {
    const int n = std::max(1, pixels);
    const std::vector<Kind> plan = Plan(level, frame, n);
    // The table is sized and filled up to Door, so Door must stay the last kind; one added after
    // it would index past the end.
    glm::vec4 colours[static_cast<int>(Kind::Door) + 1];
    for (int k = 0; k <= static_cast<int>(Kind::Door); ++k) colours[k] = Colour(static_cast<Kind>(k));
    auto texture = std::make_shared<engine::Texture2D>(n, n, name);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) texture->SetPixel(x, y, colours[static_cast<int>(plan[y * n + x])]);
    return texture;
}

void LevelMiniMapPictureTarnwick::RegisterAll(const std::vector<LevelFileTarnwick>& levels,
                                             const ListLevelDataTarnwick& records) {
    // The first usable record to name a picture decides its level and frame; later records with
    // that name are passed over.
    std::set<std::string> drawn;
    for (const LevelDataVelmora& record : records.Datas) {
        // Scene ids count from 1 and pick a level by position, so scene 1 is levels[0]. The list
        // must therefore have no gaps: one level left out would shift all those after it to the
        // wrong picture.
        if (record.MiniMapImage.empty() || record.SceneId < 1 || record.SceneId > static_cast<int>(levels.size())) continue;
        if (!drawn.insert(record.MiniMapImage).second) continue;
        PictureLibraryTarnwick::Register(
            record.MiniMapImage, Draw(levels[static_cast<std::size_t>(record.SceneId - 1)], FrameOf(record), record.MiniMapImage));
    }
}
