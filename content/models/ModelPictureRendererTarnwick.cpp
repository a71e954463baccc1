/*
 * Turns a picture name into a software-drawn texture of the model it stands for. A name is
 * resolved to a Subject through the item table and the game's data assets; Render then walks the
 * template registered for that model without instantiating or changing it, flattens its meshes
 * into view-space triangles, fits them to the frame and draws them into a supersampled canvas with
 * a depth buffer. That canvas is averaged down to pixels, portraits are cut to a circle, and two
 * rims are added outwards in turn. Install hands the lookup, the drawing and the list of names to
 * the picture library.
 */
#include "content/models/ModelPictureRendererTarnwick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <set>
#include <vector>

#include "content/models/ModelPartsTarnwick.h"
#include "content/models/SkinTexturesTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/ListShopDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

using Kind = ModelPictureRendererTarnwick::Kind;
using Subject = ModelPictureRendererTarnwick::Subject;

namespace {
// Samples per pixel along each axis.
constexpr int kSupersample = 2;
// Towards the light, in the picture's frame (x right, y up, -z towards the viewer): upper left, in front.
const glm::vec3 kLight{-0.4262f, 0.6629f, -0.6156f};  // unit length
// Brightness runs from 0.5 on a surface turned from the light to 1.1 on one facing it, and
// Rasterize caps the resulting colour at 1. A surface square to the viewer gets 0.5 + 0.6 *
// 0.6156, about 0.87.
constexpr float kAmbient = 0.5f, kDiffuse = 0.6f;
// A dark rim round the model and a thin pale halo round that: the picture
// reads on dark and light screens alike.
const glm::vec3 kOutline{0.07f, 0.06f, 0.10f};
const glm::vec3 kHalo{0.96f, 0.96f, 1.0f};
constexpr float kHaloOpacity = 0.8f;
constexpr int kHaloRadius = 2;  // pixels
// How each kind is seen: turn about the vertical, tilt of the view from above,
// roll in the picture plane (degrees); portraits are round and framed on the head.
struct View {
    // Render turns the model by yaw first, then pitch, then roll, so the roll turns the finished
    // view within the picture.
    float yaw, pitch, roll;
    bool portrait;
};
View ViewOf(Kind k) {
    switch (k) {
        case Kind::Face: return {18, 6, 0, true};
        case Kind::Hat: return {22, 12, 0, true};
        case Kind::Weapon: return {-62, 28, -18, false};
        case Kind::Pet: return {35, 14, 0, false};
        case Kind::Item: return {24, 16, 0, false};
        case Kind::FullBody:
        case Kind::Skin: return {25, 8, 0, false};
    }
    return {0, 0, 0, false};
}

glm::ivec2 SizeOf(Kind k) {
    using R = ModelPictureRendererTarnwick;
    if (k == Kind::FullBody) return {R::kFullBodyWidth, R::kFullBodyHeight};
    return {R::kIconSize, R::kIconSize};
}

// One triangle in view space (x to the picture's right, y up, z the depth,
// smaller nearer), with what it is coloured by.
struct Triangle {
    glm::vec3 p[3];
    glm::vec2 uv[3];
    glm::vec4 colour[3];
    const engine::Texture2D* texture;  // may be null
    bool lit;
    bool focus;  // part of what the frame is fitted to
};

struct Scene {
    std::vector<Triangle> triangles;
    std::set<const engine::Renderer*> shown;  // hidden pieces drawn anyway
    std::set<const engine::Renderer*> reskinned;
    // Held here because the triangles keep only a raw pointer to it.
    std::shared_ptr<engine::Texture2D> skin;  // put on `reskinned`; may be null
    const engine::Transform* focus = nullptr;  // null: everything
    glm::mat4 view{1.0f};
};

// Appends the triangles of one renderer, settling its tint, texture and lighting once for all of
// them. Without a material it is white, untextured and lit. The texture pointers are borrowed, so
// the template's materials and the scene must stay alive until the drawing is done.
void AddRenderer(Scene& scene, const engine::MeshRenderer& r, const glm::mat4& toView, bool focus) {
    const engine::Mesh& mesh = *r.mesh();
    const engine::Material* m = r.sharedMaterial().get();
    const glm::vec4 tint = m ? m->color() : glm::vec4(1.0f);
    const engine::Texture2D* texture = m ? m->mainTexture().get() : nullptr;
    // The skin replaces the texture only; the material's tint still multiplies it.
    if (scene.skin && scene.reskinned.count(&r)) texture = scene.skin.get();
    const bool lit = !m || m->shading() == engine::Shading::Lit;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // An incomplete group at the end is dropped: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const engine::Vertex& vert = v[idx[i + k]];
            // A rotated point (1, 2, 3) is stored as (-1, 2, -3). Negating x and z together is a
            // half turn about the vertical, not a mirroring, and it gives points further towards
            // +Z the smaller depth.
            const glm::vec3 p = glm::vec3(toView * glm::vec4(vert.position, 1.0f));
            // The picture looks at the model from +Z: its +X is the picture's left.
            t.p[k] = {-p.x, p.y, -p.z};
            t.uv[k] = vert.uv;
            t.colour[k] = vert.color * tint;
        }
        t.texture = texture;
        t.lit = lit;
        t.focus = focus;
        scene.triangles.push_back(t);
    }
}

