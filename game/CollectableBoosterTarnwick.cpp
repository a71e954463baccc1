#include "game/CollectableBoosterTarnwick.h"

#include "audio/AudioManager.h"
#include "characters/CharacterTarnwick.h"

void CollectableBoosterTarnwick::OnHitCharacter(CharacterTarnwick* character) {
    CollectableItemTarnwick::OnHitCharacter(character);
    character->CollectBooster(curType);
    RemoveFromPlay();
    // The item keeps its world position when it goes back to the pool.
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(0, true, &transform());
}
