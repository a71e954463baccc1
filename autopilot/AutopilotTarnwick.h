#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "autopilot/AutopilotRouteTarnwick.h"
#include "autopilot/AutopilotScreensTarnwick.h"
#include "autopilot/AutopilotSightTarnwick.h"
#include "autopilot/ScreenButtonsTarnwick.h"
#include "autopilot/TouchFingerTarnwick.h"
#include "autopilot/ViewTurnerTarnwick.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"

class CharacterTarnwick;
class CollectableItemTarnwick;
class GamePlayControllerTarnwick;
class MapTarnwick;
class PlayerTarnwick;

// Plays the user's side as a person would. It knows only what a person at
// the screen could know (AutopilotSightTarnwick: what the camera shows and
// walls do not hide, what the scan skill draws, what the mini-map shows when
// it opens it, what it remembers of those for a while; its own health and
// weapon from the HUD; the level's floor plan from the mini-map's square)
// and acts only through injected input: one finger held on the left half of
// the screen as the floating joystick, one dragging on the right half to turn
// the view, Space to jump, and the HUD's mini-map button and the mini-map's
// close button pressed at their centres. Around a game it goes through the
// screens by their buttons (AutopilotScreensTarnwick). It never calls a game
// operation. Every choice it draws comes from engine::Random and every wait
// runs on the engine's clocks, so a seed and a fresh data folder repeat a run
// exactly.
//
// Aims: either side walks to the nearest opponent it knows of (seen, or
// remembered where it was last seen) and faces it once seen (the player
// attacks by itself once its weapon's hit test finds the target); with none
// known it searches the level, going to the nearest part of the floor it has
// not seen lately while its view sweeps from side to side; struck by someone
// unseen, it turns round. Either side turns aside for a pick-up it has seen
// near its way. Progress is watched: a walk that stalls jumps and plans
// again, and after repeated stalls takes a short random detour.
class AutopilotTarnwick : public engine::Behaviour {
public:
    // Tunables (one place; seconds are game time unless said).
    float replanSeconds = 0.5f;        // between two choices of what to walk to
    float stallSeconds = 0.8f;         // wanting to walk this long with too little progress is a stall
    float stallMetres = 0.35f;         // the progress that is too little over stallSeconds
    float detourSeconds = 1.5f;        // length of the random walk after repeated stalls
    int stallsBeforeDetour = 2;        // stalls in a row that send it on a detour
    float itemDetourMetres = 6.0f;     // a pick-up counts as on the way when it lengthens the walk by at most this
    float itemAloneMetres = 25.0f;     // with no opponent to walk to: pick-ups up to this far along a path
    float itemGiveUpSeconds = 1.0f;    // standing at a pick-up this long without taking it: leave it alone
    float itemIgnoreSeconds = 20.0f;   // for this long
    float weaponHuntMetres = 60.0f;    // disarmed (a gun with an empty magazine and no reload coming): weapons this far
    float faceOpponentMetres = 14.0f;  // an opponent in open sight this near is faced rather than the way ahead
    float rangedStandOff = 0.6f;       // a ranged weapon stops walking at this share of its attack range
    float rangedTooClose = 2.5f;       // metres: nearer than this a ranged weapon backs away, still facing
    // As a person: an opponent newly faced is turned to only after a reaction
    // time (game seconds, drawn per opponent), first with an aim error (up to
    // this many degrees either way) that shrinks to nothing over aimSettleSeconds.
    float minFaceReactionSeconds = 0.3f, maxFaceReactionSeconds = 0.6f;
    float aimErrorDegrees = 12.0f;
    float aimSettleSeconds = 1.5f;
    // People have off days: each game, with this chance (drawn from the run's
    // random stream when the game starts), the reaction times and the aim error
    // above are this many times larger, for that whole game.
    float offDayChance = 0.3f;
    float offDayFactor = 4.0f;
    // Searching, the view sweeps this many degrees either way of the walk, once every lookAroundSeconds.
    float lookAroundDegrees = 45.0f;
    float lookAroundSeconds = 4.0f;
    float lookSeconds = 0.15f;         // game seconds between two looks
    float lookBackSeconds = 1.2f;      // struck by an opponent it does not see: it looks round this long
    // Knowing of no opponent this long (game seconds), it opens the mini-map now and then (with this
    // chance per spell) and looks at it for miniMapLookSeconds of real time before closing it.
    float miniMapAfterSeconds = 20.0f;
    float miniMapChance = 0.5f;
    float miniMapLookSeconds = 1.5f;
    AutopilotSightTarnwick sight;
    bool offDay() const { return offDay_; }
    float joystickPixels = 60.0f;      // how far the steering finger sits from where it landed
    float maxDragReach = 0.2f;         // share of the screen's width the turning finger travels before re-landing
    // Turns the view as a desktop player does, with the captured mouse's motion, instead of a finger's
    // drag (tests of mouse look); where the pointer is not captured it turns nothing.
    bool mouseLook = false;

    // What it has done, for tests and the run's log.
    int jumps = 0;
    int stalls = 0;
    int detours = 0;
    int searches = 0;      // parts of the floor walked to while searching
    int miniMapLooks = 0;  // times it opened the mini-map

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Where the two fingers land (screen pixels): the left and right halves'
    // own rest points, moved off any user-interface control under them.
    glm::vec2 JoystickHome() const;
    glm::vec2 DragHome() const;
    const ViewTurnerTarnwick& turner() const { return turner_; }
    const AutopilotScreensTarnwick& screens() const { return screens_; }

