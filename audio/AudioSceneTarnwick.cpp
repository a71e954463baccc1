#include "audio/AudioSceneTarnwick.h"

#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

AudioManager* AudioSceneTarnwick::Create(engine::Transform* parent) {
    engine::Prefab* prefab = engine::PrefabRegistry::Register(kItemPrefab, [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<AudioItem>();
    });
    auto* manager = engine::GameObject::Create("AudioManager", parent)->AddComponent<AudioManager>();
    manager->defaultAudioItemAmout = kDefaultPlayers;
    manager->mainMixer = std::make_shared<engine::AudioMixer>();
    manager->audioItemPrefab = prefab->Template()->GetComponent<AudioItem>();
    SoundLibraryTarnwick::RenderEffects();
    for (const auto& name : SoundLibraryTarnwick::SfxNames()) manager->SFXClips.push_back(SoundLibraryTarnwick::Get(name));
    // BGMusicClips stays empty: nothing picks music by index; the home screen
    // and the game controller bring their own clips from the library (and the
    // music takes seconds to render, so only what plays is made).
    manager->buttonClickAudio = SoundLibraryTarnwick::Get(SoundLibraryTarnwick::kButtonClick);
    return manager;
}
