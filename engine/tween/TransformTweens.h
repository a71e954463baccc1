#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,               // the shortest way to the end rotation
    LocalAxisAdd,       // the Euler angles are added about the object's own axes (a full 360 turns fully)
    WorldAxisAdd,       // the Euler angles are added about the world axes
};

// Tweens of a Transform. Each is linked to the object (dies with it) and
// targets the Transform (Tweens::KillTarget(&transform) ends them).
class TransformTweens {
public:
    static TweenPtr DOMove(Transform& t, glm::vec3 end, float duration);
    static TweenPtr DOLocalMove(Transform& t, glm::vec3 end, float duration);
    static TweenPtr DOLocalMoveX(Transform& t, float x, float duration);
    static TweenPtr DOLocalMoveY(Transform& t, float y, float duration);
    static TweenPtr DOScale(Transform& t, glm::vec3 end, float duration);
    static TweenPtr DOScale(Transform& t, float end, float duration) { return DOScale(t, glm::vec3(end), duration); }
    static TweenPtr DOScaleX(Transform& t, float x, float duration);
    static TweenPtr DOScaleY(Transform& t, float y, float duration);
    // Euler angles in degrees.
    static TweenPtr DORotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr DOLocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration,
                                  RotateMode mode = RotateMode::Fast);
    // `jumps` hops of `height` (world units, up the Y axis) while moving to `end`.
    static TweenPtr DOJump(Transform& t, glm::vec3 end, float height, int jumps, float duration);
    static TweenPtr DOLocalJump(Transform& t, glm::vec3 end, float height, int jumps, float duration);
};

}  // namespace engine
