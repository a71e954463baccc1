#pragma once

namespace engine {
class Transform;
}

class AudioManager;

// The audio manager's scene data: the player template, the mixer, the indexed
// effects and the click, from the sound library.
class AudioSceneTarnwick {
public:
    // Name of the player template in the prefab registry.
    static constexpr const char* kItemPrefab = "AudioItem";
    // Players made at start: more than the effects that overlap in a busy fight.
    static constexpr int kDefaultPlayers = 10;

    // Registers the template (again, if need be) and makes the "AudioManager"
    // object under parent (null: a root of the receiving scene).
    static AudioManager* Create(engine::Transform* parent = nullptr);
};
