#include "autopilot/AutopilotTarnwick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot/AutopilotTargetTarnwick.h"
#include "characters/BotTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/CharacterTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/CollectableItemTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/MapTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "screens/MiniMapGUITarnwick.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"

namespace {
// Closer than this to the opponent it faces, a melee fighter stops pushing (it is in reach).
constexpr float kMeleeStopMetres = 1.1f;
// Pick-ups measured along paths when looking for one on the way.
constexpr int kItemPaths = 4;
// How far a detour goes, metres, and how far its end may lie from the mesh.
constexpr float kDetourMetres = 5.0f;
constexpr float kDetourSnapMetres = 3.0f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

Team Opposite(Team t) { return t == Team::Seeker ? Team::Hider : Team::Seeker; }

engine::Transform& FacingTransform(PlayerTarnwick& player) {
    if (PlayerRotatorTarnwick* r = player.Rotator())
        if (r->horizontalRotator) return *r->horizontalRotator;
    if (PlayerMoverTarnwick* m = player.Mover())
        if (m->mainBody) return *m->mainBody;
    return player.transform();
}

engine::Transform& SteeringTransform(PlayerTarnwick& player) {
    if (PlayerMoverTarnwick* m = player.Mover())
        if (m->mainBody) return *m->mainBody;
    return FacingTransform(player);
}

bool OverUI(glm::vec2 p) {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointOverUI(p);
}

// The first point of a small spiral around `preferred` that no control covers.
glm::vec2 FreePoint(glm::vec2 preferred, float minX, float maxX) {
    if (!OverUI(preferred)) return preferred;
    const float h = static_cast<float>(engine::Screen::height());
    const float step = 0.06f * h;
    for (int ring = 1; ring <= 6; ++ring)
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            glm::vec2 p = preferred + glm::vec2(std::cos(a), std::sin(a)) * (step * static_cast<float>(ring));
            p.x = std::clamp(p.x, minX, maxX);
            p.y = std::clamp(p.y, 1.0f, h - 1.0f);
            if (!OverUI(p)) return p;
        }
    return preferred;
}
}  // namespace

float AutopilotTarnwick::Heading(const glm::vec3& d) {
    return std::atan2(d.x, d.z) * 57.2957795f;
}

glm::vec2 AutopilotTarnwick::JoystickHome() const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return FreePoint({0.22f * w, 0.3f * h}, 1.0f, 0.45f * w);
}

glm::vec2 AutopilotTarnwick::DragHome() const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return FreePoint({0.75f * w, 0.5f * h}, 0.55f * w, w - 1.0f);
}

void AutopilotTarnwick::OnDisable() {
    ReleaseFingers();
    screens_.Cancel();
    for (Key& k : keys_)
        if (k.down)
            if (engine::InputSystem* input = engine::InputSystem::Current()) input->InjectKey(k.code, false);
    keys_.clear();
}

void AutopilotTarnwick::OnApplicationPause(bool paused) {
    if (paused) {
        ReleaseFingers();
        screens_.Cancel();
    }
}

void AutopilotTarnwick::ReleaseFingers() {
    joystick_.Lift();
    drag_.Lift();
    turner_.Interrupt();
}

void AutopilotTarnwick::PressKey(engine::KeyCode code, float delaySeconds) {
    keys_.push_back({code, engine::Time::unscaledTime() + delaySeconds, false});
}

void AutopilotTarnwick::RunKeys() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    const float now = engine::Time::unscaledTime();
    // A key is held for one frame: down in one, up in the next, so the game sees one press.
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->down) {
            input->InjectKey(it->code, false);
            it = keys_.erase(it);
            continue;
        }
        if (now >= it->atRealTime) {
            input->InjectKey(it->code, true);
            it->down = true;
        }
        ++it;
    }
}

