#pragma once

namespace engine {
class GameObject;
}

// The people and the seeker creatures, each as a full body and as
// first-person arms. Template names: "HiderFullBody", "HiderArms" and, for
// each of Pumpkin, Slime, Stalker and Wraith, "Seeker<Name>FullBody" and
// "Seeker<Name>Arms".
class CharacterModelsTarnwick {
public:
    enum class Creature { Human, Pumpkin, Slime, Stalker, Wraith };
    static constexpr int kHatCount = 9;  // "h01" ... "h09"

    static void BuildFullBody(engine::GameObject& root, Creature creature);
    static void BuildArms(engine::GameObject& root, Creature creature);
    static void Register();
};
