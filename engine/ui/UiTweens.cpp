#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
template <class T, class C>
TweenPtr Linked(C& owner, std::shared_ptr<ValueTween<T>> t) {
    t->SetTarget(&owner).SetLink(owner.gameObject());
    return t;
}
}  // namespace

TweenPtr UiTweens::DOAnchorPos(RectTransform& rt, glm::vec2 end, float duration) {
    RectTransform* p = &rt;
    return Linked<glm::vec2>(rt, Tweens::To<glm::vec2>([p] { return p->anchoredPosition(); },
                                                       [p](const glm::vec2& v) { p->SetAnchoredPosition(v); }, end,
                                                       duration));
}

TweenPtr UiTweens::DOAnchorPosY(RectTransform& rt, float y, float duration) {
    RectTransform* p = &rt;
    return Linked<float>(rt, Tweens::To<float>([p] { return p->anchoredPosition().y; },
                                               [p](const float& v) {
                                                   p->SetAnchoredPosition({p->anchoredPosition().x, v});
                                               },
                                               y, duration));
}

TweenPtr UiTweens::DOSizeDelta(RectTransform& rt, glm::vec2 end, float duration) {
    RectTransform* p = &rt;
    return Linked<glm::vec2>(rt, Tweens::To<glm::vec2>([p] { return p->sizeDelta(); },
                                                       [p](const glm::vec2& v) { p->SetSizeDelta(v); }, end,
                                                       duration));
}

TweenPtr UiTweens::DOColor(Graphic& g, glm::vec4 end, float duration) {
    Graphic* p = &g;
    return Linked<glm::vec4>(
        g, Tweens::To<glm::vec4>([p] { return p->color(); }, [p](const glm::vec4& v) { p->SetColor(v); }, end,
                                 duration));
}

TweenPtr UiTweens::DOFade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return Linked<float>(
        g, Tweens::To<float>([p] { return p->alpha(); }, [p](const float& v) { p->SetAlpha(v); }, alpha, duration));
}

TweenPtr UiTweens::DOFillAmount(Image& image, float amount, float duration) {
    Image* p = &image;
    return Linked<float>(image, Tweens::To<float>([p] { return p->fillAmount(); },
                                                  [p](const float& v) { p->SetFillAmount(v); }, amount, duration));
}

}  // namespace engine
