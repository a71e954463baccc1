/*
 * Keeps no value of its own: a press asks the data or audio manager to change the stored switch,
 * then SetUp reads the result back through Read and Show draws it. isActive is therefore a copy of
 * the last read, and whoever changes a switch elsewhere must call SetUp to refresh it.
 */
#include "screens/SettingButtonTarnwick.h"

#include "audio/AudioManager.h"
#include "data/DataManagerTarnwick.h"
#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string SettingButtonTarnwick::Label(SettingType type) {
    switch (type) {
        case SettingType::Vibrate: return "震动：";
        case SettingType::Sfx:
        case SettingType::AllSound: return "声音：";
        case SettingType::Music: return "音乐：";
    }
    return "";
}

void SettingButtonTarnwick::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    // A second listener would flip the switch twice for one press, so wired_ lets only the first
    // Awake that finds a button add one.
    if (button && !wired_) {
        wired_ = true;
        button->onClick.Add([this] { OnClick(); });
    }
    SetUp();
}

bool SettingButtonTarnwick::Read() const {
    switch (type) {
        case SettingType::Vibrate: {
            const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
            return data && data->CanVibrate();
        }
        case SettingType::Sfx: return AudioManager::Ins() && AudioManager::Ins()->IsSFXOn();
        case SettingType::Music: return AudioManager::Ins() && AudioManager::Ins()->IsMusicOn();
        case SettingType::AllSound: return AudioManager::Ins() && AudioManager::Ins()->IsAllOn();
    }
    // A value outside the four kinds keeps the state it already shows.
    return isActive;
}

void SettingButtonTarnwick::SetUp() {
    isActive = Read();
    Show();
}

void SettingButtonTarnwick::Show() {
    const std::string label = Label(type);
    if (displayText && !label.empty()) displayText->SetText(Tr(label) + Tr(GetOnOff(isActive)));
    const std::size_t picture = isActive ? 0 : 1;
    // A missing picture leaves the old one: with a single sprite, index 1 fails the size test when
    // the switch goes off.
    if (mainImage && picture < sprites.size() && sprites[picture]) {
        mainImage->SetSprite(sprites[picture]);
        mainImage->SetNativeSize();
    }
}

void SettingButtonTarnwick::OnClick() {
    switch (type) {
        case SettingType::Vibrate:
            // Vibration is written as the opposite of isActive, so isActive must match the store;
            // the audio calls take no value.
            if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->SetCanVibrate(!isActive);
            break;
        case SettingType::Sfx:
            if (AudioManager* audio = AudioManager::Ins()) audio->TurnOnOffSFX();
            break;
        case SettingType::Music:
            if (AudioManager* audio = AudioManager::Ins()) audio->TurnOnOffMusic();
            break;
        case SettingType::AllSound:
            if (AudioManager* audio = AudioManager::Ins()) audio->TurnOnOffAll();
            break;
    }
    // The new state is read and drawn before onFlipped runs, so the listener finds isActive up to
    // date.
    SetUp();
    if (onFlipped) onFlipped();
}
