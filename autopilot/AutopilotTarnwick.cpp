#include "autopilot/AutopilotTarnwick.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/CollectableItemTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/MapTarnwick.h"

namespace {
// Closer than this to the opponent it faces, a melee fighter stops pushing (it is in reach).
constexpr float kMeleeStopMetres = 1.1f;
// Opponents measured along paths when choosing whom to walk to (the rest by straight distance only).
constexpr int kOpponentPaths = 3;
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
    }
    controllerWasPlaying_ = controller->IsPlaying;
    WatchMap(*controller);
    PlayerTarnwick* player = controller->CurrentPlayer();
    // A full-screen ad stops the game: nothing to steer until it is closed.
    const bool inPlay = !AutopilotAdsTarnwick::AdUp() && controller->IsPlaying && map && map->GetInstanceID() == playMapId_ &&
                        !controller->IsLoadingLevel() && player && player->IsAlive && player->isActiving;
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
    Play(*controller, *player);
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

CharacterTarnwick* AutopilotTarnwick::NearestOpponent(GamePlayControllerTarnwick& controller, PlayerTarnwick& player,
                                                       float& pathLength) {
    pathLength = 0.0f;
    GameCharactersControllerTarnwick* roster = controller.CharactersController();
    if (!roster) return nullptr;
    const glm::vec3 pos = player.transform().position();
    std::vector<std::pair<float, CharacterTarnwick*>> byDistance;
    for (CharacterTarnwick* c : roster->GetActivingCharacters(Opposite(player.CurrentTeam)))
        if (c && c != &player && c->IsAlive && !c->IsPlayer())
            // An unseen hider cannot be hit: it comes last.
            byDistance.emplace_back(AutopilotRouteTarnwick::Flat(pos, c->transform().position()) +
                                        (c->IsVisible ? 0.0f : 1000.0f),
                                    c);
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    CharacterTarnwick* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    AutopilotRouteTarnwick probe;
    int asked = 0;
    for (const auto& [straight, c] : byDistance) {
        if (asked++ >= kOpponentPaths || straight >= bestLength) break;
        if (!probe.Plan(pos, c->transform().position(), AreaMask(player))) continue;
        const float length = AutopilotRouteTarnwick::Length(probe.corners());
        if (length < bestLength) {
            bestLength = length;
            best = c;
        }
    }
    // None reachable: head for the nearest anyway; the walk gets as close as the mesh allows.
    if (!best && !byDistance.empty()) {
        best = byDistance.front().second;
        bestLength = byDistance.front().first;
    }
    pathLength = best ? bestLength : 0.0f;
    return best;
}

bool AutopilotTarnwick::Disarmed(const PlayerTarnwick& player) {
    return player.curWeaponData && !player.curWeaponData->IsMeele && player.curWeaponData->BulletNum > 0 &&
           player.curBulletNum <= 0;
}

CollectableItemTarnwick* AutopilotTarnwick::ItemOnTheWay(GamePlayControllerTarnwick& controller, PlayerTarnwick& player,
                                                         CharacterTarnwick* opponent, float opponentPath,
                                                         bool weaponsOnly) {
    const glm::vec3 pos = player.transform().position();
    const glm::vec3 oppPos = opponent ? opponent->transform().position() : pos;
    std::vector<std::pair<float, CollectableItemTarnwick*>> candidates;
    for (CollectableItemTarnwick* item : ItemsInPlay(controller)) {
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
        // An unreachable opponent: the walk ends at the nearest point the mesh reaches.
        if (!route_.Plan(pos, opponent->transform().position(), AreaMask(player))) {
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(pos, opponent->transform().position(), AreaMask(player), &path);
            route_.Clear();
            if (!path.corners.empty()) {
                engine::NavMeshHit hit;
                if (engine::NavMesh::SamplePosition(path.corners.back(), &hit, 1.0f, AreaMask(player)))
                    route_.Plan(pos, hit.position, AreaMask(player));
            }
        }
    } else {
        goalKind_ = GoalKind::None;
        route_.Clear();
    }
    if (!item) goalItem_ = nullptr;
}

void AutopilotTarnwick::Play(GamePlayControllerTarnwick& controller, PlayerTarnwick& player) {
    const float now = engine::Time::time();
    const glm::vec3 pos = player.transform().position();
    // A goal gone (an opponent dead, a pick-up taken) is replaced at once.
    const bool goalGone =
        (goalKind_ == GoalKind::Opponent && (!goalOpponent_ || !goalOpponent_->IsAlive)) ||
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
    } else if (goalKind_ == GoalKind::Opponent && goalOpponent_) {
        // At the route's end: the opponent has moved on a little; go straight at it.
        toward = Flat(goalOpponent_->transform().position() - pos);
        walk = glm::length(toward) > kMeleeStopMetres;
    }

    // Which way to look: an opponent in open sight and near is faced, else the way ahead.
    CharacterTarnwick* face = player.NearestOpponent.Get();
    if (!face || !face->IsAlive) face = goalOpponent_.Get();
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
    if (!facing && walk) wanted = Heading(toward);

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
