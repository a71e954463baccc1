#include "game/CollectableWeaponTarnwick.h"

#include "audio/AudioManager.h"
#include "characters/CharacterTarnwick.h"

void CollectableWeaponTarnwick::OnHitCharacter(CharacterTarnwick* character) {
    if (character->CurrentTeam != Team::Hider) return;
    CollectableItemTarnwick::OnHitCharacter(character);
    character->CollectWeapon(currentData);
    RemoveFromPlay();
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(1, true, &transform());
}