void AutopilotTarnwick::Update() {
    RunKeys();
    screens_.Update();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller) {
        ReleaseFingers();
        return;
    }
    MapTarnwick* map = controller->CurrentMap.Get();
    // The map a game started on: a reload during a game brings another one.
    if (controller->IsPlaying && !controllerWasPlaying_ && map && map->GetInstanceID() != playMapId_) {
        playMapId_ = map->GetInstanceID();
        offDay_ = engine::Random::value() < offDayChance;
        // A new game: nothing seen yet (the floor plan is the mini-map's, laid once per map).
        sight.Reset();
        lastKnewTime_ = engine::Time::time();
        miniMapDrawn_ = false;
        lastHP_ = -1.0f;
    }
    controllerWasPlaying_ = controller->IsPlaying;
    WatchMap(*controller);
    PlayerTarnwick* player = controller->CurrentPlayer();
    // A full-screen ad stops the game: nothing to steer until it is closed.
    const bool inPlay = !AutopilotAdsTarnwick::AdUp() && controller->IsPlaying && map && map->GetInstanceID() == playMapId_ &&
                        !controller->IsLoadingLevel() && player && player->IsAlive && player->isActiving;
    miniMapButtons_.Update();
    if (!inPlay) {
        if (wasPlaying_) {
            ReleaseFingers();
            route_.Clear();
            goalKind_ = GoalKind::None;
        }
        wasPlaying_ = false;
        return;
    }
    if (!wasPlaying_) {
        // A new game, or play again after the blindfold: the view was set by the game.
        turner_.Interrupt();
        nextPlanTime_ = 0.0f;
        stallsInRow_ = 0;
        watchFrom_ = player->transform().position();
        watchSince_ = engine::Time::time();
        wasPlaying_ = true;
    }
    Look(*controller, *player);
    if (UseMiniMap(*controller, *player)) return;
    Play(*controller, *player);
}

namespace {
// The scan draws a character over the world: its body's renderers are on a see-through layer (the layer
// its model's renderers were put on, which the second camera draws).
bool ScanShows(const CharacterTarnwick& c) {
    const auto* model = c.currentFullBodyModel;
    const ModelRendererTarnwick* renderers = model ? model->MainRenderer() : nullptr;
    if (!renderers || !model->gameObject()->activeInHierarchy()) return false;
    using L = LayerConstantsTarnwick;
    return renderers->scanLayer() == L::ALWAY_ON_TOP_ENEMY || renderers->scanLayer() == L::ALWAY_ON_TOP_ALLY;
}

FerroExtension::GUI::BaseGUI* OpenScreen(const std::string& name) {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return nullptr;
    auto it = screens->listGuis.find(name);
    if (it == screens->listGuis.end()) return nullptr;
    FerroExtension::GUI::BaseGUI* gui = it->second.Get();
    return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy() ? gui : nullptr;
}
}  // namespace

void AutopilotTarnwick::Look(GamePlayControllerTarnwick& controller, PlayerTarnwick& player) {
    MapTarnwick* map = controller.CurrentMap.Get();
    if (map && cellsMapId_ != map->GetInstanceID() && controller.CurrentLevelData) {
        // The floor plan a person reads off the mini-map: the square its camera looks down on.
        cellsMapId_ = map->GetInstanceID();
        sight.BuildCells(controller.CurrentLevelData->MiniMapCamPos, controller.CurrentLevelData->MiniMapCamSize);
    }
    const float now = engine::Time::time();
    // Struck: the health bar on the HUD falls. Without an opponent in sight, look round.
    if (lastHP_ >= 0.0f && player.curHP < lastHP_) {
        bool seesOne = false;
        for (const auto& k : sight.known()) seesOne |= k.inSight;
        if (!seesOne && now >= lookBackUntil_) {
            lookBackUntil_ = now + lookBackSeconds;
            lookBackHeading_ = ObservedHeading(player) + 180.0f;
        }
    }
    lastHP_ = player.curHP;
    if (now < nextLookTime_) return;
    nextLookTime_ = now + lookSeconds;
    AutopilotSightTarnwick::Eye eye;
    if (engine::Camera* camera = engine::Camera::main()) {
        eye = AutopilotSightTarnwick::EyeOf(*camera);
    } else {
        eye.position = player.transform().position() + glm::vec3(0, 1.6f, 0);
        eye.forward = FacingTransform(player).forward();
    }
    std::vector<CharacterTarnwick*> opponents;
    if (GameCharactersControllerTarnwick* roster = controller.CharactersController())
        for (CharacterTarnwick* c : roster->GetActivingCharacters(Opposite(player.CurrentTeam)))
            if (c && c != &player && !c->IsPlayer()) opponents.push_back(c);
    sight.Look(eye, player.transform().position(), opponents, ItemsInPlay(controller), now,
               [](const CharacterTarnwick& c) { return ScanShows(c); });
    if (!sight.known().empty()) {
        lastKnewTime_ = now;
        miniMapDrawn_ = false;
    }
}

