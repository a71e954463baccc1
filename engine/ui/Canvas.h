#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class UiDrawList;

// The root of a UI tree drawn over the screen. A root canvas fills the screen:
// its RectTransform is sized screen / scaleFactor and its Transform scales by
// scaleFactor, so world positions below it are screen pixels. A canvas under
// another canvas is laid out as a plain rectangle of its parent.
class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a camera-space canvas renders with; may be null (then it draws as an overlay).
    Camera* worldCamera = nullptr;
    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // Pixels per canvas unit (from a CanvasScaler on the same object, else 1).
    float scaleFactor() const { return scaleFactor_; }
    // Places the canvas on the screen and every rectangle below it; refreshes the draw order.
    void UpdateLayout();
    // Graphics that drew in the last layout, back to front, with their clip.
    struct DrawItem {
        Graphic* graphic;
        bool clipped;
        glm::vec4 clip;
        float alpha;
        bool raycastable;
    };
    const std::vector<DrawItem>& drawOrder() const { return drawOrder_; }
    void AppendDrawList(UiDrawList& list);

    // Every enabled root canvas, ordered by sortingOrder then enabling order.
    static std::vector<Canvas*> ActiveRootCanvases();
    // Lays out every active root canvas now.
    static void UpdateAllLayouts();
    // Lays out every active root canvas unless the last layout still holds:
    // no transform moved, no object was (de)activated, enabled or given or
    // rid of a component, no rectangle changed, the screen and the set of
    // canvases are the same, and it is the same frame (fields set directly,
    // such as a group's alpha, are seen from the next frame on).
    static void EnsureLayouts();
    // Whether the last layout still holds (the test EnsureLayouts makes).
    static bool LayoutHolds();
    // Lays out and draws every active root canvas into the list (cleared first).
    static void BuildDrawList(UiDrawList& list);
    // The topmost raycastable graphic at a screen point, or null. Lays out
    // first when the last layout no longer holds (EnsureLayouts).
    static Graphic* RaycastTop(glm::vec2 screen);
    static std::vector<Graphic*> RaycastAll(glm::vec2 screen);

private:
    void LayoutChildren(RectTransform& rt, bool clipped, glm::vec4 clip, float alpha, bool raycastable);
    float scaleFactor_ = 1;
    std::vector<DrawItem> drawOrder_;
    long order_ = 0;
};

}  // namespace engine
