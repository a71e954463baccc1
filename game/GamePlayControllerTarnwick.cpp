/*
 * Takes a game from the stored level to its result screen in steps that different callers trigger.
 * LoadLevel puts the scene on top of the running one, the new map reports to SetCurrentMap, a role
 * start sets up player, characters and items, and StartPlay sets them going. FinishGame then picks
 * win or loss, and DelayedResult shows the screen. Three flags keep the steps in order:
 * loadingLevel_ makes role starts wait, roleShown_ lets StartPlay through once, and IsPlaying
 * guards the skills, the finish and the revive. Audio, ads, analytics and the roster are
 * null-checked, so play goes on without them.
 */
#include "game/GamePlayControllerTarnwick.h"

#include <any>

#include "audio/AudioManager.h"
#include "audio/Vibrator.h"
#include "characters/PlayerTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/args/GamePlayGUIArgsTarnwick.h"
#include "screens/args/LoseGUIArgsTarnwick.h"
#include "engine/core/Handle.h"
#include "services/LogEventManager.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"

engine::StaticEvent<> GamePlayControllerTarnwick::OnRecyleItems;
engine::StaticEvent<bool> GamePlayControllerTarnwick::TurnOnOffScan;
engine::StaticEvent<> GamePlayControllerTarnwick::OnGameEnd;

namespace {
using Params = GUIParamsTarnwick::Params;

// The level events, when analytics exists; n is the stored level counter.
void SendLevelEvent(const char* what) {
    auto* log = LogEventManager::Ins();
    auto* data = DataManagerTarnwick::Ins();
    // With the counter at 7, "start" is sent as Level_7_start.
    if (log && data) log->SendEvent("Level_" + std::to_string(data->CurrentLevel()) + "_" + what);
}
}  // namespace

void GamePlayControllerTarnwick::ShowGUI(const std::string& name) {
    if (screens.show) screens.show(name, nullptr);
}
void GamePlayControllerTarnwick::ShowGUI(const std::string& name, const Params& params) {
    // The list goes out by address, and StartRole passes a temporary, so the pointer is good only
    // until the call returns.
    if (screens.show) screens.show(name, &params);
}
void GamePlayControllerTarnwick::HideGUI(const std::string& name) {
    if (screens.hide) screens.hide(name);
}

void GamePlayControllerTarnwick::SetUp() {}

void GamePlayControllerTarnwick::Start() {
    StartCoroutine(WaitForData());
}

void GamePlayControllerTarnwick::OnDestroy() {
    Singleton::OnDestroy();
}

engine::Coroutine GamePlayControllerTarnwick::WaitForData() {
    // The store is looked up anew at each poll, because it may not exist yet when this object
    // starts.
    co_await engine::WaitUntil{[] {
        auto* data = DataManagerTarnwick::Ins();
        return data && data->IsDataLoaded;
    }};
    LoadLevel();
}

bool GamePlayControllerTarnwick::CanUseSkill() const {
    return player && player->isActiving && player->IsAlive && !player->isAttacking && !player->isKnockingBack &&
           IsPlaying;
}

// CanUseSkill is false for a null player, so the order of the two tests is what makes the
// dereference valid.
bool GamePlayControllerTarnwick::CanReload() const { return CanUseSkill() && player->CanReload; }

