#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "game/vocabulary/EnumsTarnwick.h"

// One level of the level table.
class LevelDataVelmora {
public:
    int SceneId = 1;  // build index of the level scene, 1..number of level scenes
    bool IsTutorial = false;
    Team PlayerTeam = Team::Hider;  // read on tutorial levels only
    int NumOfAlly = 0;
    int NumOfEnemy = 0;
    float SeekerAttackAngle = 0.0f;  // degrees; not read by the game
    float SeekerRange = 0.0f;        // metres: hider bots notice their nearest opponent within this
    float HiderRange = 0.0f;         // metres: seeker bots notice theirs within this
    float AllyOpenDoorChance = 0.0f;   // 0..1
    float EnemyOpenDoorChance = 0.0f;  // 0..1
    std::string MiniMapImage;          // picture name
    glm::vec3 MiniMapPos{0.0f};
    glm::vec3 MiniMapCamPos{0.0f};
    float MiniMapCamSize = 10.0f;  // orthographic half-height, metres
};
