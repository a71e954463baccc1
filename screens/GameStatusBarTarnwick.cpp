/*
 * Keeps the seeker and hider counts of a game on display, as two numbers, a fill bar and a row of
 * seeker faces. SetUp loads a new game's counts and faces; after that the handler added in Awake
 * lowers one count at each removal and starts a fresh tween of the bar. currentTween holds at most
 * one tween, so the old one is killed before the bar gets another value.
 */
#include "screens/GameStatusBarTarnwick.h"

#include <algorithm>
#include <string>

#include "characters/CharacterTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/GameCharactersControllerTarnwick.h"

void GameStatusBarTarnwick::Awake() {
    removeToken_ = GameCharactersControllerTarnwick::OnRemoveCharacter.Add(
        [this](CharacterTarnwick* character, Team team) { OnRemoveCharacter(character, team); });
}

void GameStatusBarTarnwick::OnDestroy() {
    // The event is static and its handler captures this, so leaving it connected would let a later
    // removal call into a destroyed object.
    if (removeToken_) GameCharactersControllerTarnwick::OnRemoveCharacter.Remove(removeToken_);
    removeToken_ = 0;
    if (currentTween) currentTween->Kill();
    currentTween = nullptr;
}

void GameStatusBarTarnwick::SetNumOfSeeker(int n) {
    numOfSeeker = std::max(0, n);
    if (numOfSeekerText) numOfSeekerText->SetText(std::to_string(numOfSeeker));
}

void GameStatusBarTarnwick::SetNumOfHider(int n) {
    numOfHider = std::max(0, n);
    if (numOfHiderText) numOfHiderText->SetText(std::to_string(numOfHider));
}

float GameStatusBarTarnwick::Ratio() const {
    const int total = numOfSeeker + numOfHider;
    // Three hiders and one seeker give 3.0001 / 4, about 0.75. With both counts at zero the
    // division is skipped and the bar is empty.
    return total > 0 ? (static_cast<float>(numOfHider) + 0.0001f) / static_cast<float>(total) : 0.0f;
}

void GameStatusBarTarnwick::SetUp(const std::vector<CharacterTarnwick*>& createdHiders,
                                  const std::vector<CharacterTarnwick*>& createdSeekers) {
    SetNumOfHider(static_cast<int>(createdHiders.size()));
    SetNumOfSeeker(static_cast<int>(createdSeekers.size()));
    // A tween left from the previous game would go on writing its own fill over the value set
    // below.
    if (currentTween) currentTween->Kill();
    currentTween = nullptr;
    if (progressBar) progressBar->SetFillAmount(Ratio());
    for (std::size_t i = 0; i < seekerAvatarImages.size(); ++i) {
        engine::Image* slot = seekerAvatarImages[i];
        if (!slot) continue;
        const bool used = i < createdSeekers.size();
        slot->gameObject()->SetActive(used);
        if (!used || !createdSeekers[i] || !createdSeekers[i]->CurrentData) continue;
        auto texture = PictureLibraryTarnwick::Texture(createdSeekers[i]->CurrentData->DefaultAvatar);
        slot->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    }
}

void GameStatusBarTarnwick::OnRemoveCharacter(CharacterTarnwick* character, Team team) {
    if (team == Team::Hider) {
        SetNumOfHider(numOfHider - 1);
    } else if (team == Team::Seeker) {
        SetNumOfSeeker(numOfSeeker - 1);
        // A null character still lowers the count, but index -1 leaves the faces as they are.
        const int index = character ? character->CreateIndex : -1;
        if (index >= 0 && index < static_cast<int>(seekerAvatarImages.size()) && seekerAvatarImages[index])
            seekerAvatarImages[index]->gameObject()->SetActive(false);
    }
    SetProgress();
}

void GameStatusBarTarnwick::SetProgress() {
    if (currentTween) currentTween->Kill();
    currentTween = nullptr;
    if (!progressBar) return;
    currentTween = engine::UiTweens::DOFillAmount(*progressBar, Ratio(), timeDoProgress);
}