bool AutopilotTarnwick::UseMiniMap(GamePlayControllerTarnwick& controller, PlayerTarnwick& player) {
    const float real = engine::Time::unscaledTime();
    const std::string& miniMap = GUINamesTarnwick::MiniMap;
    FerroExtension::GUI::BaseGUI* open = OpenScreen(miniMap);
    if (open) {
        if (miniMapOpenSince_ < 0.0f) {
            miniMapOpenSince_ = real;
            ReleaseFingers();
        }
        // What the mini-map shows: every marker its camera draws (a marker shown, in its square).
        std::vector<CharacterTarnwick*> shown;
        if (GameCharactersControllerTarnwick* roster = controller.CharactersController())
            for (CharacterTarnwick* c : roster->GetActivingCharacters(Opposite(player.CurrentTeam)))
                if (auto* bot = dynamic_cast<BotTarnwick*>(c); bot && bot->miniMapIcon &&
                                                               bot->miniMapIcon->gameObject()->activeInHierarchy() &&
                                                               bot->miniMapIcon->enabled())
                    shown.push_back(bot);
        sight.LookAtMiniMap(shown, engine::Time::time());
        if (real - miniMapOpenSince_ >= miniMapLookSeconds)
            miniMapButtons_.Press(miniMap, MiniMapGUITarnwick::kCloseButton);
        return true;
    }
    if (miniMapOpenSince_ >= 0.0f) {
        // Closed: play on, and let a while pass before the next look.
        miniMapOpenSince_ = -1.0f;
        miniMapAskedAt_ = -1.0f;
        lastKnewTime_ = engine::Time::time();
        miniMapDrawn_ = false;
        return false;
    }
    if (miniMapAskedAt_ >= 0.0f) {
        // Asked and not open yet: give the press a moment, then give up.
        if (real - miniMapAskedAt_ < 1.0f) return false;
        miniMapAskedAt_ = -1.0f;
    }
    const float now = engine::Time::time();
    if (now - lastKnewTime_ < miniMapAfterSeconds) return false;
    if (!miniMapDrawn_) {
        miniMapDrawn_ = true;
        if (engine::Random::value() >= miniMapChance) {
            lastKnewTime_ = now;  // not this time; perhaps after another spell
            miniMapDrawn_ = false;
            return false;
        }
    }
    // Decided: pressed as soon as the button can be (the HUD may still be sliding in).
    if (miniMapButtons_.Press(GUINamesTarnwick::GamePlay, "MiniMapButton")) {
        miniMapAskedAt_ = real;
        ++miniMapLooks;
    }
    return false;
}

void AutopilotTarnwick::WatchMap(GamePlayControllerTarnwick& controller) {
    MapTarnwick* map = controller.CurrentMap.Get();
    if (!map || controller.IsLoadingLevel()) return;
    if (scannedMapId_ != map->GetInstanceID()) FindPlacedItems(*map);
}

void AutopilotTarnwick::FindPlacedItems(MapTarnwick& map) {
    scannedMapId_ = map.GetInstanceID();
    placedItems_.clear();
    engine::Scene* scene = map.gameObject()->scene();
    if (!scene) return;
    // Items laid out in the level itself (never spawned by the pool); the spawned ones are found through the map.
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (CollectableItemTarnwick* item : root->GetComponentsInChildren<CollectableItemTarnwick>())
            if (!item->IsAvailable()) placedItems_.emplace_back(item);
}

std::vector<CollectableItemTarnwick*> AutopilotTarnwick::ItemsInPlay(GamePlayControllerTarnwick& controller) {
    std::vector<CollectableItemTarnwick*> items;
    auto lying = [](CollectableItemTarnwick* item) {
        return item && item->gameObject()->activeInHierarchy() && !item->IsCollected();
    };
    if (MapTarnwick* map = controller.CurrentMap.Get()) {
        for (const auto* points : {&map->itemAvailablePositions, &map->weaponAvailablePositions})
            for (ItemsSpawnTarnwick* point : *points)
                if (point && point->item && point->item->IsAvailable() && lying(point->item) &&
                    std::find(items.begin(), items.end(), point->item) == items.end())
                    items.push_back(point->item);
    }
    for (const auto& handle : placedItems_)
        if (CollectableItemTarnwick* item = handle.Get(); lying(item)) items.push_back(item);
    return items;
}

