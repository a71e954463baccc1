/*
 * Spawns the bots of both teams, keeps the lists of characters in play and runs the group steps of
 * a game on them. CreateCharacters fills the created-bot lists and then overwrites the activing
 * lists from them, so AddPlayer has to come after it. CheckAndSetNearestOpponent reads the
 * activing lists at intervals and writes each character's NearestOpponent. RemoveCharacter shrinks
 * them and asks the game controller to finish once a team is empty. Loops that start, revive or
 * finish characters walk a copy, so a call that changes the list cannot break the iteration.
 */
#include "game/GameCharactersControllerTarnwick.h"

#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <numeric>

#include "characters/BotTarnwick.h"
#include "characters/PetTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"
#include "foundation/PoolObjects.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"

engine::StaticEvent<CharacterTarnwick*, Team> GameCharactersControllerTarnwick::OnRemoveCharacter;

namespace {
// A path "reaches" a character when its last corner lies this close to it (metres).
constexpr float kReachTolerance = 0.1f;

Team Other(Team t) { return t == Team::Hider ? Team::Seeker : Team::Hider; }

// False when there is no data manager or no current level.
bool IsTutorialLevel() {
    auto* data = DataManagerTarnwick::Ins();
    const LevelDataVelmora* level = data ? data->CurrentLevelData() : nullptr;
    return level && level->IsTutorial;
}
}  // namespace

// Returns the live list, not a copy: AddPlayer and RemoveCharacter change the team through this
// reference.
std::vector<CharacterTarnwick*>& GameCharactersControllerTarnwick::GetActivingCharacters(Team team) {
    return team == Team::Hider ? activingHiders : activingSeekers;
}

void GameCharactersControllerTarnwick::CreateCharacters(MapTarnwick& map, int numOfAlly, int numOfEnemy,
                                                        float chanceOpenDoorAlly, float chanceOpenDoorEnemy,
                                                        Team playerTeam) {
    for (PetTarnwick* pet : activingPets)
        if (pet) pet->Recyle();
    activingPets.clear();

    // Ally and enemy are relative to the player. With playerTeam Seeker, numOfAlly 2 and
    // numOfEnemy 5, five hiders and two seekers are requested, and the door chances swap in the
    // same way.
    const bool playerHider = playerTeam == Team::Hider;
    CreateCharacter(hiderPrefab, map.HiderAvailablePositions(), createdHiderBots, playerHider ? numOfAlly : numOfEnemy);
    CreateCharacter(seekerPrefab, map.SeekerAvailablePositions(), createdSeekerBots,
                    playerHider ? numOfEnemy : numOfAlly);

    auto* data = DataManagerTarnwick::Ins();
    const float seekerChance = playerHider ? chanceOpenDoorEnemy : chanceOpenDoorAlly;
    const float hiderChance = playerHider ? chanceOpenDoorAlly : chanceOpenDoorEnemy;
    for (BotTarnwick* bot : createdSeekerBots) {
        std::shared_ptr<CharacterDataTarnwick> record = data ? data->GetRandomSeekerCharacterData() : nullptr;
        const float r = engine::Random::value();
        // With a chance of 0.3, a draw of 0.2 passes true and a draw of 0.3 passes false. The
        // record is null when there is no data manager.
        bot->SetData(record, r < seekerChance);
    }
    for (BotTarnwick* bot : createdHiderBots) {
        const float r = engine::Random::value();
        bot->SetData(modelData, r < hiderChance);
    }

    activingSeekers.clear();
    activingHiders.clear();
    activingHiders.assign(createdHiderBots.begin(), createdHiderBots.end());
    activingSeekers.assign(createdSeekerBots.begin(), createdSeekerBots.end());
}

// Replaces the bots in the given list, recycling the old ones first even when the new count is 0.
// Each new bot takes its own point, so the number of points caps the result: 3 points and a count
// of 5 give three bots.
void GameCharactersControllerTarnwick::CreateCharacter(BotTarnwick* prefab,
                                                       const std::vector<engine::Transform*>& availablePosition,
                                                       std::vector<BotTarnwick*>& characters, int numOfCharacter) {
    for (BotTarnwick* bot : characters)
        if (bot) bot->Recyle();
    characters.clear();
    auto* pool = FerroExtension::Common::PoolObjects::Ins();
    // A count of 0 needs neither template nor pool, since the loop below then does nothing.
    ENGINE_FAIL_IF(numOfCharacter > 0 && (!prefab || !pool), "no bot template or no pool: no bots spawned");
    // A working copy, so that drawing points does not use up the map's own list.
    std::vector<engine::Transform*> points = availablePosition;
    const bool tutorial = IsTutorialLevel();
    for (int i = 0; i < numOfCharacter; ++i) {
        if (points.empty()) break;
        const int index = engine::Random::Range(0, static_cast<int>(points.size()));
        engine::Transform* point = points[index];
        // Removing the drawn point keeps a second bot of this call from landing on it.
        points.erase(points.begin() + index);
        const glm::vec3 position = point->position();
        auto* bot = pool->SpawnObject<BotTarnwick>(prefab, position, nullptr);
        ENGINE_FAIL_IF(!bot, "the bot template gave no bot");
        bot->transform().SetParent(&transform(), true);
        bot->ResetAllState(position);
        // Written on each spawn, so a reused bot does not carry the flag over from an earlier
        // game. Outside tutorial levels it starts false, and RemoveCharacter sets it on the last
        // one left.
        bot->IsLastCharacterInTeam = tutorial;
        bot->CreateIndex = i;
        characters.push_back(bot);
    }
}

