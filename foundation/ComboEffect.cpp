/*
 * Each combo report restarts a scale pop and a hide timer. ShowCombo dresses the element by tier,
 * ends the tween and coroutine left by the previous call, then starts Show. Show keeps its current
 * tween in the shared field, which is where the next call finds the one to kill.
 */
#include "foundation/ComboEffect.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

int ComboEffect::Tier(int comboCount) {
    if (comboCount < 50) return 0;
    if (comboCount < 100) return 1;
    if (comboCount < 150) return 2;
    if (comboCount < 300) return 3;
    return 4;
}

void ComboEffect::Start() {
    if (!shown_) gameObject()->SetActive(false);
}

void ComboEffect::ShowCombo(int comboCount) {
    shown_ = true;
    gameObject()->SetActive(true);
    const int tier = Tier(comboCount);
    if (comboImage && comboSprites[tier]) comboImage->SetSprite(comboSprites[tier]);
    if (comboText) {
        comboText->SetColor(comboColors[tier]);
        comboText->SetText(fmt::format("x{0}", comboCount));
    }
    // Both must end before Show starts again: a leftover coroutine would hide the element partway
    // through the new combo's display.
    if (tween) tween->Kill();
    StopCoroutine(ieShow);
    ieShow = StartCoroutine(Show());
}

engine::Coroutine ComboEffect::Show() {
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(1.0f));
    tween = engine::TransformTweens::DOScale(t, scale, timeScale);
    tween->SetUpdate(true);
    co_await engine::WaitForSeconds{timeScale};
    tween = engine::TransformTweens::DOScale(t, 1.0f, timeScale);
    tween->SetUpdate(true);
    co_await engine::WaitForSeconds{timeScale};
    co_await engine::WaitForSeconds{timeShow};
    gameObject()->SetActive(false);
}
