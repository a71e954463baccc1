/*
 * Keeps at most one reload wait pending: a new OnReload restarts it, OnGameEnd drops it, and
 * OnDestroy takes back the OnGameEnd listener.
 */
#include "tests/support/ReloadStandInTarnwick.h"

#include "characters/PlayerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"

void ReloadStandInTarnwick::Start() {
    PlayerTarnwick::OnReload.Set([this](float seconds) {
        if (pending_) StopCoroutine(pending_);
        pending_ = StartCoroutine(Complete(seconds));
    });
    endToken_ = GamePlayControllerTarnwick::OnGameEnd.Add([this] {
        if (pending_) StopCoroutine(pending_);
        pending_ = {};
    });
}

void ReloadStandInTarnwick::OnDestroy() {
    if (endToken_) GamePlayControllerTarnwick::OnGameEnd.Remove(endToken_);
    endToken_ = 0;
}

engine::Coroutine ReloadStandInTarnwick::Complete(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Cleared before Reloaded, so that an OnReload raised from inside it would not stop this still
    // running coroutine.
    pending_ = {};
    auto* game = GamePlayControllerTarnwick::Ins();
    PlayerTarnwick* player = game ? game->player : nullptr;
    if (player && player->IsAlive && !player->CanReload) player->Reloaded();
}