// May be called in the middle of a game as well as between games. It first ends what the old game
// still has running, then copies the new level's record, and last starts the load; the role starts
// stay queued until the new map registers.
void GamePlayControllerTarnwick::LoadLevel() {
    auto* data = DataManagerTarnwick::Ins();
    ENGINE_FAIL_IF(!data || !data->CurrentLevelData(), "no progress store or no level record to load");
    timeShowFull = 0.0f;
    // Leaving a game without a result (the settings screen's home button, an
    // autoplay time-out) ends play: nothing of the old game keeps running
    // behind the home screen.
    if (IsPlaying) {
        // Cleared before the events go out: a listener that calls FinishGame now gets nothing, so
        // a game that was left counts neither as won nor as lost.
        IsPlaying = false;
        TurnOnOffScan.Invoke(false);
        HideGUI(GUINamesTarnwick::GamePlay);
        OnGameEnd.Invoke();
    }
    // A result screen may still be waiting out its delay; without this it would open over the new
    // level.
    if (result_) StopCoroutine(result_);
    // Closing a reveal left from the old game must not start play while the new map is still
    // loading.
    roleShown_ = false;
    if (!skyboxMat.empty()) {
        // The index relies on Range leaving out its upper end: three skies give 0, 1 or 2.
        const SkyLook& sky = skyboxMat[engine::Random::Range(0, static_cast<int>(skyboxMat.size()))];
        auto& settings = engine::RenderSettings::Current();
        settings.skyTop = sky.top;
        settings.skyHorizon = sky.horizon;
        settings.skyBottom = sky.bottom;
    }
    // Read before the record is replaced below, since the old scene's id is found nowhere else. On
    // the first load it is -1 and nothing is unloaded.
    const int previousScene = CurrentLevelData ? CurrentLevelData->SceneId : -1;
    // A copy, not a view of the store: WinGame moves the store on to the next level while this
    // scene is still loaded, and the next load needs this SceneId to unload it.
    CurrentLevelData = std::make_shared<LevelDataVelmora>(*data->CurrentLevelData());
    if (auto* rada = mapRada.Get()) {
        rada->SetSprite(PictureLibraryTarnwick::Get(CurrentLevelData->MiniMapImage));
        rada->transform().SetPosition(CurrentLevelData->MiniMapPos);
        // The picture is drawn to span what the camera sees: a square of twice its half-height.
        rada->size = glm::vec2(2.0f * CurrentLevelData->MiniMapCamSize);
    }
    if (auto* cam = miniMapCamera.Get()) {
        cam->orthographicSize = CurrentLevelData->MiniMapCamSize;
        cam->transform().SetPosition(CurrentLevelData->MiniMapCamPos);
    }
    // Role starts wait for the new map: the old one (still loaded for a
    // frame or two) must not host the next game.
    CurrentMap = nullptr;
    loadingLevel_ = true;
    // The old scene goes only after the new one is in, so for a short time both are loaded. The id
    // is captured by value because CurrentLevelData already describes the new level.
    LoadSceneAsync(CurrentLevelData->SceneId, [previousScene] {
        if (previousScene >= 0) engine::SceneManager::UnloadSceneAsync(previousScene);
    });
}

void GamePlayControllerTarnwick::LoadSceneAsync(int sceneName, std::function<void()> finish) {
    engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    ENGINE_FAIL_IF(!op, "scene {} cannot be loaded", sceneName);
    // The lambda captures nothing and takes its state as parameters: those are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    StartCoroutine([](engine::AsyncOperationPtr op, std::function<void()> finish) -> engine::Coroutine {
        // A raw pointer (op lives on in the frame's parameter): with GCC 12 a predicate
        // that owns heap memory is freed twice when the frame ends (use after free).
        co_await engine::WaitUntil{[done = op.get()] { return done->isDone(); }};
        co_await engine::NextFrame{};
        if (finish) finish();
    }(op, std::move(finish)));
}

// The map calls this from its Start. A null map still recycles characters and pick-ups, but leaves
// the loading flag and the queued starts as they are.
void GamePlayControllerTarnwick::SetCurrentMap(MapTarnwick* map) {
    CurrentMap = map;
    if (map) map->ChangeCameraToAllView();
    // Characters and pick-ups of the old level are recycled before the queued starts run; the
    // other way round, the ones those starts create would be swept away too.
    if (charactersController) charactersController->RecycleAllObject();
    OnRecyleItems.Invoke();
    if (!map) return;
    loadingLevel_ = false;
    std::vector<std::function<void()>> starts;
    // The queue is emptied into a local list first, so each start runs once and one that queues
    // another cannot disturb the loop.
    starts.swap(pendingStarts_);
    for (auto& start : starts) start();
}

// Three outcomes: start is queued while a level loads, dropped with an error when there is neither
// a load nor a map, and otherwise run before this returns. As it may run much later, the callers
// look up the data store inside the lambda and not before it.
void GamePlayControllerTarnwick::WhenMapReady(std::function<void()> start) {
    if (loadingLevel_ || !CurrentMap.Get()) {
        if (!loadingLevel_) {
            engine::Debug::LogError("GamePlayControllerTarnwick: a role start with no level loaded is ignored");
            return;
        }
        pendingStarts_.push_back(std::move(start));
        return;
    }
    start();
}

