#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class GamePlayControllerTarnwick;
namespace FerroExtension::GUI {
class GUIController;
}

// Does the steps of the flow's screens that have no template yet, as those
// screens will, so a game goes round with whichever screens exist. It hears
// every screen request (GUIController::OnShowRequested) and acts on those
// naming a screen of the flow without a template:
// - the win or lose screen: loads the level again (a win has already advanced
//   the level counter; no coins, no revive) and goes on to the prize box at
//   three keys, else home;
// - the prize box: home;
// - home: the play button: a tutorial level starts its own side at once (the
//   no-argument start of its PlayerTeam), any other opens team selection;
// - team selection: waits up to waitForRoleSeconds of real time, once the map
//   is ready, for the key 1 (seeker) or 2 (hider) and starts that role's
//   no-argument start, or a random side (engine::Random) when no key came.
// Going on to a screen that exists opens it through the screen manager; to one
// that does not, does its step here. At app start, when no first screen has
// been asked for within firstScreenSeconds of real time after the progress
// data loaded (no loading screen to open it), it goes on as after a result.
// With every screen of the flow and a loading screen in the game it does
// nothing. Only app code drives it (the autopilot presses keys like a
// person); it needs the screen manager and does nothing without one.
class GameStartStandInTarnwick : public engine::Behaviour {
public:
    float waitForRoleSeconds = 1.0f;   // real time, from when the map is ready
    float firstScreenSeconds = 4.0f;   // real time, from when the progress data loaded

    // Games this stand-in started a role for (team selection missing).
    int gamesStarted = 0;
    // Screen steps it did in place of a missing screen (the first screen's opening among them).
    int stepsDone = 0;

    // Goes on from a game left or finished as the result screens do: the prize
    // box at three stored keys, else home (each through its screen or here).
    void GoOnAfterResult();

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Step { None, Result, Prize, Home, ChooseRole };
    void Request(const std::string& screen);
    void Heard(const std::string& screen);
    void DoHome(GamePlayControllerTarnwick& controller);
    void StartRole(GamePlayControllerTarnwick& controller, bool hider);
    std::vector<Step> steps_;         // heard, done in order in Update
    bool choosingRole_ = false;
    bool roleClockStarted_ = false;
    float chooseSince_ = 0.0f;        // real time the role wait began (map ready)
    bool firstScreenSeen_ = false;
    float dataLoadedAt_ = -1.0f;      // real time the progress data was first seen loaded
    engine::Handle<FerroExtension::GUI::GUIController> screens_;
    engine::EventToken showToken_ = 0;
};
