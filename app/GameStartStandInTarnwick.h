#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class GamePlayControllerTarnwick;
namespace FerroExtension::GUI {
class GUIController;
}

// Starts and ends games the way the screens that do not exist yet will: the
// home screen's play button, team selection, and the result screens'
// buttons. When the controller has a registered map, is not loading, not
// playing and no game is in progress: on a tutorial level it starts the
// level's own side at once (the no-argument start of its PlayerTeam);
// otherwise it waits up to waitForRoleSeconds of real time for the key 1
// (seeker) or 2 (hider) and starts that role's no-argument start, or a
// random side (engine::Random) when no key came. After a game finishes, once
// the controller has asked the screen manager for "WinGUI" or "LoseGUI" (the
// result screen would now be up), it loads the level again, as the win
// screen's collect button and the lose screen's home button will (a win has
// already advanced the level counter). No revive is taken.
// Only app code drives it (the autopilot presses keys like a person).
class GameStartStandInTarnwick : public engine::Behaviour {
public:
    float waitForRoleSeconds = 1.0f;  // real time, from when a game can start
    // Without a screen manager to hear the result screen's request from: game time from the end of a
    // game to when that screen would be up (the controller's wait).
    float resultDelaySeconds = 3.0f;

    enum class Phase {
        WaitingForLevel,  // no map yet, or a level is loading
        ChoosingRole,     // a game can start: listening for 1 or 2
        Started,          // a role start was called: role reveal, then play
        Finished,         // the game ended: waiting for the result screen's moment
        Reloading,        // LoadLevel called: waiting for the new map
    };
    Phase phase() const { return phase_; }
    // Games this stand-in started / saw finish / left unfinished.
    int gamesStarted = 0;
    int gamesFinished = 0;
    int gamesAbandoned = 0;

    // Leaves the game in progress (started or in play) without finishing it
    // and loads the level again: the autoplay run's time limit. Does nothing
    // when no game is in progress.
    void AbandonGame();

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartRole(GamePlayControllerTarnwick& controller, bool hider);
    void Reload(GamePlayControllerTarnwick& controller);
    Phase phase_ = Phase::WaitingForLevel;
    float chooseSince_ = 0.0f;    // real time the role wait began
    float finishedAt_ = 0.0f;     // game time the game ended
    bool sawPlaying_ = false;     // the started game has reached play
    int reloadFromMapId_ = 0;     // the map that was current when LoadLevel was called
    bool resultAsked_ = false;    // the controller asked for a result screen since the game ended
    engine::Handle<FerroExtension::GUI::GUIController> screens_;
    engine::EventToken showToken_ = 0;
};
