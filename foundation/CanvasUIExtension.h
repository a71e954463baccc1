#pragma once
#include <glm/vec2.hpp>

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace FerroExtension {

// Alpha and pivot chores on screen elements.
class CanvasUIExtension {
public:
    // Replaces the alpha, keeps red, green and blue. A null graphic is ignored.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // Moves the pivot without moving the element on screen. Null is ignored.
    static void SetPivot(engine::RectTransform* rect, glm::vec2 pivot);
};

}  // namespace FerroExtension
