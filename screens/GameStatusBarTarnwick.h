#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CharacterTarnwick;

// The living characters of a game: both sides' counts, a bar of the hiders'
// share and one face per seeker (by the seeker's CreateIndex). Follows the
// roster's OnRemoveCharacter from its creation on.
class GameStatusBarTarnwick : public engine::Behaviour {
public:
    engine::Image* progressBar = nullptr;             // filled; may be null
    float timeDoProgress = 0.2f;                      // seconds the bar's tween takes
    std::vector<engine::Image*> seekerAvatarImages;   // one slot per seeker, by creation index
    engine::Text* numOfSeekerText = nullptr;          // may be null
    engine::Text* numOfHiderText = nullptr;           // may be null
    engine::TweenPtr currentTween;                    // the bar's running tween, or null

    int NumOfSeeker() const { return numOfSeeker; }
    void SetNumOfSeeker(int n);
    int NumOfHider() const { return numOfHider; }
    void SetNumOfHider(int n);
    // (hiders + 0.0001) / (seekers + hiders): a hair above empty with no hider left.
    float Ratio() const;

    // Counts and faces of a new game; the bar jumps to its value.
    void SetUp(const std::vector<CharacterTarnwick*>& createdHiders,
               const std::vector<CharacterTarnwick*>& createdSeekers);
    void OnRemoveCharacter(CharacterTarnwick* character, Team team);
    // Tweens the bar to the current ratio over timeDoProgress.
    void SetProgress();

    void Awake() override;
    void OnDestroy() override;

private:
    int numOfSeeker = 0;
    int numOfHider = 0;
    engine::EventToken removeToken_ = 0;
};
