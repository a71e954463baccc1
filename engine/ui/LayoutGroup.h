#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places the active child rectangles of its object; runs in the canvas
// layout pass before the children are placed. Units are canvas units.
class LayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout(RectTransform& self) = 0;

protected:
    static std::vector<RectTransform*> ActiveChildren(RectTransform& self);
    // Puts a child's rectangle with its top-left corner at (x, y) from the
    // parent's top-left (y grows downwards), with this size.
    static void Place(RectTransform& self, RectTransform& child, float x, float y, glm::vec2 size);
};

}  // namespace engine
