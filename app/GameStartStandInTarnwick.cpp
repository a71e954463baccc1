#include "app/GameStartStandInTarnwick.h"

#include "data/LevelDataVelmora.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/GUINamesTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/GUIController.h"

void GameStartStandInTarnwick::Start() {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    screens_ = screens;
    // Heard inside the controller's result sequence: the reload waits for this stand-in's next frame.
    showToken_ = screens->OnShowRequested.Add([this](const std::string& name) {
        if (name == GUINamesTarnwick::Win || name == GUINamesTarnwick::Lose) resultAsked_ = true;
    });
}

void GameStartStandInTarnwick::OnDestroy() {
    if (auto* screens = screens_.Get()) screens->OnShowRequested.Remove(showToken_);
    showToken_ = 0;
}

void GameStartStandInTarnwick::Update() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller) return;
    MapTarnwick* map = controller->CurrentMap.Get();
    const bool mapReady = map && !controller->IsLoadingLevel();
    switch (phase_) {
        case Phase::WaitingForLevel:
        case Phase::Reloading: {
            if (!mapReady) return;
            // The map of the level left behind may still be the current one for a frame or more.
            if (phase_ == Phase::Reloading && map->GetInstanceID() == reloadFromMapId_) return;
            // At start-up a game of somebody else's may be on: only an idle controller is ours to start.
            if (phase_ == Phase::WaitingForLevel && controller->IsPlaying) return;
            phase_ = Phase::ChoosingRole;
            chooseSince_ = engine::Time::unscaledTime();
            if (const auto& level = controller->CurrentLevelData; level && level->IsTutorial) {
                StartRole(*controller, level->PlayerTeam == Team::Hider);
                return;
            }
            [[fallthrough]];
        }
        case Phase::ChoosingRole:
            if (!mapReady) {
                phase_ = Phase::WaitingForLevel;
                return;
            }
            if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1))
                StartRole(*controller, false);
            else if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2))
                StartRole(*controller, true);
            else if (engine::Time::unscaledTime() - chooseSince_ >= waitForRoleSeconds)
                StartRole(*controller, engine::Random::Range(0, 2) == 1);  // as team selection's random role
            return;
        case Phase::Started:
            if (controller->IsPlaying) sawPlaying_ = true;
            if (sawPlaying_ && !controller->IsPlaying) {
                phase_ = Phase::Finished;
                finishedAt_ = engine::Time::time();
                resultAsked_ = false;
                ++gamesFinished;
            }
            return;
        case Phase::Finished:
            if (screens_ ? resultAsked_ : engine::Time::time() - finishedAt_ >= resultDelaySeconds)
                Reload(*controller);
            return;
    }
}

void GameStartStandInTarnwick::StartRole(GamePlayControllerTarnwick& controller, bool hider) {
    phase_ = Phase::Started;
    sawPlaying_ = false;
    ++gamesStarted;
    if (hider)
        controller.StartPlayWithHiderRole();
    else
        controller.StartPlayWithSeekerRole();
}

void GameStartStandInTarnwick::Reload(GamePlayControllerTarnwick& controller) {
    MapTarnwick* map = controller.CurrentMap.Get();
    reloadFromMapId_ = map ? map->GetInstanceID() : 0;
    phase_ = Phase::Reloading;
    sawPlaying_ = false;
    // A result screen still up is left as its button would leave it (the lose
    // screen's close unfreezes the game); nothing is paid.
    if (auto* screens = screens_.Get())
        for (const std::string& name : {GUINamesTarnwick::Win, GUINamesTarnwick::Lose})
            if (auto it = screens->listGuis.find(name); it != screens->listGuis.end())
                if (auto* gui = it->second.Get(); gui && gui->isOpenning) gui->Close(nullptr);
    controller.LoadLevel();
}

void GameStartStandInTarnwick::AbandonGame() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller || phase_ != Phase::Started) return;
    ++gamesAbandoned;
    Reload(*controller);
}
