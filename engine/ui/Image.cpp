/*
 * Builds the mesh of a sprite or plain colour rectangle. The setters store state and mark the
 * vertices dirty; the base class later calls PopulateMesh, which picks the simple quad, Sliced or
 * Filled, and Filled passes radial fills on to Radial. The helpers use the rectangle without
 * checking it, so they rely on PopulateMesh having found one.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
}
void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full image costs no rebuild.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
    fillClockwise_ = cw;
    SetVerticesDirty();
}

const Texture2D* Image::mainTexture() const { return sprite_ ? sprite_->texture().get() : nullptr; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(0, sprite_->rect().z);
    rt->SetSizeWithCurrentAnchors(1, sprite_->rect().w);
}

void Image::PopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A sliced image with no sprite or no border falls through to the plain quad, which also keeps
    // Sliced free of null checks on the sprite.
    if (type_ == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0)) return Sliced(mesh);
    if (type_ == Type::Filled) return Filled(mesh);
    const auto r = rt->rect();
    const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    mesh.AddRect(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::Sliced(UiMesh& mesh) {
    const auto r = rectTransform()->rect();
    const glm::vec4 b = sprite_->border();  // l, b, r, t in pixels
    const glm::vec4 uv = sprite_->uv();
    const glm::vec2 texSize(sprite_->texture()->width(), sprite_->texture()->height());
    // Border in units, shrunk together when the rectangle is smaller than both borders.
    glm::vec4 u = b * pixelsPerUnitMultiplier;
    // Borders of 30 and 30 in a width of 40 scale by 40 / 60 to 20 each, so they meet without
    // overlapping.
    const float sx = u.x + u.z > r.width ? r.width / (u.x + u.z) : 1.0f;
    const float sy = u.y + u.w > r.height ? r.height / (u.y + u.w) : 1.0f;
    u *= glm::vec4(sx, sy, sx, sy);
    const float xs[4] = {r.x, r.x + u.x, r.x + r.width - u.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + u.y, r.y + r.height - u.w, r.y + r.height};
    // Texture cuts use the unscaled border, so a shrunken border squeezes its whole artwork
    // instead of cropping it.
    const float us[4] = {uv.x, uv.x + b.x / texSize.x, uv.z - b.z / texSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y / texSize.y, uv.w - b.w / texSize.y, uv.w};
    // Cells without area are skipped, such as the middle column when the borders meet or a side
    // whose border is 0.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                mesh.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

void Image::Filled(UiMesh& mesh) {
    // Leaves the mesh empty, so Draw emits nothing; it also keeps Radial from dividing by a zero
    // sweep.
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) return Radial(mesh);
    const auto r = rectTransform()->rect();
    const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    glm::vec2 mn = r.min(), mx = r.max();
    glm::vec2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const float f = fillAmount_;
    // Position and texture are cut by the same fraction, so the sprite is uncovered rather than
    // squashed: 0.25 of a 200-wide image from the left spans 0 to 50 and the first quarter of its
    // texture.
    if (fillOrigin_ == 0) {
        mx[axis] = mn[axis] + (mx[axis] - mn[axis]) * f;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
    } else {
        mn[axis] = mx[axis] - (mx[axis] - mn[axis]) * f;
        uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
    }
    mesh.AddRect(mn, mx, uvMin, uvMax);
}

void Image::Radial(UiMesh& mesh) {
    const auto r = rectTransform()->rect();
    const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    const glm::vec2 c = r.center(), half = r.size() / 2.0f;
    auto toUv = [&](glm::vec2 p) {
        // The lower bound on the size avoids dividing by zero in a rectangle without width or
        // height.
        const glm::vec2 k = (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f));
        return glm::vec2(uv.x + (uv.z - uv.x) * k.x, uv.y + (uv.w - uv.y) * k.y);
    };
    // The point where a ray from the centre at angle a (radians, 0 = right, ccw) leaves the rectangle.
    auto edge = [&](float a) {
        const glm::vec2 d(std::cos(a), std::sin(a));
        // A ray parallel to a side never meets it, so that distance becomes huge and the other one
        // wins the minimum.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    constexpr float pi = std::numbers::pi_v<float>;
    const float starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    const float a0 = starts[std::clamp(fillOrigin_, 0, 3)];
    // The sign carries the direction: negative runs clockwise, as angles grow counter-clockwise.
    const float sweep = 2 * pi * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    // Angles to visit: the ends plus every corner in between, so each triangle lies on one edge.
    std::vector<float> angles{a0};
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    std::vector<float> between;
    // atan2 gives angles within one turn, but a sweep can run from -5/2 pi to 3 pi, so each corner
    // is also tried whole turns away.
    for (float ca : cornerAngles)
        for (int k = -2; k <= 2; ++k) {
            const float a = ca + 2 * pi * static_cast<float>(k);
            // Progress along the sweep, 0 at the start and 1 at the end in either direction,
            // because the signs cancel. It serves as both the filter and the sort key.
            const float rel = (a - a0) / sweep;
            if (rel > 0 && rel < 1) between.push_back(a);
        }
    std::sort(between.begin(), between.end(), [&](float x, float y) { return (x - a0) / sweep < (y - a0) / sweep; });
    angles.insert(angles.end(), between.begin(), between.end());
    angles.push_back(a0 + sweep);
    const std::uint32_t centre = mesh.AddVertex(c, toUv(c));
    // A fan around the centre. Half a square clockwise from the bottom starts at -90 degrees,
    // passes corners at -135 and -225 and ends at -270, giving three triangles.
    std::uint32_t prev = mesh.AddVertex(edge(angles[0]), toUv(edge(angles[0])));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const glm::vec2 p = edge(angles[i]);
        const std::uint32_t cur = mesh.AddVertex(p, toUv(p));
        mesh.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}

}  // namespace engine