// Gathers a node's subtree depth first. World matrices are brought back into the root's space, so
// where the template stands has no effect on the picture. Focus is passed down: once the focus
// node is met, everything below it counts for the framing too.
void Collect(Scene& scene, const engine::Transform& node, const glm::mat4& rootToView, const glm::mat4& worldToRoot,
             bool isRoot, bool inFocus) {
    const engine::GameObject* g = node.gameObject();
    const auto* r = g->GetComponent<engine::MeshRenderer>();
    // An inactive node cuts off its whole subtree unless its own renderer is listed in shown; a
    // listed piece below an unlisted inactive parent is therefore not reached. The starting node
    // is drawn even when it is inactive itself.
    if (!isRoot && !g->activeSelf() && !(r && scene.shown.count(r))) return;
    const bool focus = inFocus || &node == scene.focus;
    if (r && r->enabled() && r->mesh() && !r->mesh()->indices().empty())
        AddRenderer(scene, *r, rootToView * worldToRoot * node.localToWorldMatrix(), focus);
    for (const engine::Transform* c : node.children()) Collect(scene, *c, rootToView, worldToRoot, false, focus);
}

// Nearest-texel lookup. A texture without enough pixel data reads as white, which leaves the
// colour it is multiplied with as it was.
glm::vec4 Sample(const engine::Texture2D& t, glm::vec2 uv) {
    const int w = t.width(), h = t.height();
    if (w <= 0 || h <= 0 || t.data().size() < static_cast<std::size_t>(w * h * 4)) return glm::vec4(1.0f);
    auto wrap = [&t](float u, int n) {
        int i = static_cast<int>(std::floor(u * n));
        // The remainder of a negative number is negative in C++, hence the second step: texel -1
        // of 4 gives -1, then 3.
        if (t.wrapMode == engine::WrapMode::Repeat) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    const int x = wrap(uv.x, w), y = wrap(uv.y, h);
    const std::uint8_t* px = &t.data()[(static_cast<std::size_t>(y) * w + x) * 4];
    return glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

// The colour buffer in samples, bottom row first, with its depth.
struct Canvas {
    int w, h;
    std::vector<glm::vec3> colour;
    // Infinity means that nothing was drawn on the sample; Resolve tells covered from empty by it.
    std::vector<float> depth;
    Canvas(int width, int height)
        : w(width), h(height), colour(static_cast<std::size_t>(width * height)),
          depth(static_cast<std::size_t>(width * height), std::numeric_limits<float>::infinity()) {}
};

// Draws one triangle into the canvas with a depth test. The projection has no perspective, so
// depth, colour and texture coordinates can be interpolated linearly across the picture. Triangles
// may come in any order, as the nearest one wins each sample.
void Rasterize(Canvas& c, const Triangle& t, float scale, glm::vec2 offset) {
    glm::vec2 s[3];
    for (int k = 0; k < 3; ++k) s[k] = glm::vec2(t.p[k]) * scale + offset;
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A triangle seen edge-on covers nothing, and its area is the divisor of the weights below.
    if (std::abs(area) < 1e-8f) return;
    glm::vec3 n = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
    const float len = glm::length(n);
    if (len < 1e-12f) return;
    n /= len;
    // Lit from both sides: the kit's parts are closed, so what is seen faces the viewer.
    if (n.z > 0) n = -n;
    const float light = t.lit ? kAmbient + kDiffuse * std::max(0.0f, glm::dot(n, kLight)) : 1.0f;
    // The bounding box is clipped to the canvas, which keeps the indices below in range; a
    // triangle wholly outside leaves an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    // The area is signed, so dividing by it gives positive weights inside for both windings and no
    // triangle is culled for facing away.
    const float inv = 1.0f / area;
    // The barycentric weights change by a constant step along a row.
    const float step0 = (s[1].y - s[2].y) * inv, step1 = (s[2].y - s[0].y) * inv;
    for (int y = y0; y <= y1; ++y) {
        const glm::vec2 q{x0 + 0.5f, y + 0.5f};
        // The weights start one step before the first sample because the loop adds the step before
        // testing, which keeps them right across its continues. For corners (0,0), (4,0), (0,4)
        // the area is 16, b0 at (0.5, 0.5) is 0.75 and step0 is -0.25, so the next sample has 0.5.
        float b0 = ((s[1].x - q.x) * (s[2].y - q.y) - (s[2].x - q.x) * (s[1].y - q.y)) * inv - step0;
        float b1 = ((s[2].x - q.x) * (s[0].y - q.y) - (s[0].x - q.x) * (s[2].y - q.y)) * inv - step1;
        for (int x = x0; x <= x1; ++x) {
            b0 += step0;
            b1 += step1;
            const float b2 = 1.0f - b0 - b1;
            // Samples exactly on an edge count as inside, so neighbouring triangles leave no gap
            // between them.
            if (b0 < 0 || b1 < 0 || b2 < 0) continue;
            const float z = b0 * t.p[0].z + b1 * t.p[1].z + b2 * t.p[2].z;
            const std::size_t i = static_cast<std::size_t>(y) * c.w + x;
            // On equal depth the triangle drawn first stays.
            if (z >= c.depth[i]) continue;
            glm::vec4 col = b0 * t.colour[0] + b1 * t.colour[1] + b2 * t.colour[2];
            if (t.texture) col *= Sample(*t.texture, b0 * t.uv[0] + b1 * t.uv[1] + b2 * t.uv[2]);
            c.depth[i] = z;
            // Alpha is dropped here: whatever covers a sample is drawn opaque.
            c.colour[i] = glm::min(glm::vec3(col) * light, glm::vec3(1.0f));
        }
    }
}

// Straight-alpha RGBA at picture size, bottom row first.
std::vector<glm::vec4> Resolve(const Canvas& c, int w, int h) {
    std::vector<glm::vec4> out(static_cast<std::size_t>(w * h), glm::vec4(0.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec3 sum(0.0f);
            int covered = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const std::size_t i = static_cast<std::size_t>(y * kSupersample + sy) * c.w + (x * kSupersample + sx);
                    // Empty samples are left out of the colour average, otherwise edges would
                    // darken towards black. They lower only the alpha: 3 covered samples of 4 give
                    // the mean of those 3 at alpha 0.75.
                    if (!std::isfinite(c.depth[i])) continue;
                    sum += c.colour[i];
                    ++covered;
                }
            if (covered)
                out[static_cast<std::size_t>(y) * w + x] =
                    glm::vec4(sum / static_cast<float>(covered),
                              static_cast<float>(covered) / (kSupersample * kSupersample));
        }
    return out;
}

// A soft rim `radius` pixels wide behind the picture: every covered pixel
// spreads its coverage (times `opacity`) over a disc that fades out over its last pixel.
void Outline(std::vector<glm::vec4>& px, int w, int h, int radius, const glm::vec3& colour, float opacity) {
    // With radius 2 the weight is 1 up to a distance of 1, 0.5 at 2 and 0 from 2.5 on, so a reach
    // of 3 holds the whole disc.
    const int reach = radius + 1, side = 2 * reach + 1;
    std::vector<float> weight(static_cast<std::size_t>(side * side));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            weight[static_cast<std::size_t>((dy + reach) * side + dx + reach)] =
                std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
    auto alphaAt = [&](int x, int y) {
        // Outside the picture counts as uncovered, so covered pixels on its border are not skipped
        // as interior ones below.
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : px[static_cast<std::size_t>(y) * w + x].a;
    };
    // The rim is collected apart from the picture: px must stay unchanged until all discs are
    // spread, or the rim would spread itself further.
    std::vector<float> rim(px.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = alphaAt(x, y);
            if (a <= 0.0f) continue;
            // Inside a covered area the neighbours' discs already reach everything this one would.
            if (a >= 1.0f && alphaAt(x - 1, y) >= 1.0f && alphaAt(x + 1, y) >= 1.0f && alphaAt(x, y - 1) >= 1.0f &&
                alphaAt(x, y + 1) >= 1.0f)
                continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w) continue;
                    float& r = rim[static_cast<std::size_t>(yy) * w + xx];
                    // The strongest disc counts rather than the sum, so overlapping discs cannot
                    // exceed the opacity.
                    r = std::max(r, a * opacity * weight[static_cast<std::size_t>((dy + reach) * side + dx + reach)]);
                }
            }
        }
    for (std::size_t i = 0; i < px.size(); ++i) {
        // The rim goes underneath, showing only where the picture lets it through. A pixel of
        // alpha 0.5 over a full rim gets o = 0.5 and ends opaque, half its own colour and half the
        // rim's.
        const float a = px[i].a, o = rim[i] * (1.0f - a);
        const float outA = a + o;
        // Skipping fully empty pixels also avoids dividing by zero.
        if (outA <= 0.0f) continue;
        px[i] = glm::vec4((glm::vec3(px[i]) * a + colour * o) / outA, outA);
    }
}

