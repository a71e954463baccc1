/*
 * Moves one panel between its resting place and a spot one full screen away from it. Awake
 * remembers the resting place, and Open and Close both compute their two ends from that stored
 * value, so a slide cut short halfway does not shift where the next one ends.
 */
#include "screens/SlideAnim.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace FerroExtension::GUI::Animation {

void SlideAnim::Awake() {
    if (rootMotion) rootAnchorPosition = glm::vec3(rootMotion->anchoredPosition(), 0);
}

// The offset is a whole screen along one axis: on a 1920 by 1080 screen Left gives {-1920, 0} and
// Up gives {0, 1080}.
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

void SlideAnim::Slide(glm::vec2 from, glm::vec2 to, engine::Ease ease, Callback finish) {
    // A slide still running is dropped with its completion.
    if (slide_) slide_->Kill(false);
    slide_.reset();
    if (!rootMotion) return;
    // The start is set outright, so a Close during a running Open jumps to rest first and leaves
    // from there.
    rootMotion->SetAnchoredPosition(from);
    slide_ = engine::UiTweens::DOAnchorPos(*rootMotion, to, timeMove);
    slide_->SetEase(ease).SetUpdate(true).OnComplete([finish = std::move(finish)] {
        if (finish) finish();
    });
}

void SlideAnim::Open(Callback finish) {
    const glm::vec2 rest(rootAnchorPosition);
    Slide(rest + OffscreenOffset(openDirection), rest, openEase, std::move(finish));
}

void SlideAnim::Close(Callback finish) {
    const glm::vec2 rest(rootAnchorPosition);
    Slide(rest, rest + OffscreenOffset(closeDirection), closeEase, std::move(finish));
}

}  // namespace FerroExtension::GUI::Animation