void GamePlayControllerTarnwick::StartPlayWithSeekerRole(int characterId) {
    WhenMapReady([this, characterId] {
        auto* data = DataManagerTarnwick::Ins();
        // A missing store or record arrives as null and is turned down by StartRole's own check.
        StartRole(Team::Seeker, data ? data->GetSeekerCharacterData(characterId) : nullptr, nullptr);
    });
}

void GamePlayControllerTarnwick::StartPlayWithSeekerRole() {
    WhenMapReady([this] {
        auto* data = DataManagerTarnwick::Ins();
        StartRole(Team::Seeker, data ? data->GetRandomSeekerCharacterData() : nullptr, nullptr);
    });
}

void GamePlayControllerTarnwick::StartPlayWithHiderRole(int weaponId) {
    WhenMapReady([this, weaponId] {
        auto* data = DataManagerTarnwick::Ins();
        if (!data) return;
        const bool tutorial = data->CurrentLevelData() && data->CurrentLevelData()->IsTutorial;
        // A tutorial level overrides the choice: asking for weapon 9 there still gives record 4.
        // The record is kept in a member because StartPlay hands it to the HUD later.
        startWeaponData = data->GetWeaponData(tutorial ? 4 : weaponId);
        StartRole(Team::Hider, nullptr, startWeaponData);
    });
}

void GamePlayControllerTarnwick::StartPlayWithHiderRole() {
    WhenMapReady([this] {
        auto* data = DataManagerTarnwick::Ins();
        if (!data) return;
        const bool tutorial = data->CurrentLevelData() && data->CurrentLevelData()->IsTutorial;
        startWeaponData = tutorial ? data->GetWeaponData(4) : data->GetRandomWeaponData(false);
        StartRole(Team::Hider, nullptr, startWeaponData);
    });
}

// Common end of the four role starts. A seeker comes with a character record and a hider with a
// weapon record; the other pointer is null. The start point is picked first because CreateGame
// places the player on it and the characters are created from the same map.
void GamePlayControllerTarnwick::StartRole(Team team, std::shared_ptr<CharacterDataTarnwick> seeker,
                                           std::shared_ptr<WeaponDataTarnwick> weapon) {
    MapTarnwick* map = CurrentMap.Get();
    auto* data = DataManagerTarnwick::Ins();
    ENGINE_FAIL_IF(!map || !data || !data->CurrentLevelData() || !player, "a role start without a map, data or player");
    ENGINE_FAIL_IF(team == Team::Seeker ? !seeker : !weapon, "a role start without its record");
    map->SetPlayerPos(team);
    // SetPlayerPos leaves no point when the team's list is empty, so this can be tested only after
    // it.
    ENGINE_FAIL_IF(!map->PlayerPos(), "the map has no start point for the player's team");
    const LevelDataVelmora level = *data->CurrentLevelData();
    // StartPlay uses this up, so one role start leads to one start of play at most.
    roleShown_ = true;
    if (team == Team::Seeker) {
        // The reader must cast each entry back to its exact type: Team first, then a shared_ptr to
        // the character record here or to the weapon record in the hider branch.
        ShowGUI(GUINamesTarnwick::ShowRole, Params{std::any(team), std::any(seeker)});
        player->SetSeekerRole(seeker);
    } else {
        ShowGUI(GUINamesTarnwick::ShowRole, Params{std::any(team), std::any(weapon)});
        player->SetHiderRole(weapon);
    }
    CreateGame(map, level, team);
    // The key is placed in ordinary levels only; a tutorial level gets boosters and weapons alone.
    map->CreateItem(!level.IsTutorial);
}

// Public, so it repeats the checks instead of counting on StartRole. The map must already have a
// start point from SetPlayerPos. Ally and enemy numbers are meant relative to playerTeam, which is
// why the team goes along with them.
void GamePlayControllerTarnwick::CreateGame(MapTarnwick* map, const LevelDataVelmora& data, Team playerTeam) {
    ENGINE_FAIL_IF(!map || !player || !map->PlayerPos(), "CreateGame without a map, a player or a start point");
    player->ResetAllState(map->PlayerPos()->position());
    if (charactersController)
        charactersController->CreateCharacters(*map, data.NumOfAlly, data.NumOfEnemy, data.AllyOpenDoorChance,
                                               data.EnemyOpenDoorChance, playerTeam);
}

