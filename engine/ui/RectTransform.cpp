/*
 * Places a rectangle by turning anchors, pivot and anchored position into the Transform's local x
 * and y, and reads direct moves of the Transform back into the anchored position. The link between
 * the two is the last position written here: setters that keep the anchored position first sync
 * from the Transform, then change their field, then write. Sizes and rectangles are computed on
 * demand up the chain of parents, so nothing derived is cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::uint64_t g_rectChanges = 0;
}  // namespace

std::uint64_t RectTransform::changes() { return g_rectChanges; }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return glm::vec2(0);
    const Rect pr = parent->rect();
    const glm::vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * a;
}

void RectTransform::SyncFromTransform() const {
    const glm::vec3 lp = transform().localPosition();
    // A difference means something else moved the Transform since the last write, so its place
    // wins and the anchored position is recomputed. z has no part in anchoring and is not
    // compared.
    if (lp.x != written_.x || lp.y != written_.y) {
        anchoredPosition_ = glm::vec2(lp) - AnchorReference();
        written_ = lp;
    }
}

void RectTransform::WritePosition() {
    ++g_rectChanges;  // every setter and every placement comes through here
    // Starts from the current local position so that z survives.
    glm::vec3 lp = transform().localPosition();
    const glm::vec2 xy = AnchorReference() + anchoredPosition_;
    lp.x = xy.x;
    lp.y = xy.y;
    written_ = lp;
    if (lp != transform().localPosition()) transform().SetLocalPosition(lp);
}

void RectTransform::ApplyLayout() {
    // Must come before the write, which would otherwise overwrite a direct move of the Transform
    // with the old anchored position.
    SyncFromTransform();
    WritePosition();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    WritePosition();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    WritePosition();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    WritePosition();
}
void RectTransform::SetPivot(glm::vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    WritePosition();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    WritePosition();
}

glm::vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}
glm::vec3 RectTransform::anchoredPosition3D() const {
    SyncFromTransform();
    return {anchoredPosition_, transform().localPosition().z};
}
// No sync is needed, since the value it would recover is replaced here.
void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchoredPosition_ = p;
    WritePosition();
}
void RectTransform::SetAnchoredPosition3D(glm::vec3 p) {
    glm::vec3 lp = transform().localPosition();
    lp.z = p.z;
    transform().SetLocalPosition(lp);
    anchoredPosition_ = glm::vec2(p);
    WritePosition();
}

glm::vec2 RectTransform::size() const {
    RectTransform* parent = parentRect();
    const glm::vec2 ps = parent ? parent->size() : glm::vec2(0);
    return ps * (anchorMax_ - anchorMin_) + sizeDelta_;
}

RectTransform::Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    // The pivot is the local origin: a width of 100 with pivot 0.25 spans x -25 to 75.
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    RectTransform* parent = parentRect();
    const glm::vec2 ps = parent ? parent->size() : glm::vec2(0);
    glm::vec2 d = sizeDelta_;
    // Solves size() for sizeDelta: to be 150 wide in a parent of 200 with anchors 0 and 1, it
    // becomes 150 - 200 = -50.
    d[axis] = value - ps[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    SyncFromTransform();
    const Rect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

glm::vec4 RectTransform::ScreenBounds() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    // Starting from a real corner rather than zero keeps the origin out of the bounds.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(transform().InverseTransformPoint({screen, 0}));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    // Testing in local space lets rotation and scale be undone by the Transform; points on the
    // edges count as inside.
    const glm::vec2 p = ScreenToLocal(screen);
    const Rect r = rect();
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

}  // namespace engine