std::vector<CollectableItemTarnwick*> AutopilotTarnwick::KnownItems(GamePlayControllerTarnwick& controller) {
    std::vector<CollectableItemTarnwick*> items = ItemsInPlay(controller);
    std::erase_if(items, [this](const CollectableItemTarnwick* item) { return !sight.KnowsItem(item); });
    return items;
}

int AutopilotTarnwick::AreaMask(const PlayerTarnwick& player) const {
    return player.CanOpenDoor ? engine::NavMesh::AllAreas : engine::NavMesh::WalkableMask;
}

bool AutopilotTarnwick::InOpenSight(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshHit hit;
    return !engine::NavMesh::Raycast(from, to, &hit, engine::NavMesh::AllAreas);
}

glm::vec3 AutopilotTarnwick::Ground(const glm::vec3& at, const PlayerTarnwick& player) const {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(at, &hit, kDetourSnapMetres, AreaMask(player))) return hit.position;
    return at;
}

bool AutopilotTarnwick::Ignored(const CollectableItemTarnwick* item) const {
    const float now = engine::Time::time();
    for (const auto& [id, until] : ignoredItems_)
        if (id == item->GetInstanceID() && now < until) return true;
    return false;
}

float AutopilotTarnwick::ObservedHeading(PlayerTarnwick& player) {
    return Heading(FacingTransform(player).forward());
}

CharacterTarnwick* AutopilotTarnwick::NearestOpponent(GamePlayControllerTarnwick&, PlayerTarnwick& player,
                                                       float& pathLength) {
    pathLength = 0.0f;
    // Only the opponents it knows of, where it saw them last.
    std::vector<AutopilotTargetTarnwick::Candidate> candidates;
    std::vector<CharacterTarnwick*> who;
    for (const auto& k : sight.known()) {
        CharacterTarnwick* c = k.who.Get();
        if (!c || !c->IsAlive) continue;
        candidates.push_back({static_cast<int>(who.size()), k.lastAt});
        who.push_back(c);
    }
    const int chosen = AutopilotTargetTarnwick::Choose(player.transform().position(), candidates, AreaMask(player),
                                                       &pathLength);
    return chosen < 0 ? nullptr : who[static_cast<std::size_t>(chosen)];
}

bool AutopilotTarnwick::Disarmed(const PlayerTarnwick& player) {
    return player.curWeaponData && !player.curWeaponData->IsMeele && player.curWeaponData->BulletNum > 0 &&
           player.curBulletNum <= 0;
}

CollectableItemTarnwick* AutopilotTarnwick::ItemOnTheWay(GamePlayControllerTarnwick& controller, PlayerTarnwick& player,
                                                         CharacterTarnwick* opponent, float opponentPath,
                                                         bool weaponsOnly) {
    const glm::vec3 pos = player.transform().position();
    const AutopilotSightTarnwick::Known* known = opponent ? sight.Find(opponent) : nullptr;
    const glm::vec3 oppPos = known ? known->lastAt : pos;
    std::vector<std::pair<float, CollectableItemTarnwick*>> candidates;
    for (CollectableItemTarnwick* item : KnownItems(controller)) {
        const bool weapon = dynamic_cast<CollectableWeaponTarnwick*>(item) != nullptr;
        if ((!player.CanCollectWeapon() && weapon) || (weaponsOnly && !weapon)) continue;
        if (Ignored(item)) continue;
        const glm::vec3 at = item->transform().position();
        // The straight lengths are the least the detour can cost.
        const float least = opponent ? AutopilotRouteTarnwick::Flat(pos, at) + AutopilotRouteTarnwick::Flat(at, oppPos) -
                                           opponentPath
                                     : AutopilotRouteTarnwick::Flat(pos, at);
        if (least <= (opponent ? itemDetourMetres : weaponsOnly ? weaponHuntMetres : itemAloneMetres))
            candidates.emplace_back(least, item);
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CollectableItemTarnwick* best = nullptr;
    float bestExtra = std::numeric_limits<float>::max();
    AutopilotRouteTarnwick probe;
    int asked = 0;
    for (const auto& [least, item] : candidates) {
        if (asked++ >= kItemPaths || least >= bestExtra) break;
        const glm::vec3 at = Ground(item->transform().position(), player);
        if (!probe.Plan(pos, at, AreaMask(player))) continue;
        const float length = AutopilotRouteTarnwick::Length(probe.corners());
        const float extra = opponent ? length + AutopilotRouteTarnwick::Flat(at, oppPos) - opponentPath : length;
        if (extra <= (opponent ? itemDetourMetres : weaponsOnly ? weaponHuntMetres : itemAloneMetres) &&
            extra < bestExtra) {
            bestExtra = extra;
            best = item;
        }
    }
    return best;
}

void AutopilotTarnwick::StartDetour(PlayerTarnwick& player) {
    const glm::vec3 pos = player.transform().position();
    const glm::vec2 offset = engine::Random::insideUnitCircle() * kDetourMetres;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(pos + glm::vec3(offset.x, 0.0f, offset.y), &hit, kDetourSnapMetres,
                                         AreaMask(player)) ||
        !route_.Plan(pos, hit.position, AreaMask(player)))
        return;
    goalKind_ = GoalKind::Detour;
    goalOpponent_ = nullptr;
    goalItem_ = nullptr;
    detourUntil_ = engine::Time::time() + detourSeconds;
    ++detours;
}