void GameCharactersControllerTarnwick::AddPlayer(PlayerTarnwick* character) {
    if (!character) return;
    auto& list = GetActivingCharacters(character->CurrentTeam);
    // The size before the push continues the bots' numbering: after four bots with indices 0 to 3,
    // the player gets 4.
    character->CreateIndex = static_cast<int>(list.size());
    list.push_back(character);
}

// Starts bots only; a player added through AddPlayer is not in the created lists.
void GameCharactersControllerTarnwick::CallAllCharacterToPlay() {
    engine::Debug::Log("AllCharacterStartPlay");
    for (BotTarnwick* bot : std::vector<BotTarnwick*>(createdHiderBots)) bot->StartPlay();
    for (BotTarnwick* bot : std::vector<BotTarnwick*>(createdSeekerBots)) bot->StartPlay();
}

void GameCharactersControllerTarnwick::CheckAndSetNearestOpponent() {
    // Leaving before the time is stored means that a call with an empty team does not use up the
    // interval.
    if (activingSeekers.empty() || activingHiders.empty()) return;
    const float now = engine::Time::time();
    // With the last pass at 10.0 and a delay of 0.5, calls before 10.5 return here. The initial
    // -1e9 lets the first call through.
    if (now < lastTimeChangeCharacterNearestTaget + timeDelayChangeCharacterNearestTaget) return;
    lastTimeChangeCharacterNearestTaget = now;
    // Reachable raises this count for every caller, so direct GetNearestOpponent calls after a
    // pass add to it until the next pass.
    lastPassPathQueries = 0;
    auto pass = [this](std::vector<CharacterTarnwick*>& askers, Team opponents) {
        for (CharacterTarnwick* c : std::vector<CharacterTarnwick*>(askers)) {
            const glm::vec3 from = c->transform().position();
            CharacterTarnwick* n = GetNearestOpponent(opponents, from, WalkMask(*c));
            // When no opponent is visible and reachable, the character keeps its earlier
            // NearestOpponent.
            if (n) c->NearestOpponent = n;
        }
    };
    pass(activingSeekers, Team::Hider);
    pass(activingHiders, Team::Seeker);
}

int GameCharactersControllerTarnwick::WalkMask(const CharacterTarnwick& character) {
    const auto* agent = character.GetComponent<engine::NavMeshAgent>();
    return agent ? agent->areaMask() : engine::NavMesh::AllAreas;
}

bool GameCharactersControllerTarnwick::Reachable(const glm::vec3& from, const CharacterTarnwick& target, int areaMask) {
    ++lastPassPathQueries;
    const glm::vec3 to = target.transform().position();
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, areaMask, &path)) return false;
    // A path counts only if it ends at the target: a last corner 0.05 m away passes, one 0.5 m
    // away fails. The distance is 3D, so a difference in height counts too.
    return !path.corners.empty() && glm::distance(path.corners.back(), to) < kReachTolerance;
}

// Visibility is tested before Reachable, so a hidden character costs no path query.
std::vector<CharacterTarnwick*> GameCharactersControllerTarnwick::GetVisibleCharacter(
    const std::vector<CharacterTarnwick*>& characters, const glm::vec3& checkPos, int areaMask) {
    std::vector<CharacterTarnwick*> visible;
    for (CharacterTarnwick* c : characters)
        if (c && c->IsVisible && Reachable(checkPos, *c, areaMask)) visible.push_back(c);
    return visible;
}

CharacterTarnwick* GameCharactersControllerTarnwick::GetNearestOpponent(Team opponentTeam, const glm::vec3& from,
                                                                       int areaMask) {
    return pruneNearestOpponent ? NearestPruned(opponentTeam, from, areaMask) : NearestFull(opponentTeam, from, areaMask);
}