void GamePlayControllerTarnwick::StartPlay() {
    // The role reveal closes for other reasons too (a screen reopened for a
    // picture): play starts only for the role that was just set up.
    if (!roleShown_ || IsPlaying || !player) return;
    roleShown_ = false;
    SendLevelEvent("start");
    // Revives are counted per game, so one used in an earlier game does not block this one.
    reviveTime = 0;
    IsPlaying = true;
    if (!bgAudios.empty())
        if (auto* audio = AudioManager::Ins())
            audio->ChangeBGMusic(bgAudios[engine::Random::Range(0, static_cast<int>(bgAudios.size()))]);
    // The player joins the roster before its activingHiders and activingSeekers are read for the
    // HUD below.
    if (charactersController) charactersController->AddPlayer(player);
    player->StartPlay();
    GamePlayGUIArgsTarnwick hud;
    hud.newGame = true;
    if (charactersController) {
        hud.hiders = charactersController->activingHiders;
        hud.seekers = charactersController->activingSeekers;
    }
    hud.team = player->CurrentTeam;
    // Only the hider starts set this. In a seeker game it is null or left from an earlier game, so
    // it has meaning only together with the team.
    hud.weapon = startWeaponData;
    hud.fullHP = player->MaxHP();
    ShowGUI(GUINamesTarnwick::GamePlay, hud.Write());
    if (charactersController) charactersController->CallAllCharacterToPlay();
}

void GamePlayControllerTarnwick::Update() {
    // Tested before the IsPlaying check, so this key works between games too; the other developer
    // keys work only during play.
    if (devKeys && engine::Input::GetKeyDown(engine::KeyCode::N)) ShowGUI(GUINamesTarnwick::Prize);
    if (!IsPlaying) return;
    if (devKeys) ReadDeveloperKeys();
    if (charactersController) charactersController->CheckAndSetNearestOpponent();
    timeShowFull += engine::Time::deltaTime();
    const RemoteConfigManager* config = RemoteConfigManager::Ins();
    MaxMediationController* ads = MaxMediationController::Ins();
    // With a cap of 90, the request goes out in the first frame that brings the sum to 90 or more.
    // While the config or the ads are absent the sum keeps growing, and the request is due as soon
    // as both exist.
    if (config && ads && timeShowFull >= config->fullGameplayCappingTime) {
        // The gateway applies its own cap; the counter restarts either way.
        timeShowFull = 0.0f;
        ads->ShowInterstitial("gameplay", nullptr, false);
    }
}

void GamePlayControllerTarnwick::ReadDeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    // The scale stays until the right arrow resets it. Waits in game time stretch with it: the 3 s
    // before a result take 15 s at 0.2.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) engine::Time::SetTimeScale(0.2f);
    if (Input::GetKeyDown(KeyCode::RightArrow)) engine::Time::SetTimeScale(1.0f);
    if (Input::GetKeyDown(KeyCode::V)) TurnOnOffScan.Invoke(true);
    if (Input::GetKeyDown(KeyCode::C)) TurnOnOffScan.Invoke(false);
    if (Input::GetKeyDown(KeyCode::Z)) SetPlayerVisible(true);
    if (Input::GetKeyDown(KeyCode::X)) SetPlayerVisible(false);
}

void GamePlayControllerTarnwick::FinishGame(Team teamWin) {
    // Several deaths may report the same end; the first call decides and later ones stop here.
    if (!IsPlaying) return;
    if (auto* ads = MaxMediationController::Ins()) ads->ShowBanner();
    TurnOnOffScan.Invoke(false);
    HideGUI(GUINamesTarnwick::GamePlay);
    OnGameEnd.Invoke();
    if (charactersController) charactersController->FinishGame(teamWin);
    IsPlaying = false;
    // The winner is compared with the player's own team: when Seeker wins and the player is a
    // Hider, the game is lost.
    if (teamWin == GetCurTeam()) WinGame();
    else LoseGame();
}

void GamePlayControllerTarnwick::WinGame() {
    lastGameWon_ = true;
    if (auto* audio = AudioManager::Ins()) audio->PlaySFX(4, false, nullptr);
    SendLevelEvent("passed");  // the counter before it advances
    if (auto* data = DataManagerTarnwick::Ins()) {
        data->NumLevelPlay += 1;
        // The counter moves at the moment of the win, not when the next level loads, so a plain
        // LoadLevel afterwards already loads the next one.
        data->SetCurrentLevel(data->CurrentLevel() + 1);
    }
    if (result_) StopCoroutine(result_);
    result_ = StartCoroutine(DelayedResult(true));
}

