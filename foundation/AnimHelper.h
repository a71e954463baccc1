#pragma once

namespace engine {
class GameObject;
}

namespace FerroExtension::UI::Animation {

// Fades of screen elements on game time. An element whose name contains
// "non_fade" is never faded. The fade tweens target the element's object.
class AnimHelper {
public:
    // Ends the fades running on the element and its direct children, then
    // fades the element and each direct child (not deeper).
    static void FadeAll(engine::GameObject& element, float originalAlpha, float targetAlpha, float time);
    // Each of the element's text, outline, shadow and image parts that
    // exists: alpha set to originalAlpha, then linearly to targetAlpha over
    // `time` seconds of game time.
    static void Fade(engine::GameObject& element, float originalAlpha, float targetAlpha, float time);
};

}  // namespace FerroExtension::UI::Animation
