#include "screens/framework/SlideAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace FerroExtension::GUI::Animation {
namespace {

// Pixels per canvas unit of the root canvas above `rect` on the current
// screen, worked out from its scaler (the canvas may not have been laid out
// for this screen size yet). 1 outside any canvas.
float CanvasScale(const engine::RectTransform& rect) {
    engine::Canvas* root = nullptr;
    for (engine::Transform* t = &rect.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) root = c;
    if (!root) return 1;
    const auto* scaler = root->GetComponent<engine::CanvasScaler>();
    if (!scaler) return 1;
    const float s = scaler->ScaleFor({engine::Screen::width(), engine::Screen::height()});
    return s > 0 ? s : 1;
}

}  // namespace

void SlideAnim::OnCreated() {
    // Without a panel yet (wired after the component was added) there is nothing to take.
    if (restTaken_ || !rootMotion) return;
    restTaken_ = true;
    if (rootMotion) rootAnchorPosition = glm::vec3(rootMotion->anchoredPosition(), 0);
}

void SlideAnim::Awake() { OnCreated(); }

glm::vec2 SlideAnim::OffscreenOffset(SlideAnimDirection d) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    switch (d) {
        case SlideAnimDirection::Left: return {-w, 0};
        case SlideAnimDirection::Right: return {w, 0};
        case SlideAnimDirection::Up: return {0, h};
        case SlideAnimDirection::Down: return {0, -h};
    }
    return {0, 0};
}

glm::vec2 SlideAnim::OffscreenOffsetUnits(SlideAnimDirection d) const {
    const glm::vec2 pixels = OffscreenOffset(d);
    return rootMotion ? pixels / CanvasScale(*rootMotion) : pixels;
}

void SlideAnim::Slide(glm::vec2 from, glm::vec2 to, engine::Ease ease, Callback finish) {
    // A slide still running is dropped with its completion.
    if (slide_) slide_->Kill(false);
    slide_.reset();
    if (!rootMotion) {
        if (finish) finish();
        return;
    }
    rootMotion->SetAnchoredPosition(from);
    slide_ = engine::UiTweens::DOAnchorPos(*rootMotion, to, timeMove);
    slide_->SetEase(ease).SetUpdate(true).OnComplete([finish = std::move(finish)] {
        if (finish) finish();
    });
}

void SlideAnim::Open(Callback finish) {
    OnCreated();  // an animation built outside a template: the panel is still at rest
    const glm::vec2 rest(rootAnchorPosition);
    Slide(rest + OffscreenOffsetUnits(openDirection), rest, openEase, std::move(finish));
}

void SlideAnim::Close(Callback finish) {
    OnCreated();
    const glm::vec2 rest(rootAnchorPosition);
    Slide(rest, rest + OffscreenOffsetUnits(closeDirection), closeEase, std::move(finish));
}

}  // namespace FerroExtension::GUI::Animation
