/*
 * Counts a key on a hit: base handling runs first, RemoveFromPlay last, after the sound has used
 * the key's transform.
 */
#include "game/KeyTarnwick.h"

#include "audio/AudioManager.h"
#include "data/DataManagerTarnwick.h"

void KeyTarnwick::OnHitCharacter(CharacterTarnwick* character) {
    CollectableItemTarnwick::OnHitCharacter(character);
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(0, true, &transform());
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->SetKey(data->Key() + 1);
    RemoveFromPlay();
}
