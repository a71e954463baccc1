#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class Transform;
}

// Where characters send their sounds: the footstep loop, the death cry and
// the attack sounds. They go to the character's own sink when it has one
// (tests), else to the game's audio manager; with neither every sound is
// skipped, as missing parts are. Clips are named by sound preset.
class CharacterSoundTarnwick {
public:
    // A looping sound attached to a character; owned by that character.
    class Loop {
    public:
        virtual ~Loop() = default;
        virtual void SetClip(const std::string& clip) = 0;
        virtual void Play() = 0;
        virtual void Pause() = 0;
        virtual void UnPause() = 0;
    };

    virtual ~CharacterSoundTarnwick() = default;
    // A loop of `clip` on the SFX group, attached to `owner` at local zero,
    // 3D up to `distance` metres. Null when the clip cannot play.
    virtual std::unique_ptr<Loop> PlayLoop(const std::string& clip, engine::Transform& owner, float distance) = 0;
    // A one-shot 3D sound at a world position, heard up to `distance` metres.
    virtual void PlayOneShot(const std::string& clip, const glm::vec3& position, float distance) = 0;

    // What characters call: `sink` when not null, else AudioManager::Ins()
    // (a loop from PlaySound on the SFX group, a one-shot from PlaySFX, each
    // placed and made 3D); null / nothing when neither is there or the clip is unknown.
    static std::unique_ptr<Loop> StartLoop(CharacterSoundTarnwick* sink, const std::string& clip,
                                           engine::Transform& owner, float distance);
    static void OneShot(CharacterSoundTarnwick* sink, const std::string& clip, const glm::vec3& position,
                        float distance);

    // Distance of every character sound, metres.
    static constexpr float kDistance = 30.0f;
};