void AutopilotTarnwick::ChooseGoal(GamePlayControllerTarnwick& controller, PlayerTarnwick& player) {
    const float now = engine::Time::time();
    nextPlanTime_ = now + replanSeconds;
    const glm::vec3 pos = player.transform().position();
    if (goalKind_ == GoalKind::Detour && now < detourUntil_ && !route_.Arrived(pos)) return;
    float opponentPath = 0.0f;
    CharacterTarnwick* opponent = NearestOpponent(controller, player, opponentPath);
    // Disarmed, a person goes for the nearest weapon lying about rather than walk up to a seeker; with
    // none, it keeps moving (short random walks) instead of standing where it was caught.
    const bool disarmed = Disarmed(player);
    CollectableItemTarnwick* item = disarmed ? ItemOnTheWay(controller, player, nullptr, 0.0f, true)
                                             : ItemOnTheWay(controller, player, opponent, opponentPath);
    if (disarmed && !item) {
        goalOpponent_ = nullptr;
        goalItem_ = nullptr;
        if (goalKind_ != GoalKind::Detour || route_.Arrived(pos) || now >= detourUntil_) StartDetour(player);
        return;
    }
    goalOpponent_ = opponent;
    if (item) {
        if (goalKind_ != GoalKind::Item || goalItem_.Get() != item) atItemSince_ = -1.0f;
        goalItem_ = item;
        goalKind_ = GoalKind::Item;
        route_.Plan(pos, Ground(item->transform().position(), player), AreaMask(player));
    } else if (opponent) {
        goalKind_ = GoalKind::Opponent;
        // Where it was last seen (where it is, while in sight).
        const AutopilotSightTarnwick::Known* known = sight.Find(opponent);
        const glm::vec3 at = known ? known->lastAt : pos;
        // An unreachable opponent: the walk ends at the nearest point the mesh reaches.
        if (!route_.Plan(pos, at, AreaMask(player))) {
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(pos, at, AreaMask(player), &path);
            route_.Clear();
            if (!path.corners.empty()) {
                engine::NavMeshHit hit;
                if (engine::NavMesh::SamplePosition(path.corners.back(), &hit, 1.0f, AreaMask(player)))
                    route_.Plan(pos, hit.position, AreaMask(player));
            }
        }
    } else if (goalKind_ != GoalKind::Search || route_.Arrived(pos) || goalCell_ < 0 ||
               goalCell_ >= static_cast<int>(sight.cells().size()) ||
               now - sight.cells()[static_cast<std::size_t>(goalCell_)].seenAt < sight.revisitSeconds) {
        // Nobody known: search the floor not seen lately (the goal is kept until reached or seen).
        if (!StartSearch(player)) {
            goalKind_ = GoalKind::None;
            route_.Clear();
        }
    }
    if (!item) goalItem_ = nullptr;
}

bool AutopilotTarnwick::StartSearch(PlayerTarnwick& player) {
    const glm::vec3 pos = player.transform().position();
    const float now = engine::Time::time();
    const float jitter = engine::Random::value();
    // A few tries: a cell no path reaches is marked and passed over.
    for (int attempt = 0; attempt < 4; ++attempt) {
        AutopilotSightTarnwick::Cell* cell = sight.NextCell(pos, now, jitter);
        if (!cell) return false;
        if (route_.Plan(pos, cell->at, AreaMask(player)) &&
            AutopilotRouteTarnwick::Flat(route_.goal(), cell->at) <= route_.reachRadius + 0.5f) {
            goalKind_ = GoalKind::Search;
            goalCell_ = static_cast<int>(cell - sight.cells().data());
            goalOpponent_ = nullptr;
            ++searches;
            return true;
        }
        cell->unreachable = true;
    }
    route_.Clear();
    return false;
}

