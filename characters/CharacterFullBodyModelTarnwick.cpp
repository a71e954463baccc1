/*
 * Passes a hat, or null for none, to the main renderer when there is one.
 */
#include "characters/CharacterFullBodyModelTarnwick.h"

#include "characters/ModelRendererTarnwick.h"
#include "engine/core/Debug.h"

void CharacterFullBodyModelTarnwick::SetHat(const HatDataTarnwick* hat) {
    engine::Debug::Log("SetHatFullBody");
    if (mainRenderer) mainRenderer->SetHat(hat);
}
