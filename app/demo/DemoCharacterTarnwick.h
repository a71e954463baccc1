#pragma once
#include <memory>

#include "characters/CharacterTarnwick.h"

class CharacterFullBodyModelTarnwick;
class WeaponDataTarnwick;

// A show-case fighter: a character on a walker root whose body model is a
// child. It attacks when its walker tells it to, through the game's attack
// cycle (the animation driver's Attack, then the model's "Attack" and
// "EndAttack" events), and aims its shots straight ahead. Nobody plays
// against it: hits, knock-backs and stuns change nothing here.
class DemoCharacterTarnwick : public CharacterTarnwick {
public:
    // Arms the body: `weapon` through the game's weapon equipping (a hider),
    // null for a seeker's bare hands. The model must be a child of this object.
    void Setup(CharacterFullBodyModelTarnwick& model, Team team, std::shared_ptr<WeaponDataTarnwick> weapon);
    // One attack, when the character can act; false otherwise.
    bool Strike();

    void OnAttackEvent() override;
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}

    // A seeker's bare hands: damage and reach in metres, as a bot seeker's.
    static constexpr float kSeekerDamage = 1.0f, kSeekerRange = 1.5f;
};