void AutopilotTarnwick::Play(GamePlayControllerTarnwick& controller, PlayerTarnwick& player) {
    const float now = engine::Time::time();
    const glm::vec3 pos = player.transform().position();
    // A goal gone (an opponent dead, a pick-up taken) is replaced at once.
    // A remembered opponent whose place was reached and who is not there is forgotten.
    if (goalKind_ == GoalKind::Opponent && goalOpponent_ && !sight.InSight(goalOpponent_.Get()) &&
        route_.Arrived(pos))
        sight.ArrivedAt(goalOpponent_.Get());
    const bool goalGone =
        (goalKind_ == GoalKind::Opponent &&
         (!goalOpponent_ || !goalOpponent_->IsAlive || !sight.Find(goalOpponent_.Get()))) ||
        (goalKind_ == GoalKind::Search &&
         std::any_of(sight.known().begin(), sight.known().end(),
                     [](const AutopilotSightTarnwick::Known& k) { return k.who.Get() && k.who->IsAlive; })) ||
        (goalKind_ == GoalKind::Item && (!goalItem_ || goalItem_->IsCollected() ||
                                         !goalItem_->gameObject()->activeInHierarchy()));
    if (now >= nextPlanTime_ || goalGone || jumpPending_) {
        jumpPending_ = false;
        ChooseGoal(controller, player);
    }

    // A pick-up reached and still lying there is out of the body's reach: leave it for a while.
    if (goalKind_ == GoalKind::Item && goalItem_ && route_.Arrived(pos)) {
        if (atItemSince_ < 0.0f) atItemSince_ = now;
        if (now - atItemSince_ >= itemGiveUpSeconds) {
            ignoredItems_.emplace_back(goalItem_->GetInstanceID(), now + itemIgnoreSeconds);
            atItemSince_ = -1.0f;
            ChooseGoal(controller, player);
        }
    }
    std::erase_if(ignoredItems_, [now](const auto& entry) { return entry.second <= now; });

    // Which way to walk.
    glm::vec3 toward(0.0f);
    bool walk = false;
    if (!route_.empty() && !route_.Arrived(pos)) {
        toward = Flat(route_.Steer(pos) - pos);
        walk = glm::length(toward) > 1e-3f;
    } else if (goalKind_ == GoalKind::Opponent && goalOpponent_ && sight.InSight(goalOpponent_.Get())) {
        // At the route's end: the opponent in sight has moved on a little; go straight at it.
        toward = Flat(goalOpponent_->transform().position() - pos);
        walk = glm::length(toward) > kMeleeStopMetres;
    }

    // Which way to look: an opponent in sight and near is faced (the goal first), else the way ahead.
    CharacterTarnwick* face = nullptr;
    if (sight.InSight(goalOpponent_.Get())) face = goalOpponent_.Get();
    float nearestSeen = std::numeric_limits<float>::max();
    if (!face)
        for (const auto& k : sight.known())
            if (k.inSight && k.who.Get() && k.who->IsAlive) {
                const float d = AutopilotRouteTarnwick::Flat(pos, k.lastAt);
                if (d < nearestSeen) {
                    nearestSeen = d;
                    face = k.who.Get();
                }
            }
    float wanted = ObservedHeading(player);
    bool facing = false;
    if (face && face->IsAlive) {
        const glm::vec3 at = face->transform().position();
        const float distance = AutopilotRouteTarnwick::Flat(pos, at);
        if (distance < faceOpponentMetres && InOpenSight(pos, at)) {
            const float now = engine::Time::time();
            if (faced_.Get() != face) {
                faced_ = face;
                facedSince_ = now;
                const float form = offDay_ ? offDayFactor : 1.0f;
                faceReaction_ = engine::Random::Range(minFaceReactionSeconds, maxFaceReactionSeconds) * form;
                aimError_ = engine::Random::Range(-aimErrorDegrees, aimErrorDegrees) * form;
            }
            const float seen = now - facedSince_;
            facing = seen >= faceReaction_;
            const float settle = aimSettleSeconds > 0.0f ? std::max(0.0f, 1.0f - (seen - faceReaction_) / aimSettleSeconds) : 0.0f;
            if (facing) wanted = Heading(Flat(at - pos)) + aimError_ * settle;
            const bool ranged = player.curWeaponData && !player.curWeaponData->IsMeele && !Disarmed(player);
            // Fighting this one: walking to it, not past it to a pick-up or on a detour (which go on, facing it).
            const bool fighting = goalKind_ == GoalKind::Opponent && face == goalOpponent_.Get();
            if (fighting && ranged && distance < player.curWeaponData->AttackRange * rangedStandOff) walk = false;
            if (fighting && !ranged) {
                toward = Flat(at - pos);
                walk = distance > kMeleeStopMetres;
            }
            // A gun's shot needs room: too near, step back while still facing (the stick pulled down).
            if (ranged && distance < rangedTooClose && distance > 1e-3f) {
                toward = Flat(pos - at);
                walk = true;
            }
        }
    }
    if (!facing && walk) {
        wanted = Heading(toward);
        // Searching, a person looks about as it walks.
        if (goalKind_ == GoalKind::Search && lookAroundSeconds > 0.0f)
            wanted += lookAroundDegrees * std::sin(now * 6.2831853f / lookAroundSeconds);
    }
    // Struck by someone unseen: look round.
    if (!facing && now < lookBackUntil_) wanted = lookBackHeading_;

    Steer(player, toward, walk);
    Turn(player, wanted);
    CheckProgress(player, walk);
}

