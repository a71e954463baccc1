#include "app/GameStartStandInTarnwick.h"

#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ConstantsTarnwick.h"
#include "game/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"

void GameStartStandInTarnwick::Start() {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    screens_ = screens;
    // Heard inside the caller (a controller's sequence, a screen's close): the step waits for this Update.
    showToken_ = screens->OnShowRequested.Add([this](const std::string& name) { Heard(name); });
}

void GameStartStandInTarnwick::OnDestroy() {
    if (auto* screens = screens_.Get()) screens->OnShowRequested.Remove(showToken_);
    showToken_ = 0;
}

void GameStartStandInTarnwick::Heard(const std::string& name) {
    if (name == GUINamesTarnwick::Home || name == GUINamesTarnwick::Prize || name == GUINamesTarnwick::SelectTeam ||
        name == GUINamesTarnwick::ShowRole)
        firstScreenSeen_ = true;
    if (ScreenTemplatesTarnwick::Has(name)) return;
    if (name == GUINamesTarnwick::Win || name == GUINamesTarnwick::Lose) steps_.push_back(Step::Result);
    else if (name == GUINamesTarnwick::Prize) steps_.push_back(Step::Prize);
    else if (name == GUINamesTarnwick::Home) steps_.push_back(Step::Home);
    else if (name == GUINamesTarnwick::SelectTeam) steps_.push_back(Step::ChooseRole);
}

void GameStartStandInTarnwick::Request(const std::string& screen) {
    auto* screens = screens_.Get();
    if (!screens) return;
    // A missing screen is not asked for (its request would log an error); its step is queued as if heard.
    if (ScreenTemplatesTarnwick::Has(screen)) screens->ShowGUI(screen);
    else Heard(screen);
}

void GameStartStandInTarnwick::GoOnAfterResult() {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    Request(data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX ? GUINamesTarnwick::Prize
                                                                       : GUINamesTarnwick::Home);
}

void GameStartStandInTarnwick::Update() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller || !screens_.Get()) return;
    const float now = engine::Time::unscaledTime();
    if (!firstScreenSeen_) {
        DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        if (dataLoadedAt_ < 0.0f && data && data->IsDataLoaded) dataLoadedAt_ = now;
        if (dataLoadedAt_ >= 0.0f && now - dataLoadedAt_ >= firstScreenSeconds) {
            firstScreenSeen_ = true;
            ++stepsDone;
            GoOnAfterResult();
        }
    }
    // One step a frame, in the order heard; a step may queue the next.
    if (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.erase(steps_.begin());
        ++stepsDone;
        switch (step) {
            case Step::Result:
                controller->LoadLevel();
                GoOnAfterResult();
                break;
            case Step::Prize: Request(GUINamesTarnwick::Home); break;
            case Step::Home: DoHome(*controller); break;
            case Step::ChooseRole:
                choosingRole_ = true;
                roleClockStarted_ = false;
                break;
            case Step::None: break;
        }
    }
    if (!choosingRole_) return;
    MapTarnwick* map = controller->CurrentMap.Get();
    if (!map || controller->IsLoadingLevel() || controller->IsPlaying) return;
    if (!roleClockStarted_) {
        roleClockStarted_ = true;
        chooseSince_ = now;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) StartRole(*controller, false);
    else if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) StartRole(*controller, true);
    else if (now - chooseSince_ >= waitForRoleSeconds)
        StartRole(*controller, engine::Random::Range(0, 2) == 1);  // as team selection's random role
}

void GameStartStandInTarnwick::DoHome(GamePlayControllerTarnwick& controller) {
    // As the home screen's play button: a tutorial has its own side, any other level its team selection.
    if (const auto& level = controller.CurrentLevelData; level && level->IsTutorial) {
        ++gamesStarted;
        if (level->PlayerTeam == Team::Hider) controller.StartPlayWithHiderRole();
        else controller.StartPlayWithSeekerRole();
        return;
    }
    Request(GUINamesTarnwick::SelectTeam);
}

void GameStartStandInTarnwick::StartRole(GamePlayControllerTarnwick& controller, bool hider) {
    choosingRole_ = false;
    ++gamesStarted;
    if (hider) controller.StartPlayWithHiderRole();
    else controller.StartPlayWithSeekerRole();
}