// Spends one path query on each visible opponent before comparing distances. NearestPruned must
// give the same answer, so a change to the choice here has to be made there as well.
CharacterTarnwick* GameCharactersControllerTarnwick::NearestFull(Team opponentTeam, const glm::vec3& from, int areaMask) {
    const std::vector<CharacterTarnwick*> candidates =
        GetVisibleCharacter(GetActivingCharacters(opponentTeam), from, areaMask);
    if (candidates.empty()) return nullptr;
    CharacterTarnwick* best = candidates.front();
    float d = glm::distance(best->transform().position(), from);
    for (CharacterTarnwick* c : candidates) {
        const float dc = glm::distance(c->transform().position(), from);
        // The strict comparison keeps the earlier character on a tie.
        if (dc < d) {
            best = c;
            d = dc;
        }
    }
    return best;
}

// The full pass picks the reachable candidate of least straight distance
// (ties to the earlier one in the list): so trying the candidates in that
// order, the first reachable one is the answer, and farther ones need no path.
CharacterTarnwick* GameCharactersControllerTarnwick::NearestPruned(Team opponentTeam, const glm::vec3& from,
                                                                  int areaMask) {
    const std::vector<CharacterTarnwick*>& list = GetActivingCharacters(opponentTeam);
    struct Candidate {
        float distance;
        std::size_t index;
    };
    std::vector<Candidate> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->IsVisible) order.push_back({glm::distance(list[i]->transform().position(), from), i});
    // The index breaks ties in list order, as NearestFull does, because std::sort does not keep
    // the order of equal elements. Distances 5, 3, 3 are tried as indices 1, 2, 0.
    std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });
    for (const Candidate& c : order)
        if (Reachable(from, *list[c.index], areaMask)) return list[c.index];
    return nullptr;
}

// A character that is not listed returns before the event, so removing it twice raises nothing and
// cannot finish the game a second time.
void GameCharactersControllerTarnwick::RemoveCharacter(CharacterTarnwick* character, Team team) {
    auto& list = GetActivingCharacters(team);
    auto it = std::find(list.begin(), list.end(), character);
    if (it == list.end()) return;
    OnRemoveCharacter.Invoke(character, team);
    it = std::find(list.begin(), list.end(), character);  // a listener may have changed the list
    if (it == list.end()) return;
    list.erase(it);
    // Going from two to one flags the remaining character; going from three to two flags nobody.
    if (list.size() == 1) list.front()->IsLastCharacterInTeam = true;
    // The emptied team has lost, so the other one is passed as the winner: removing the last hider
    // finishes the game for Seeker.
    if (list.empty())
        if (auto* game = GamePlayControllerTarnwick::Ins()) game->FinishGame(Other(team));
}

// Reaches only characters still listed, so those removed earlier get neither Win nor Lose. All
// winners are told before the first loser.
void GameCharactersControllerTarnwick::FinishGame(Team winTeam) {
    for (CharacterTarnwick* c : std::vector<CharacterTarnwick*>(GetActivingCharacters(winTeam))) c->Win();
    for (CharacterTarnwick* c : std::vector<CharacterTarnwick*>(GetActivingCharacters(Other(winTeam)))) c->Lose();
}

void GameCharactersControllerTarnwick::Revive() {
    for (CharacterTarnwick* c : std::vector<CharacterTarnwick*>(activingHiders)) c->Revive();
    for (CharacterTarnwick* c : std::vector<CharacterTarnwick*>(activingSeekers)) c->Revive();
}

// Empties only the created lists. The activing lists and the pets stay as they are until
// CreateCharacters replaces or recycles them.
void GameCharactersControllerTarnwick::RecycleAllObject() {
    for (BotTarnwick* bot : createdHiderBots)
        if (bot) bot->Recyle();
    createdHiderBots.clear();
    for (BotTarnwick* bot : createdSeekerBots)
        if (bot) bot->Recyle();
    createdSeekerBots.clear();
}

// Returns null without a template, a pool or a spawned copy, and then lists nothing. A listed pet
// is recycled by the next CreateCharacters, so a caller should not keep using the pointer past
// that call.
PetTarnwick* GameCharactersControllerTarnwick::CreatePet(engine::Transform* followTarget,
                                                        std::shared_ptr<PetDataTarnwick> data) {
    auto* pool = FerroExtension::Common::PoolObjects::Ins();
    if (!petPrefab || !pool) return nullptr;
    auto* pet = pool->SpawnObject<PetTarnwick>(petPrefab, &transform());
    if (!pet) return nullptr;
    pet->Setup(followTarget, data);
    activingPets.push_back(pet);
    return pet;
}
