#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

// Completes the player's reloads the way the in-game HUD's reload timer does
// (the app used it until the HUD existed; a world without the HUD may): it takes the player's single-listener OnReload (a
// later assignment by the HUD replaces it) and, after the reload time of game
// time, calls the player's Reloaded while that player is still alive and
// waiting for it. A game's end cancels a pending reload.
class ReloadStandInTarnwick : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine Complete(float seconds);
    engine::CoroutineHandle pending_;
    engine::EventToken endToken_ = 0;
};
