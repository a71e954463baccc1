#include "foundation/AnimHelper.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace FerroExtension::UI::Animation {

namespace {
constexpr const char* kNoFadeMark = "non_fade";

void FadeGraphic(engine::Graphic* g, engine::GameObject& element, float from, float to, float time) {
    if (!g) return;
    g->SetAlpha(from);
    engine::TweenPtr tween = engine::UiTweens::DOFade(*g, to, time);
    tween->SetEase(engine::Ease::Linear).SetTarget(&element);
}

void FadeEffect(engine::Shadow* s, engine::GameObject& element, float from, float to, float time) {
    if (!s) return;
    s->effectColor.a = from;
    auto tween = engine::Tweens::To<float>([s] { return s->effectColor.a; },
                                           [s](const float& a) { s->effectColor.a = a; }, to, time);
    tween->SetEase(engine::Ease::Linear).SetTarget(&element).SetLink(&element);
}
}  // namespace

void AnimHelper::FadeAll(engine::GameObject& element, float originalAlpha, float targetAlpha, float time) {
    engine::Tweens::KillTarget(&element);
    engine::Transform& t = element.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) engine::Tweens::KillTarget(t.GetChild(i)->gameObject());
    Fade(element, originalAlpha, targetAlpha, time);
    for (std::size_t i = 0; i < t.childCount(); ++i) Fade(*t.GetChild(i)->gameObject(), originalAlpha, targetAlpha, time);
}

void AnimHelper::Fade(engine::GameObject& element, float originalAlpha, float targetAlpha, float time) {
    if (element.name().find(kNoFadeMark) != std::string::npos) return;
    FadeGraphic(element.GetComponent<engine::Text>(), element, originalAlpha, targetAlpha, time);
    // An Outline is a kind of Shadow: an object with only an outline fades it once.
    engine::Outline* outline = element.GetComponent<engine::Outline>();
    FadeEffect(outline, element, originalAlpha, targetAlpha, time);
    for (engine::Shadow* shadow : element.GetComponents<engine::Shadow>())
        if (shadow != outline) {
            FadeEffect(shadow, element, originalAlpha, targetAlpha, time);
            break;
        }
    FadeGraphic(element.GetComponent<engine::Image>(), element, originalAlpha, targetAlpha, time);
}

}  // namespace FerroExtension::UI::Animation
