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
    // A node anchored at `anchor` of its parent (a point: both anchors alike),
    // `pos` from there, `size` large; its pivot is the anchor when
    // `pivotAtAnchor`, else its centre.
    static engine::RectTransform* Node(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                                       glm::vec2 anchor = {0.5f, 0.5f}, bool pivotAtAnchor = false);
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
    // A centred label with a dark outline of `outlineAlpha`; it never takes touches.
    static engine::Text* Label(engine::RectTransform* rt, const std::string& text, int size,
                               glm::vec4 colour = {1, 1, 1, 1}, float outlineAlpha = 0.8f);
};
