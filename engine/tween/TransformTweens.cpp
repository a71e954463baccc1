/*
 * Builds tweens that read and write a Transform through small getter and setter closures. The
 * public functions pick the world or local property and pass it to a helper for vectors, single
 * axes, rotations or jumps. Each helper creates a ValueTween through Tweens::To, which also
 * registers it with the manager, and then passes it through Linked. Nothing is read from the
 * Transform at creation; the start value is taken when the tween starts after its delay.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The closures hold a raw Transform pointer, so the link matters: the manager kills a top-level
// tween whose game object is gone before advancing it, and the pointer is then not used again.
template <class T>
TweenPtr Linked(Transform& t, std::shared_ptr<ValueTween<T>> tween) {
    tween->SetTarget(&t).SetLink(t.gameObject());
    return tween;
}

// Takes plain function pointers, so the lambdas passed in must not capture; the Transform reaches
// them as an argument instead.
TweenPtr Vec3(Transform& t, glm::vec3 (*get)(Transform&), void (*set)(Transform&, const glm::vec3&),
              glm::vec3 end, float duration) {
    Transform* p = &t;
    return Linked(t, Tweens::To<glm::vec3>([p, get] { return get(*p); }, [p, set](const glm::vec3& v) { set(*p, v); },
                                           end, duration));
}

TweenPtr Rotation(Transform& t, bool local, glm::vec3 euler, float duration, RotateMode mode) {
    Transform* p = &t;
    if (mode == RotateMode::Fast) {
        auto get = [p, local] { return local ? p->localRotation() : p->rotation(); };
        auto set = [p, local](const glm::quat& q) { local ? p->SetLocalRotation(q) : p->SetRotation(q); };
        // Slerp replaces the default linear blend, which would not turn at an even rate. The
        // result is normalised because an overshooting ease can push k outside [0, 1].
        auto mix = [](const glm::quat& a, const glm::quat& b, float k) { return glm::normalize(glm::slerp(a, b, k)); };
        return Linked(t, Tweens::To<glm::quat>(get, set, EulerToQuat(euler), duration, mix));
    }
    // Additive: tween an angle offset from the start rotation, so 360 turns once.
    auto start = std::make_shared<glm::quat>();
    auto tween = Tweens::To<glm::vec3>(
        [p, local, start] {
            *start = local ? p->localRotation() : p->rotation();
            return glm::vec3(0);
        },
        [p, local, start, mode](const glm::vec3& offset) {
            const glm::quat d = EulerToQuat(offset);
            // The order of the product picks the axes: the offset on the left turns about the
            // fixed axes, on the right about the object's own. With an end of 360 about Y, k =
            // 0.25 gives a 90 degree offset, whereas Fast would see 360 as no turn at all.
            const glm::quat q = mode == RotateMode::WorldAxisAdd ? d * *start : *start * d;
            local ? p->SetLocalRotation(q) : p->SetRotation(q);
        },
        euler, duration);
    return Linked(t, tween);
}

TweenPtr Jump(Transform& t, bool local, glm::vec3 end, float height, int jumps, float duration) {
    Transform* p = &t;
    if (jumps < 1) jumps = 1;
    auto tween = Tweens::To<glm::vec3>(
        [p, local] { return local ? p->localPosition() : p->position(); },
        [p, local](const glm::vec3& v) { local ? p->SetLocalPosition(v) : p->SetPosition(v); }, end, duration,
        // The eased k moves along the ground; the hops ride on top, one sine arch per jump.
        [height, jumps](const glm::vec3& a, const glm::vec3& b, float k) {
            glm::vec3 v = a + (b - a) * k;
            // With 2 jumps and height 3, k = 0.25 gives phase 0.5 and the full 3 units, and k =
            // 0.5 gives phase 0, a touch on the ground line. Negative k is clamped, since a
            // negative phase would dip below that line.
            const float phase = std::fmod(std::max(k, 0.0f) * static_cast<float>(jumps), 1.0f);
            // An ease that overshoots past 1 would otherwise begin another hop after the last
            // landing.
            const bool landed = k >= 1.0f;
            v.y += landed ? 0.0f : height * std::sin(phase * 3.14159265f);
            return v;
        });
    return Linked(t, tween);
}

}  // namespace

TweenPtr TransformTweens::DOMove(Transform& t, glm::vec3 end, float duration) {
    return Vec3(t, [](Transform& x) { return x.position(); }, [](Transform& x, const glm::vec3& v) { x.SetPosition(v); },
                end, duration);
}
TweenPtr TransformTweens::DOLocalMove(Transform& t, glm::vec3 end, float duration) {
    return Vec3(t, [](Transform& x) { return x.localPosition(); },
                [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); }, end, duration);
}
TweenPtr TransformTweens::DOScale(Transform& t, glm::vec3 end, float duration) {
    return Vec3(t, [](Transform& x) { return x.localScale(); },
                [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); }, end, duration);
}

namespace {
// One axis (0 x, 1 y) of the local position or scale.
TweenPtr Axis(Transform& t, bool scale, int axis, float end, float duration) {
    Transform* p = &t;
    return Linked(t, Tweens::To<float>(
                         [p, scale, axis] { return (scale ? p->localScale() : p->localPosition())[axis]; },
                         [p, scale, axis](const float& v) {
                             // Reads the whole vector afresh on each step and replaces one
                             // component, so tweens of X and Y can run on the same Transform
                             // together without undoing each other.
                             glm::vec3 x = scale ? p->localScale() : p->localPosition();
                             x[axis] = v;
                             scale ? p->SetLocalScale(x) : p->SetLocalPosition(x);
                         },
                         end, duration));
}
}  // namespace

TweenPtr TransformTweens::DOLocalMoveX(Transform& t, float x, float duration) { return Axis(t, false, 0, x, duration); }
TweenPtr TransformTweens::DOLocalMoveY(Transform& t, float y, float duration) { return Axis(t, false, 1, y, duration); }
TweenPtr TransformTweens::DOScaleX(Transform& t, float x, float duration) { return Axis(t, true, 0, x, duration); }
TweenPtr TransformTweens::DOScaleY(Transform& t, float y, float duration) { return Axis(t, true, 1, y, duration); }

TweenPtr TransformTweens::DORotate(Transform& t, glm::vec3 e, float duration, RotateMode mode) {
    return Rotation(t, false, e, duration, mode);
}
TweenPtr TransformTweens::DOLocalRotate(Transform& t, glm::vec3 e, float duration, RotateMode mode) {
    return Rotation(t, true, e, duration, mode);
}
TweenPtr TransformTweens::DOJump(Transform& t, glm::vec3 end, float height, int jumps, float duration) {
    return Jump(t, false, end, height, jumps, duration);
}
// The hop is added to the Y component of the local position, so it rises along the parent's Y
// axis.
TweenPtr TransformTweens::DOLocalJump(Transform& t, glm::vec3 end, float height, int jumps, float duration) {
    return Jump(t, true, end, height, jumps, duration);
}

}  // namespace engine
