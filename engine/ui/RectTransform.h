#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// 2D layout of a UI object on top of its Transform. Anchors and pivot are
// normalised (0..1 of the parent rectangle / of its own); anchored position
// and size are in the parent's units (canvas units). The Transform's local
// position is the pivot's place in the parent's local space, so code that
// moves the Transform directly moves the rectangle too. Rotation (about Z) and
// scale are the Transform's.
class RectTransform final : public Component {
public:
    // x, y of the lower-left corner, w, h; in this object's local space.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        glm::vec2 min() const { return {x, y}; }
        glm::vec2 max() const { return {x + width, y + height}; }
        glm::vec2 size() const { return {width, height}; }
        glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Keeps the anchored position: the rectangle moves around the pivot's place.
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition(glm::vec2 p);
    void SetAnchoredPosition3D(glm::vec3 p);

    // Size in its own units: the parent's size times the anchor spread, plus sizeDelta.
    glm::vec2 size() const;
    Rect rect() const;
    // Makes the size along one axis (0 x, 1 y) this value with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world (screen pixel) space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // Axis-aligned screen bounds of the corners: x, y, w, h.
    glm::vec4 ScreenBounds() const;
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // A screen point in this rectangle's local space (pivot at 0).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // Null for a root.
    RectTransform* parentRect() const;
    // Re-places the Transform from anchors against the parent's current rectangle.
    void ApplyLayout();
    // Counts every setter call and placement of any rectangle: unchanged
    // between two reads, no rectangle changed in between.
    static std::uint64_t changes();

private:
    glm::vec2 AnchorReference() const;  // in the parent's local space
    void SyncFromTransform() const;
    void WritePosition();

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100, 100};
    mutable glm::vec2 anchoredPosition_{0};
    mutable glm::vec3 written_{0};  // local position as last placed by this component
};

}  // namespace engine
