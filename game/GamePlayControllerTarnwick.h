#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/Singleton.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

namespace engine {
class AudioClip;
class Camera;
class SpriteRenderer;
}  // namespace engine

class CharacterDataTarnwick;
class GameCharactersControllerTarnwick;
class LevelDataVelmora;
class MapTarnwick;
class PlayerTarnwick;
class WeaponDataTarnwick;

// Owns the life of a game: waits for the progress data, loads the current
// level's scene on top of the main scene, starts a role, starts play when the
// role reveal closes, finishes the game as won or lost and shows the result
// screen after 3 s of game time, revives once. Lives in the main scene for the
// whole run; the map of each level registers itself here.
class GamePlayControllerTarnwick : public FerroExtension::Common::Singleton<GamePlayControllerTarnwick> {
public:
    // Scene data (set by the main scene's builder).
    PlayerTarnwick* player = nullptr;                                // the one player object of the run
    GameCharactersControllerTarnwick* charactersController = nullptr;  // the roster, a child of this object
    std::vector<std::shared_ptr<engine::AudioClip>> bgAudios;        // may be empty: no music change
    // A sky of the gradient renderer: top, horizon and bottom colours (linear 0..1).
    struct SkyLook {
        glm::vec3 top{0.25f, 0.47f, 0.85f}, horizon{0.72f, 0.84f, 0.95f}, bottom{0.45f, 0.45f, 0.48f};
    };
    std::vector<SkyLook> skyboxMat;                                  // may be empty: the sky stays
    engine::Handle<engine::SpriteRenderer> mapRada;                  // may read as null
    engine::Handle<engine::Camera> miniMapCamera;                    // may read as null

    engine::Handle<MapTarnwick> CurrentMap;  // null while a level is loading
    bool IsPlaying = false;

    // Raised when a new map registers: every pick-up on the ground recycles itself.
    static engine::StaticEvent<> OnRecyleItems;
    // True when the scan skill starts, false when it ends or a game finishes.
    static engine::StaticEvent<bool> TurnOnOffScan;
    // Raised when the HUD is hidden at the end of a game (the HUD's timers stop on it).
    static engine::StaticEvent<> OnGameEnd;

    std::shared_ptr<LevelDataVelmora> CurrentLevelData;  // the record of the loaded level; null before the first load
    int reviveTime = 0;
    std::shared_ptr<WeaponDataTarnwick> startWeaponData;  // set by the hider starts; the seeker starts leave it
    float timeShowFull = 0.0f;  // seconds of play since the last load or in-game interstitial

    // How the controller opens and hides screens (the screen manager sits above
    // play; the main scene connects it). `show` takes the screen's name and its
    // parameter list, null for none. Either may be empty: the call is skipped.
    struct ScreenCalls {
        std::function<void(const std::string& name, const GUIParamsTarnwick::Params* params)> show;
        std::function<void(const std::string& name)> hide;
    };
    ScreenCalls screens;

    // Developer keys (time scale, scan, visibility, prize box) are read only
    // when this is set (--dev); stray keys never change a game otherwise.
    bool devKeys = false;

    PlayerTarnwick* CurrentPlayer() const { return player; }
    GameCharactersControllerTarnwick* CharactersController() const { return charactersController; }
    bool CanUseSkill() const;
    bool CanReload() const;

    void SetUp() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel();
    void SetCurrentMap(MapTarnwick* map);
    void StartPlayWithSeekerRole(int characterId);
    void StartPlayWithSeekerRole();
    void StartPlayWithHiderRole(int weaponId);
    void StartPlayWithHiderRole();
    void CreateGame(MapTarnwick* map, const LevelDataVelmora& data, Team playerTeam);
    // Starts play once a role start ran: the role reveal's close calls it (connected by the main scene).
    void StartPlay();
    void FinishGame(Team teamWin);
    void WinGame();
    void LoseGame();
    void Revive();
    Team GetCurTeam() const;
    void LoadNext();
    void SetPlayerVisible(bool visible);
    void SetPlayerSpeed(bool isOn);
    void AddPlayerBullet();
    void ResetPlayerBullet();
    void PlayerJump();
    void SoftVibrate();

    // The scene-loading sequence: additive, asynchronous; finish (may be
    // empty) runs one frame after the load is done.
    void LoadSceneAsync(int sceneName, std::function<void()> finish);

    // True from LoadLevel until the new level's map has registered: role
    // starts asked for meanwhile wait for it and then run.
    bool IsLoadingLevel() const { return loadingLevel_; }

private:
    engine::Coroutine WaitForData();
    engine::Coroutine DelayedResult(bool win);
    // Runs start now, or once the loading level's map has registered.
    void WhenMapReady(std::function<void()> start);
    void StartRole(Team team, std::shared_ptr<CharacterDataTarnwick> seeker, std::shared_ptr<WeaponDataTarnwick> weapon);
    void ReadDeveloperKeys();
    void ShowGUI(const std::string& name);
    void ShowGUI(const std::string& name, const GUIParamsTarnwick::Params& params);
    void HideGUI(const std::string& name);
    bool loadingLevel_ = false;
    bool roleShown_ = false;   // a role start ran; StartPlay is due when the role reveal closes
    bool lastGameWon_ = false;
    engine::CoroutineHandle result_;
    std::vector<std::function<void()>> pendingStarts_;
};
