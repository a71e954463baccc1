#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

// Tweens of UI values. Each is linked to the element's object (dies with it)
// and targets the component (Tweens::KillTarget(component) ends them).
class UiTweens {
public:
    static TweenPtr DOAnchorPos(RectTransform& rt, glm::vec2 end, float duration);
    static TweenPtr DOAnchorPosY(RectTransform& rt, float y, float duration);
    static TweenPtr DOSizeDelta(RectTransform& rt, glm::vec2 end, float duration);
    static TweenPtr DOColor(Graphic& g, glm::vec4 end, float duration);
    static TweenPtr DOFade(Graphic& g, float alpha, float duration);
    static TweenPtr DOFillAmount(Image& image, float amount, float duration);
};

}  // namespace engine
