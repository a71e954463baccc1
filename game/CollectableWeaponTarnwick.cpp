#include "game/CollectableWeaponTarnwick.h"

#include "audio/AudioManager.h"
#include "characters/CharacterTarnwick.h"

void CollectableWeaponTarnwick::OnHitCharacter(CharacterTarnwick* character) {
    if (character->CurrentTeam != Team::Hider) return;
    // A hider that cannot take it now (in the middle of an attack) leaves it lying.
    if (!character->CollectWeapon(currentData)) return;
    CollectableItemTarnwick::OnHitCharacter(character);
    RemoveFromPlay();
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(1, true, &transform());
}
