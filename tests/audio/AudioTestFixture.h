#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tests/support/TestWorld.h"

namespace audio_test {

// A silent clip of `seconds` at 1 kHz (short clips keep the tests fast).
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::FromFloat(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f), 1000);
}

// An audio manager with small scene data: `players` players at start, five
// effects of 0.2 s, two music clips of 1 s and a click of 0.05 s.
inline AudioManager* MakeManager(int players = 3) {
    engine::Prefab* p = engine::PrefabRegistry::Register("AudioItem", [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<AudioItem>();
    });
    auto* m = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    m->defaultAudioItemAmout = players;
    m->mainMixer = std::make_shared<engine::AudioMixer>();
    m->audioItemPrefab = p->Template()->GetComponent<AudioItem>();
    for (int i = 0; i < 5; ++i) m->SFXClips.push_back(Clip("sfx" + std::to_string(i), 0.2f));
    m->BGMusicClips = {Clip("music0", 1.0f), Clip("music1", 1.0f)};
    m->buttonClickAudio = Clip("click", 0.05f);
    return m;
}

inline float Db(const AudioManager& m, const char* parameter) {
    float db = 1234.0f;
    m.mainMixer->GetFloat(parameter, db);
    return db;
}

// Players under the manager, idle or playing (callers may take theirs elsewhere).
inline std::size_t PlayersUnder(const AudioManager& m) {
    return m.gameObject()->GetComponentsInChildren<AudioItem>(true).size();
}

}  // namespace audio_test