void AutopilotTarnwick::Steer(PlayerTarnwick& player, const glm::vec3& direction, bool walk) {
    if (!joystick_.isDown()) {
        if (walk) joystick_.Land(JoystickHome());  // the pad appears; the push follows next frame
        return;
    }
    if (!walk) {
        // Back onto the pad's centre: the joystick publishes (0, 0) and the player stops.
        joystick_.MoveTo(joystick_.landedAt());
        return;
    }
    engine::Transform& basis = SteeringTransform(player);
    glm::vec3 forward = Flat(basis.forward());
    if (glm::length(forward) < 1e-4f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 d = glm::normalize(direction);
    glm::vec2 local(glm::dot(d, right), glm::dot(d, forward));
    if (glm::length(local) < 1e-4f) return;
    local = glm::normalize(local);
    joystick_.MoveTo(joystick_.landedAt() + local * joystickPixels);
}

void AutopilotTarnwick::Turn(PlayerTarnwick& player, float wanted) {
    if (mouseLook) {
        const float dx = turner_.Step(ObservedHeading(player), wanted);
        engine::InputSystem* input = engine::InputSystem::Current();
        if (dx != 0.0f && input) input->InjectMouseMotion({dx, 0.0f});
        return;
    }
    if (!drag_.isDown()) {
        drag_.Land(DragHome());
        turner_.Interrupt();
        return;
    }
    const float dx = turner_.Step(ObservedHeading(player), wanted);
    if (dx == 0.0f) return;  // a still finger reports Stationary: the turn stops
    const float w = static_cast<float>(engine::Screen::width());
    const glm::vec2 to = drag_.position() + glm::vec2(dx, 0.0f);
    // Out of reach of the hand or off the right half: lift, and land again next frame.
    if (std::fabs(to.x - drag_.landedAt().x) > maxDragReach * w || to.x < 0.52f * w || to.x > w - 1.0f) {
        drag_.Lift();
        turner_.Interrupt();
        return;
    }
    drag_.MoveTo(to);
}

void AutopilotTarnwick::CheckProgress(PlayerTarnwick& player, bool walking) {
    const float now = engine::Time::time();
    const glm::vec3 pos = player.transform().position();
    // Standing still on purpose, or held by the game (an attack, a knock-back): not a stall.
    if (!walking || player.isAttacking || player.isKnockingBack) {
        watchFrom_ = pos;
        watchSince_ = now;
        return;
    }
    if (now - watchSince_ < stallSeconds) return;
    const float moved = AutopilotRouteTarnwick::Flat(pos, watchFrom_);
    watchFrom_ = pos;
    watchSince_ = now;
    if (moved >= stallMetres) {
        stallsInRow_ = 0;
        return;
    }
    ++stalls;
    ++stallsInRow_;
    PressKey(engine::KeyCode::Space, 0.0f);
    ++jumps;
    jumpPending_ = true;  // plan again from where it stands
    if (stallsInRow_ >= stallsBeforeDetour) {
        stallsInRow_ = 0;
        StartDetour(player);
    }
}
