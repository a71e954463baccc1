/*
 * Pulses a sprite's alpha with a sequence of two FadeTo tweens, a rise and then a fall. The
 * sequence carries this component as its target, so PlayEffect and StopEffect can end a running
 * pulse through KillTarget without storing a handle.
 */
#include "foundation/FadingSpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace FerroExtension::UI {

namespace {
engine::TweenPtr FadeTo(engine::SpriteRenderer* sr, float alpha, float duration) {
    // Both lambdas work on the live colour, so a tint changed during the fade is kept.
    auto tween = engine::Tweens::To<float>([sr] { return sr->color().a; },
                                           [sr](const float& a) {
                                               glm::vec4 c = sr->color();
                                               c.a = a;
                                               sr->SetColor(c);
                                           },
                                           alpha, duration);
    tween->SetEase(engine::Ease::InOutSine).SetLink(sr->gameObject());
    return tween;
}
}  // namespace

engine::SpriteRenderer* FadingSpriteRenderer::Sprite() {
    // A failed lookup is not remembered, so the next call searches again.
    if (!mainSR) mainSR = gameObject()->GetComponent<engine::SpriteRenderer>();
    return mainSR;
}

void FadingSpriteRenderer::Start() {
    if (isAutoPlay) PlayEffect(loop);
}

void FadingSpriteRenderer::PlayEffect(int loops) {
    engine::Tweens::KillTarget(this);
    engine::SpriteRenderer* sr = Sprite();
    if (!sr) return;
    // Starting at fade makes each loop begin where the last one ended, with no jump in alpha.
    glm::vec4 c = sr->color();
    c.a = fade;
    sr->SetColor(c);
    auto seq = engine::Tweens::NewSequence();
    seq->Insert(0, FadeTo(sr, fadeFull, timeDo)).Insert(timeDo, FadeTo(sr, fade, timeDo2));
    // Loop counts are normalised: -3 becomes -1, 0 becomes 1 and 4 stays 4.
    seq->SetLoops(loops < 0 ? -1 : std::max(loops, 1)).SetUpdate(true).SetTarget(this).SetLink(gameObject());
}

void FadingSpriteRenderer::StopEffect() {
    engine::Tweens::KillTarget(this);
    if (engine::SpriteRenderer* sr = Sprite()) {
        glm::vec4 c = sr->color();
        c.a = fadeFull;
        sr->SetColor(c);
    }
}

}  // namespace FerroExtension::UI
