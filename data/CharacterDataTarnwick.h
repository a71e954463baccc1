#pragma once
#include <string>
#include <vector>

// A character model and its base values.
class CharacterDataTarnwick {
public:
    virtual ~CharacterDataTarnwick() = default;

    std::string DisplayName;
    bool IsHuman = false;               // wears a skin texture and a hat
    std::string FullBodyAvatar;         // picture name
    std::string DefaultAvatar;          // picture name
    std::string FullBodyPrefab;         // template name of the CharacterModelTarnwick
    std::string ArmPrefab;              // template name of the first-person arms
    float HP = 0.0f;                    // health of a bot
    float PlayerHPMultiply = 1.0f;      // the player's health is HP times this
    float BaseDamage = 0.0f;            // a seeker's own attack
    float BaseAttackRange = 0.0f;       // metres
    float HealNum = 0.0f;               // health per second while the player heals
    std::string BaseAttackClip;         // sound preset name
    std::string BaseMoveClip;           // sound preset name
    std::vector<std::string> BaseDieClip;  // sound preset names, one picked per death
};
