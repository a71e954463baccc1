#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class WeaponDataTarnwick {
public:
    std::string DisplayName;
    bool IsMeele = false;
    bool BotCanUse = false;
    glm::vec3 ArmBulletStartPos{0.0f};   // local, metres
    glm::vec3 FullBulletStartPos{0.0f};  // local, metres
    float BulletSpeed = 0.0f;            // metres per second
    int BulletNum = 0;                   // full magazine; 0 never reloads
    float AttackRange = 0.0f;            // metres
    float Damage = 0.0f;                 // one hit; a melee weapon given to the player is overwritten to 1000
    float FireRate = 0.0f;               // seconds between shots
    float ReloadTime = 0.0f;             // seconds
    std::string Avatar;                  // picture name
    std::string ItemPrefab;              // template name of the CollectableWeaponTarnwick pick-up
    std::vector<int> TurnOnItemId;       // indices into a model's extra meshes
    std::string HandRunAnimator;         // animation set name, first-person arms
    std::string FullBRunAnimator;        // animation set name, full body
    std::string AttackClip;              // sound preset name
};
