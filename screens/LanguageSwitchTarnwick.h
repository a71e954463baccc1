#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The settings screen's language switch: one button showing "语言：中文" (in English "Language:
// English"); a press turns the game to the other language and stores the choice. Every label of the
// screens already made that shows a whole table text is turned over at once; texts the screens compose
// (amounts, the switches' on/off) are written again as their screens open, and `onChanged` lets the
// open screen write its own again now.
class LanguageSwitchTarnwick : public engine::Behaviour {
public:
    static constexpr const char* kCaption = "语言：中文";
    static constexpr const char* kButtonName = "LanguageButton";

    engine::Button* button = nullptr;  // on the same object, found at creation
    engine::Text* caption = nullptr;   // may be null
    // Every Text below this is turned over with the language; null: the top of this object's tree (the
    // screen manager, which holds every screen).
    engine::Transform* labelsRoot = nullptr;
    std::function<void()> onChanged;   // may be empty

    // The button, at `pos` of `parent` (reference units), with its icon and caption.
    static LanguageSwitchTarnwick* Make(engine::Transform& parent, float x, float y);

    void Awake() override;
    void OnClick();

private:
    bool wired_ = false;
};
