#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/ui/SpriteFactory.h"
#include "screens/framework/SlideAnimDirection.h"

namespace FerroExtension::GUI::Animation {
class SlideAnim;
}

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The pieces screen templates are laid out with, in canvas units of the
// 1920 x 1080 landscape reference.
class ScreenPartsTarnwick {
public:
    static constexpr float kReferenceWidth = 1920.0f, kReferenceHeight = 1080.0f;

    // Makes `root` a screen's canvas (drawn in `sortingOrder`) scaled from the
    // reference so that all of it fits: a display wider than 16:9 follows its
    // height, any other its width, chosen again whenever the size changes.
    static void Canvas(engine::GameObject& root, int sortingOrder = 0);
    // A point that may be left unset; written `{x, y}` or from a glm::vec2.
    struct OptionalPoint {
        OptionalPoint() = default;
        OptionalPoint(float x, float y) : set(true), value(x, y) {}
        OptionalPoint(glm::vec2 v) : set(true), value(v) {}
        bool set = false;
        glm::vec2 value{0.0f};
    };
    // Where a node sits in its parent, in canvas units. Named fields, so a
    // caller writes which value is which: `{.pos = {..}, .size = {..}}`.
    struct Place {
        glm::vec2 pos{0.0f};           // from the anchor to the pivot
        glm::vec2 size{0.0f};          // with a stretch: added to the stretched size
        glm::vec2 anchor{0.5f, 0.5f};  // a point of the parent (0..1 on each axis)
        OptionalPoint anchorMax;       // unset: both anchors at `anchor`; set: a stretch from `anchor` to it
        OptionalPoint pivot;           // the node's own point at `pos`; unset: its centre
    };
    static engine::RectTransform* Node(const char* name, engine::Transform& parent, const Place& place);
    // A rounded panel of `radius` units over the node.
    static engine::Image* Panel(engine::RectTransform* rt, glm::vec4 colour, int radius, bool raycast = true);
    // A full-screen image named "Backdrop" under `parent` (it takes touches,
    // so nothing beneath the screen is pressed through it).
    static engine::Image* Backdrop(engine::Transform& parent, glm::vec4 colour);
    // A centred, square icon of the icon font that never takes touches.
    static engine::Image* Icon(const char* name, engine::Transform& parent, engine::SpriteFactory::Icon icon,
                               glm::vec2 pos, float size, glm::vec4 colour);
    // The screen's opening and closing slide of `moved`, set as its animation by the caller.
    static FerroExtension::GUI::Animation::SlideAnim* Slide(
        engine::GameObject& root, engine::RectTransform* moved, FerroExtension::GUI::Animation::SlideAnimDirection open,
        FerroExtension::GUI::Animation::SlideAnimDirection close, engine::Ease openEase, engine::Ease closeEase,
        float seconds);
    // A centred label with a dark outline of `outlineAlpha`; it never takes touches. `text` goes
    // through the string table (Tr), so a template's Chinese literal shows in the player's language;
    // it shrinks (to 60% at least) rather than leave its rectangle.
    static engine::Text* Label(engine::RectTransform* rt, const std::string& text, int size,
                               glm::vec4 colour = {1, 1, 1, 1}, float outlineAlpha = 0.8f);
};
