#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine



// One on/off switch of the settings screen: it reads its stored switch, shows
// it as label + "开"/"关" and one of two pictures, and flips it when pressed.
// Vibration lives in the progress store; the sound switches in the audio
// manager (absent managers: the switch reads off and flips nothing).
class SettingButtonTarnwick : public engine::Behaviour {
public:
    static constexpr const char* kOn = "开";
    static constexpr const char* kOff = "关";

    // Scene data, in declaration order; each part may be null.
    SettingType type = SettingType::Vibrate;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // [0] on, [1] off
    engine::Image* mainImage = nullptr;
    engine::Text* displayText = nullptr;
    engine::Button* button = nullptr;  // the button on the same object, found at creation
    bool isActive = false;
    // Runs after every flip (the pause screen keeps the game silent through it); may be empty.
    std::function<void()> onFlipped;

    void Awake() override;
    // Reads the switch and shows it.
    void SetUp();
    void OnClick();
    static std::string GetOnOff(bool isActive) { return isActive ? kOn : kOff; }
    // The label of a kind: "震动：", "声音：" or "音乐：" (empty for any other value).
    static std::string Label(SettingType type);

private:
    bool Read() const;
    void Show();
    bool wired_ = false;
};
