/*
 * Collecting a coin runs the base pick-up steps, raises the stored count by one and then takes the
 * coin out of play.
 */
#include "game/CoinTarnwick.h"

#include "data/DataManagerTarnwick.h"

void CoinTarnwick::OnHitCharacter(CharacterTarnwick* character) {
    CollectableItemTarnwick::OnHitCharacter(character);
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->SetCoin(data->Coin() + 1);
    RemoveFromPlay();
}