    // Heading of a horizontal direction, degrees: 0 along +Z, 90 along +X.
    static float Heading(const glm::vec3& direction);

private:
    struct Key {
        engine::KeyCode code = engine::KeyCode::None;
        float atRealTime = 0.0f;  // when to press it
        bool down = false;        // pressed this frame, released the next
    };
    enum class GoalKind { None, Opponent, Item, Detour, Search };

    // Lists the pick-ups laid out on a newly loaded map.
    void WatchMap(GamePlayControllerTarnwick& controller);
    void RunKeys();
    // Looks (at most every lookSeconds) and keeps what it saw; a new map's floor plan first.
    void Look(GamePlayControllerTarnwick& controller, PlayerTarnwick& player);
    // Opens the mini-map when it is due, looks at it, closes it; true while the mini-map covers play.
    bool UseMiniMap(GamePlayControllerTarnwick& controller, PlayerTarnwick& player);
    bool StartSearch(PlayerTarnwick& player);
    void Play(GamePlayControllerTarnwick& controller, PlayerTarnwick& player);
    void ChooseGoal(GamePlayControllerTarnwick& controller, PlayerTarnwick& player);
    CharacterTarnwick* NearestOpponent(GamePlayControllerTarnwick& controller, PlayerTarnwick& player,
                                       float& pathLength);
    CollectableItemTarnwick* ItemOnTheWay(GamePlayControllerTarnwick& controller, PlayerTarnwick& player,
                                          CharacterTarnwick* opponent, float opponentPath, bool weaponsOnly = false);
    // A gun with an empty magazine: it fires no more until a reload completes or another weapon is taken.
    static bool Disarmed(const PlayerTarnwick& player);
    std::vector<CollectableItemTarnwick*> ItemsInPlay(GamePlayControllerTarnwick& controller);
    // Of those, the ones it has seen.
    std::vector<CollectableItemTarnwick*> KnownItems(GamePlayControllerTarnwick& controller);
    void FindPlacedItems(MapTarnwick& map);
    void CheckProgress(PlayerTarnwick& player, bool walking);
    void StartDetour(PlayerTarnwick& player);
    void Steer(PlayerTarnwick& player, const glm::vec3& worldDirection, bool walk);
    void Turn(PlayerTarnwick& player, float wantedHeading);
    void ReleaseFingers();
    void PressKey(engine::KeyCode code, float delaySeconds);
    static float ObservedHeading(PlayerTarnwick& player);
    static bool InOpenSight(const glm::vec3& from, const glm::vec3& to);
    // A pick-up's point on the mesh below it (pick-ups float above their spawn points); itself when none is near.
    glm::vec3 Ground(const glm::vec3& at, const PlayerTarnwick& player) const;
    bool Ignored(const CollectableItemTarnwick* item) const;
    int AreaMask(const PlayerTarnwick& player) const;

    static constexpr std::int64_t kJoystickFinger = 9101;
    static constexpr std::int64_t kDragFinger = 9102;
    TouchFingerTarnwick joystick_{kJoystickFinger};
    TouchFingerTarnwick drag_{kDragFinger};
    ViewTurnerTarnwick turner_;
    AutopilotScreensTarnwick screens_;
    AutopilotRouteTarnwick route_;
    std::vector<Key> keys_;

    int scannedMapId_ = 0;  // instance id of the map whose placed pick-ups are listed
    std::vector<engine::Handle<CollectableItemTarnwick>> placedItems_;
    // Pick-ups reached but not taken (out of reach of the body), with the game time until which they are left alone.
    std::vector<std::pair<int, float>> ignoredItems_;
    float atItemSince_ = -1.0f;  // game time the walk arrived at its pick-up; < 0 while not there
    bool wasPlaying_ = false;            // the player was in play last frame
    bool controllerWasPlaying_ = false;  // the controller's IsPlaying last frame
    int playMapId_ = 0;                  // instance id of the map the game in play started on
    int cellsMapId_ = 0;                 // instance id of the map the search grid was laid on
    float nextLookTime_ = 0.0f;
    float lastKnewTime_ = 0.0f;          // game time an opponent was last known
    float lastHP_ = -1.0f;
    float lookBackUntil_ = -1.0f;        // game time until which it looks round
    float lookBackHeading_ = 0.0f;
    int goalCell_ = -1;                  // index into sight.cells() while searching
    // The mini-map: when it asked to open it and when it first saw it open (real time); < 0 when not.
    static constexpr std::int64_t kMiniMapFinger = 9105;
    ScreenButtonsTarnwick miniMapButtons_{kMiniMapFinger};
    float miniMapAskedAt_ = -1.0f;
    float miniMapOpenSince_ = -1.0f;
    bool miniMapDrawn_ = false;          // the draw for this spell of knowing nothing was made

    GoalKind goalKind_ = GoalKind::None;
    engine::Handle<CharacterTarnwick> goalOpponent_;
    engine::Handle<CollectableItemTarnwick> goalItem_;
    float nextPlanTime_ = 0.0f;
    engine::Handle<CharacterTarnwick> faced_;  // the opponent last faced
    float facedSince_ = 0.0f;                  // game time it was first seen to face
    float faceReaction_ = 0.0f;
    float aimError_ = 0.0f;                    // degrees
    bool offDay_ = false;                      // this game is played slower and less precisely
    float detourUntil_ = 0.0f;
    // Progress watch: where the player stood when the watch began, and when.
    glm::vec3 watchFrom_{0.0f};
    float watchSince_ = 0.0f;
    int stallsInRow_ = 0;
    bool jumpPending_ = false;
};
