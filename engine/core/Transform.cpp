/*
 * Maintains the object hierarchy and derives world placement from local position, rotation and
 * scale. Local setters mark the subtree dirty, and localToWorldMatrix rebuilds the cached matrices
 * when next asked. World setters convert their input into the parent's space and then use the
 * local setters. Children are listed by their parent and roots by their scene, so moving an object
 * in the hierarchy must keep those lists, the parent pointer and the scene in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Contract.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all transforms, so a larger stamp means a later change, whichever object it belongs
// to.
std::uint64_t g_versionCounter = 0;

}  // namespace

// Takes degrees. The rightmost factor acts first, so a vector is turned about Z, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // Y * X * Z; a zero angle's factor is the identity and is left out (poses
    // turn most joints about one axis, and each factor costs a sine and cosine).
    glm::quat q(1, 0, 0, 0);
    bool any = false;
    auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0.0f) return;
        const glm::quat f = glm::angleAxis(angle, axis);
        q = any ? q * f : f;
        any = true;
    };
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row 1, col 2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees up or down, Y and Z turn about the same axis and cannot be told
    // apart. The other branch puts the whole turn into Y: angles (90, 30, 10) come back as about
    // (90, 20, 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Snaps values just under 360 to 0, so that rounding does not report a zero angle as
        // 359.9999. An angle of -30 becomes 330.
        if (w >= 360.0f - 1e-4f) w = 0;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    float len = glm::length(direction);
    // A direction too short to normalize gives the identity rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = direction / len;
    // Up cross forward gives right: Y cross Z is X.
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right axis.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // The Z axis fails as well when the direction lies along it, and then X is certain to be
        // perpendicular.
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

void Transform::MarkDirty() {
    // Stamped before the early return, so a change to a node that is already dirty still counts as
    // a new version.
    version_ = ++g_versionCounter;
    if (dirty_) return;  // a dirty node's subtree is already dirty
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

std::uint64_t Transform::latestVersion() { return g_versionCounter; }

std::uint64_t Transform::worldVersion() const {
    std::uint64_t v = version_;
    // MarkDirty may stop before it restamps descendants, so the ancestors' stamps must be read
    // too: a child stamped 4 under a parent stamped 7 reports 7.
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // translate * rotate * scale, written out: the rotation's columns
        // scaled, the position last (the same values, without two products).
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                              glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
        // Asking the parent first cleans every ancestor, so a clean node does not sit below a
        // dirty one. The early return in MarkDirty relies on this.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Inverted anew on each call, so keep the result when converting many points. A zero scale here or
// on an ancestor leaves the matrix without an inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
    // Ancestors' clean state is untouched; children were marked above.
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized so that rounding errors from repeated products do not build up.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& p) {
    if (parent_)
        SetLocalPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)));
    else
        SetLocalPosition(p);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Multiplies the local rotations instead of reading the world matrix, whose columns also carry
    // scale. Each ancestor goes on the left because it acts later.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}
void Transform::SetRotation(const glm::quat& q) {
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A plain product per axis that ignores rotation between levels. Under a parent scaled (2, 1,
    // 1), an unscaled child turned 90 degrees about Z reports (2, 1, 1), although its own X axis
    // has world length 1.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::SetForward(const glm::vec3& d) { SetRotation(LookRotation(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so an offset of length 1 moves one world unit even
    // under a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}
void Transform::Rotate(const glm::vec3& euler, Space relativeTo) {
    glm::quat r = EulerToQuat(euler);
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Rotates the offset from the point and adds it back. At (2, 0, 0), turning 90 degrees about Y
    // around (1, 0, 0) leads to (1, 0, -1). The axis must not be zero, since it is normalized
    // above.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Follows one child name per part of a path such as "Arm/Hand". The first child with a matching
// name is taken and later namesakes are not tried, so the result is null if the rest of the path
// is missing below it. An empty path gives null, and a single trailing slash changes nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* s = gameObject_->scene_) {
        auto it = std::find(s->roots_.begin(), s->roots_.end(), gameObject_);
        return static_cast<int>(it - s->roots_.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& vec, auto item) {
        auto it = std::find(vec.begin(), vec.end(), item);
        if (it == vec.end()) return;
        vec.erase(it);
        // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
        // Clamping lets SetAsLastSibling pass the full count, one more than the last index.
        int i = std::clamp(index, 0, static_cast<int>(vec.size()));
        vec.insert(vec.begin() + i, item);
        GameObject::CountHierarchyChange();
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* s = gameObject_->scene_)
        move(s->roots_, gameObject_);
}

void Transform::SetAsLastSibling() {
    std::size_t n = parent_ ? parent_->children_.size() : (gameObject_->scene_ ? gameObject_->scene_->roots_.size() : 0);
    SetSiblingIndex(static_cast<int>(n));
}

// Only takes the object off its current list; scene_ keeps its value, and the caller must put the
// object on a new list.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        parent_ = nullptr;
    } else if (Scene* s = gameObject_->scene_) {
        auto& v = s->roots_;
        v.erase(std::remove(v.begin(), v.end(), gameObject_), v.end());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject_;
    if (go->destroyed_) return;
    // This and the checks below come before any change, so a refused call leaves the hierarchy as
    // it was.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: '{}' cannot become a child of its own descendant", go->name());
        return;
    }
    ENGINE_FAIL_IF(newParent && newParent->gameObject_->engine() != go->engine(),
                   "'{}' cannot become a child of '{}': they belong to different engines", go->name(),
                   newParent->gameObject_->name());
    if (newParent && newParent->gameObject_->isAsset_ != go->isAsset_) {
        Debug::LogError("SetParent: '{}' and its new parent must both be templates or both scene objects", go->name());
        return;
    }
    // Read before detaching, because the world pose depends on the old parent chain.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();

    Scene* oldScene = go->scene_;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        go->SetSceneOfSubtree(newParent->gameObject_->scene_);
    } else if (oldScene) {
        // An object that loses its parent becomes the last root of the scene it was already in.
        oldScene->roots_.push_back(go);
    }
    // Needed even when the local values stay, since the same values under another parent give a
    // different world matrix.
    MarkDirty();
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = glm::vec3(newParent->worldToLocalMatrix() * glm::vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * wr);
            glm::vec3 ps = newParent->lossyScale();
            // Divides out the parent's scale: world scale 1 under a parent scaled 2 becomes 0.5. A
            // parent axis of scale 0 gives 0 instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
        MarkDirty();
    }
    // These come last so that they work with the final parent, scene and pose.
    go->RecomputeActive();
    go->RefreshLifecycle(true);
}

}  // namespace engine