// Leaves the level counter alone, so the next LoadLevel brings the same level again.
void GamePlayControllerTarnwick::LoseGame() {
    lastGameWon_ = false;
    if (auto* audio = AudioManager::Ins()) audio->PlaySFX(3, false, nullptr);
    SendLevelEvent("failed");
    if (result_) StopCoroutine(result_);
    result_ = StartCoroutine(DelayedResult(false));
}

engine::Coroutine GamePlayControllerTarnwick::DelayedResult(bool win) {
    co_await engine::WaitForSeconds{3.0f};
    // The result screen comes after an interstitial when one is due; the
    // lose screen's revive offer is read when it is shown. A request the
    // gateway does not show still runs its callback, one frame later.
    auto show = [self = engine::Handle<GamePlayControllerTarnwick>(this), win] {
        GamePlayControllerTarnwick* c = self.Get();
        if (!c) return;
        if (win) c->ShowGUI(GUINamesTarnwick::Win);
        else c->ShowGUI(GUINamesTarnwick::Lose, LoseGUIArgsTarnwick{c->reviveTime <= 0}.Write());
    };
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    MaxMediationController* ads = MaxMediationController::Ins();
    if (data && data->CanShowFull() && ads) ads->ShowInterstitial(win ? "win" : "lose", show, true);
    else show();
}

void GamePlayControllerTarnwick::Revive() {
    // Only a lost game, once: a second request (a double press, a stale
    // screen) is not a second revive.
    if (IsPlaying || lastGameWon_ || reviveTime >= ConstantsTarnwick::MAX_TIME_REVIVE || !player) return;
    // Set before the opponent check below, because FinishGame does nothing while this is false.
    IsPlaying = true;
    reviveTime += 1;
    ShowGUI(GUINamesTarnwick::GamePlay, GamePlayGUIArgsTarnwick{}.Write());  // the short form: newGame false
    if (charactersController) {
        charactersController->Revive();
        // A bullet in flight may have killed the last opponent after the
        // player died: with nobody left to fight the revived game is won.
        if (charactersController->GetActivingCharacters(GetCurTeam() == Team::Hider ? Team::Seeker : Team::Hider)
                .empty())
            FinishGame(GetCurTeam());
    }
}

// Falls back to Hider when there is no player, so callers get a valid team in either case.
Team GamePlayControllerTarnwick::GetCurTeam() const { return player ? player->CurrentTeam : Team::Hider; }

void GamePlayControllerTarnwick::LoadNext() {
    // Adds its own step to the counter. From level 7, a win followed by LoadLevel loads 8, while a
    // win followed by this call loads 9.
    if (auto* data = DataManagerTarnwick::Ins()) data->SetCurrentLevel(data->CurrentLevel() + 1);
    LoadLevel();
}

void GamePlayControllerTarnwick::SetPlayerVisible(bool visible) {
    if (player) player->SetVisible(visible);
}

void GamePlayControllerTarnwick::SetPlayerSpeed(bool isOn) {
    engine::Debug::Log("OnEndSpeedSkill");
    if (player) player->SetBoosterSpeed(isOn);
}

// Each use of the skill adds its bullets to those granted before (the player's
// AddExtraBullet sets the total it is given).
void GamePlayControllerTarnwick::AddPlayerBullet() {
    // With 5 bullets granted before and a skill worth 10, the total passed is 15.
    if (player) player->AddExtraBullet(player->numBulletAdds + ConstantsTarnwick::NUM_ADD_BULLET_SKILL);
}

void GamePlayControllerTarnwick::ResetPlayerBullet() {
    if (player) player->ResetExtraBullet();
}

void GamePlayControllerTarnwick::PlayerJump() {
    if (player) player->Jump();
}

void GamePlayControllerTarnwick::SoftVibrate() {
    auto* data = DataManagerTarnwick::Ins();
    // The player's vibration setting lives in the progress store; without a store there is no
    // vibration.
    if (data && data->CanVibrate()) Vibrator::Vibrate(engine::HapticType::SoftImpact, this);
}
