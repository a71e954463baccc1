/*
 * Ties one pointing hand's sweep and its timed disappearance to the enable and disable callbacks,
 * so activating the hand again restarts both.
 */
#include "screens/HintHandController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void HintHandController::OnEnable() {
    if (!rectTrans) rectTrans = GetComponent<engine::RectTransform>();
    if (!rectTrans) return;
    // Placed before the tween is made, so a hand switched off mid-sweep starts again from
    // startPos.
    rectTrans->SetAnchoredPosition(startPos);
    if (moveTween) moveTween->Kill();
    moveTween = engine::UiTweens::DOAnchorPos(*rectTrans, endPos, moveTime);
    moveTween->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    StartCoroutine(WaitDisable());
}

void HintHandController::OnDisable() {
    if (moveTween) moveTween->Kill();
    moveTween = nullptr;
}

engine::Coroutine HintHandController::WaitDisable() {
    co_await engine::WaitForSeconds{totalShowTime};
    gameObject()->SetActive(false);
}
