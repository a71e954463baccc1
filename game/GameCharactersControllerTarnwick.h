#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "foundation/Singleton.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Transform;
}

class BotTarnwick;
class CharacterDataTarnwick;
class CharacterTarnwick;
class MapTarnwick;
class PetDataTarnwick;
class PetTarnwick;
class PlayerTarnwick;

// The characters of a game: spawns the bots of both teams on the map's free
// spawn points (children of this object), keeps one list of living
// characters per team, tells every character its nearest reachable opponent,
// removes the dead and ends the game when a team's list runs empty.
// Lists hold raw pointers to pooled objects, which are never destroyed while
// the main scene lives.
class GameCharactersControllerTarnwick : public FerroExtension::Common::Singleton<GameCharactersControllerTarnwick> {
public:
    // Scene data: templates (registered with the pool by their names).
    BotTarnwick* hiderPrefab = nullptr;
    BotTarnwick* seekerPrefab = nullptr;
    PetTarnwick* petPrefab = nullptr;  // may be null: CreatePet makes nothing

    std::vector<BotTarnwick*> createdSeekerBots;
    std::vector<BotTarnwick*> createdHiderBots;
    std::vector<CharacterTarnwick*> activingSeekers;
    std::vector<CharacterTarnwick*> activingHiders;
    std::vector<PetTarnwick*> activingPets;

    float timeDelayChangeCharacterNearestTaget = 0.5f;  // scene data: seconds between two passes, >= 0
    float lastTimeChangeCharacterNearestTaget = -1e9f;  // game time of the last pass
    // Raised for every character removed from a team list, while it is still listed.
    static engine::StaticEvent<CharacterTarnwick*, Team> OnRemoveCharacter;
    std::shared_ptr<CharacterDataTarnwick> modelData;  // scene data: the record of every hider bot

    // Off: the nearest-opponent pass tries every candidate path (the form it
    // is compared with in tests and benchmarks). On: candidates in order of
    // straight distance, stopping once the straight distance exceeds the best
    // path found; the answer is the same.
    bool pruneNearestOpponent = true;

    std::vector<CharacterTarnwick*>& ActivingSeekers() { return activingSeekers; }
    std::vector<CharacterTarnwick*>& ActivingHiders() { return activingHiders; }
    std::vector<CharacterTarnwick*>& GetActivingCharacters(Team team);

    void CreateCharacters(MapTarnwick& map, int numOfAlly, int numOfEnemy, float chanceOpenDoorAlly,
                          float chanceOpenDoorEnemy, Team playerTeam);
    void CreateCharacter(BotTarnwick* prefab, const std::vector<engine::Transform*>& availablePosition,
                         std::vector<BotTarnwick*>& characters, int numOfCharacter);
    void AddPlayer(PlayerTarnwick* character);
    void CallAllCharacterToPlay();
    void CheckAndSetNearestOpponent();
    // Nearest (by straight 3D distance) visible character of opponentTeam
    // reachable on foot from `from` over the areas of areaMask (the asker's
    // own walking mask: a bot that may not open doors walks without the door
    // areas); null when none. Pruned or full as pruneNearestOpponent says;
    // the answer is the same.
    CharacterTarnwick* GetNearestOpponent(Team opponentTeam, const glm::vec3& from, int areaMask = -1);
    // Every character of `characters`, in list order, that is visible and to
    // which a complete navigation path over areaMask from checkPos ends within 0.1.
    std::vector<CharacterTarnwick*> GetVisibleCharacter(const std::vector<CharacterTarnwick*>& characters,
                                                        const glm::vec3& checkPos, int areaMask = -1);
    // The areas a character walks: its navigation agent's mask, every area without an agent.
    static int WalkMask(const CharacterTarnwick& character);
    void RemoveCharacter(CharacterTarnwick* character, Team team);
    void FinishGame(Team winTeam);
    void Revive();
    void RecycleAllObject();
    PetTarnwick* CreatePet(engine::Transform* followTarget, std::shared_ptr<PetDataTarnwick> data);

    // Path queries of the last nearest-opponent pass (for benchmarks and tests).
    int lastPassPathQueries = 0;

private:
    bool Reachable(const glm::vec3& from, const CharacterTarnwick& target, int areaMask);
    CharacterTarnwick* NearestFull(Team opponentTeam, const glm::vec3& from, int areaMask);
    CharacterTarnwick* NearestPruned(Team opponentTeam, const glm::vec3& from, int areaMask);
};