// Finds the node a portrait is framed on: the parent of the face point, else the parent of the hat
// anchor, else the first node named "Head", searched level by level. With null the whole model is
// framed.
engine::Transform* HeadOf(engine::GameObject& root, const ModelPartsTarnwick* parts) {
    if (parts && parts->faceCFT && parts->faceCFT->parent()) return parts->faceCFT->parent();
    if (parts && parts->hatAnchor && parts->hatAnchor->parent()) return parts->hatAnchor->parent();
    std::vector<engine::Transform*> open{&root.transform()};
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i]->gameObject()->name() == "Head") return open[i];
        for (engine::Transform* c : open[i]->children()) open.push_back(c);
    }
    return nullptr;
}

// The model that skins and hats are shown on, with a fixed name to fall back on when the character
// data is absent or names no prefab.
std::string HumanModel() {
    if (auto hider = engine::Resources::Load<CharacterDataTarnwick>(CatalogManifestTarnwick::HiderPlayer))
        if (!hider->FullBodyPrefab.empty()) return hider->FullBodyPrefab;
    return "HiderFullBody";
}
}  // namespace

// Searches items, characters, weapons and shop lists in that order, and the first match wins; a
// name shared by a character and a shop item gives the character.
std::optional<Subject> ModelPictureRendererTarnwick::SubjectOf(const std::string& name) {
    if (name.empty()) return std::nullopt;
    for (const ItemPicture& item : kItemPictures)
        if (name == item.name) return Subject{Kind::Item, item.model, {}, {}};
    using M = CatalogManifestTarnwick;
    std::vector<std::string> characters{M::HiderPlayer, M::HiderBot};
    for (const auto& ghost : M::Ghosts) characters.push_back("Data/ModelData/Ghost/" + ghost);
    for (const auto& path : characters) {
        auto c = engine::Resources::Load<CharacterDataTarnwick>(path);
        // Data that fails to load is passed over, so the other sources can still answer.
        if (!c) continue;
        if (c->FullBodyAvatar == name) return Subject{Kind::FullBody, c->FullBodyPrefab, {}, {}};
        if (c->DefaultAvatar == name) return Subject{Kind::Face, c->FullBodyPrefab, {}, {}};
    }
    if (auto weapons = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons))
        for (const auto& w : weapons->listWeapon)
            if (w->Avatar == name) return Subject{Kind::Weapon, w->ItemPrefab, {}, {}};
    for (const auto& list : M::ShopLists) {
        auto shop = engine::Resources::Load<ListShopDataTarnwick>("Data/" + list);
        if (!shop) continue;
        for (const auto& item : shop->datas) {
            if (item->Avatar != name) continue;
            switch (item->Type) {
                case InventoryType::Skin: {
                    const auto* skin = dynamic_cast<const SkinDataTarnwick*>(item.get());
                    // With an empty texture name Render leaves the body its own texture.
                    return Subject{Kind::Skin, HumanModel(), item->ID, skin ? skin->Texture : std::string()};
                }
                case InventoryType::Hat: return Subject{Kind::Hat, HumanModel(), item->ID, {}};
                case InventoryType::Pet: {
                    const auto* pet = dynamic_cast<const PetDataTarnwick*>(item.get());
                    if (pet && !pet->Model.empty()) return Subject{Kind::Pet, pet->Model, item->ID, {}};
                    // This leaves the switch only, so a later entry with the same name may still
                    // match.
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

// Collects the names from the same sources as SubjectOf, so a new source has to be added in both.
// Duplicates are dropped and the order of first appearance is kept.
std::vector<std::string> ModelPictureRendererTarnwick::Names() {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const ItemPicture& item : kItemPictures) add(item.name);
    using M = CatalogManifestTarnwick;
    std::vector<std::string> characters{M::HiderPlayer, M::HiderBot};
    for (const auto& ghost : M::Ghosts) characters.push_back("Data/ModelData/Ghost/" + ghost);
    for (const auto& path : characters)
        if (auto c = engine::Resources::Load<CharacterDataTarnwick>(path)) {
            add(c->FullBodyAvatar);
            add(c->DefaultAvatar);
        }
    if (auto weapons = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons))
        for (const auto& w : weapons->listWeapon) add(w->Avatar);
    for (const auto& list : M::ShopLists)
        if (auto shop = engine::Resources::Load<ListShopDataTarnwick>("Data/" + list))
            for (const auto& item : shop->datas) add(item->Avatar);
    // Only names that stand for a model (a pet without a model has none).
    std::erase_if(names, [](const std::string& name) { return !SubjectOf(name).has_value(); });
    return names;
}

std::shared_ptr<engine::Texture2D> ModelPictureRendererTarnwick::Render(const std::string& name) {
    const auto subject = SubjectOf(name);
    return subject ? Render(*subject, name) : nullptr;
}

// Draws a subject from its template, and returns null when there is no template, nothing to draw
// or nothing in focus. The template is shared, so changes such as a hat or a skin are noted in the
// scene rather than made on the model.
std::shared_ptr<engine::Texture2D> ModelPictureRendererTarnwick::Render(const Subject& subject, const std::string& name) {
    engine::GameObject* root = engine::PrefabRegistry::GetTemplate(subject.model);
    if (!root) return nullptr;
    const auto* parts = root->GetComponent<ModelPartsTarnwick>();
    const View view = ViewOf(subject.kind);

    Scene scene;
    if (parts && subject.kind == Kind::Skin) {
        // An item without pieces of its own is normal here: the skin may consist of a texture
        // alone.
        if (auto it = parts->skinPieces.find(subject.itemId); it != parts->skinPieces.end())
            scene.shown.insert(it->second.begin(), it->second.end());
        scene.reskinned.insert(parts->mainRenderers.begin(), parts->mainRenderers.end());
        if (!subject.texture.empty()) scene.skin = SkinTexturesTarnwick::Get(subject.texture);
    }
    if (parts && subject.kind == Kind::Hat)
        if (auto it = parts->hatPieces.find(subject.itemId); it != parts->hatPieces.end())
            scene.shown.insert(it->second.begin(), it->second.end());
    // Pick-ups: only the item floating above the ring.
    const engine::Transform* drawn = &root->transform();
    // A template without a "Body" is drawn whole.
    if (subject.kind == Kind::Item || subject.kind == Kind::Weapon)
        if (const engine::Transform* body = root->transform().Find("Body")) drawn = body;
    if (view.portrait) scene.focus = HeadOf(*root, parts);

    glm::mat4 rotate(1.0f);
    // Each call multiplies on the right, so the last rotation written, the yaw, acts on the model
    // first.
    rotate = glm::rotate(rotate, glm::radians(view.roll), glm::vec3(0, 0, 1));
    rotate = glm::rotate(rotate, glm::radians(view.pitch), glm::vec3(1, 0, 0));
    rotate = glm::rotate(rotate, glm::radians(view.yaw), glm::vec3(0, 1, 0));
    // Without a focus node everything starts in focus, so the frame is fitted to the whole model.
    Collect(scene, *drawn, rotate, root->transform().worldToLocalMatrix(), true, scene.focus == nullptr);
    if (scene.triangles.empty()) return nullptr;

    // The frame: fitted to the focus, the portrait's a square around the head
    // reaching down to the shoulders.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Triangle& t : scene.triangles)
        if (t.focus)
            for (const auto& p : t.p) {
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
    // The bounds are still inverted when no triangle was in focus, for example a head node with
    // nothing drawn on it.
    if (lo.x > hi.x) return nullptr;
    glm::vec2 centre = (lo + hi) * 0.5f, extent = hi - lo;
    if (view.portrait) {
        // For a head 1 unit wide and high the side is 1.7 and the centre moves down by 0.272. That
        // leaves about 0.08 above the head and 0.62 below it.
        const float side = std::max(extent.x, extent.y) * 1.7f;
        centre.y -= side * 0.16f;
        extent = glm::vec2(side);
    }
    // A pixel size given in the subject makes the picture square for every kind, full bodies
    // included.
    const glm::ivec2 size = subject.pixels > 0 ? glm::ivec2(subject.pixels) : SizeOf(subject.kind);
    const int outline = std::max(2, size.y / 64);
    // Leaves room for both rims and 3 spare pixels, so they are not cut off at the border. At 128
    // pixels the outline is 2 and the margin 7; at 256 they are 4 and 9.
    const float margin = static_cast<float>(outline + kHaloRadius + 3);
    // The tighter direction sets one scale for both, which keeps the proportions; the lower bound
    // avoids dividing by zero for a flat extent.
    const float fit = std::min((size.x - 2 * margin) / std::max(extent.x, 1e-4f), (size.y - 2 * margin) / std::max(extent.y, 1e-4f));
    const float scale = fit * kSupersample;
    // Puts the centre of the frame on the middle of the canvas, measured in samples.
    const glm::vec2 offset = glm::vec2(size) * (0.5f * kSupersample) - centre * scale;

    Canvas canvas(size.x * kSupersample, size.y * kSupersample);
    for (const Triangle& t : scene.triangles) Rasterize(canvas, t, scale, offset);
    std::vector<glm::vec4> px = Resolve(canvas, size.x, size.y);
    if (view.portrait) {
        // A round portrait: what lies outside the circle is cut away.
        const float radius = size.x * 0.5f - margin;
        // Only alpha is scaled, fading over one pixel at the edge. This has to come before the
        // outlines, which then follow the circle. At 128 pixels its radius is 64 - 7 = 57.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(size) * 0.5f);
                px[static_cast<std::size_t>(y) * size.x + x].a *= std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            }
    }
    // The order matters: the second call treats the dark rim as part of the picture, so the halo
    // lies outside it.
    Outline(px, size.x, size.y, outline, kOutline, 1.0f);
    Outline(px, size.x, size.y, kHaloRadius, kHalo, kHaloOpacity);

    auto texture = std::make_shared<engine::Texture2D>(size.x, size.y, name);
    std::vector<std::uint8_t>& bytes = texture->MutableData();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const glm::vec4 c = glm::clamp(px[i], 0.0f, 1.0f);
        // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128.
        for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
    }
    return texture;
}

// Gives the picture library three callbacks: whether a name has a model picture, the drawing of
// one, and the list of names. Nothing is drawn until the library calls them.
void ModelPictureRendererTarnwick::Install() {
    PictureLibraryTarnwick::SetModelPictures(
        {[](const std::string& name) { return SubjectOf(name).has_value(); },
         [](const std::string& name) { return Render(name); }, [] { return Names(); }});
}
