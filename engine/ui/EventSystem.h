#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerEventHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Routes pointers to the UI. Feed it every finger event (touches, the mouse
// as finger 0) with OnPointer; it hit-tests the topmost raycast target of the
// active canvases and delivers down, up, click, begin-drag, drag and end-drag.
// The last enabled instance is current().
class EventSystem final : public Behaviour {
public:
    static EventSystem* current();

    // Pixels a finger must move from its press before a drag begins.
    float pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPointer(int fingerId, PointerPhase phase, glm::vec2 position);

    // The topmost raycast target at a point (null when none).
    GameObject* RaycastTop(glm::vec2 screen) const;
    bool IsPointOverUI(glm::vec2 screen) const { return RaycastTop(screen) != nullptr; }
    // Whether the finger's current (or last) position is over a raycast target.
    bool IsPointerOverGameObject(int fingerId) const;
    // Fingers that are down, oldest first.
    std::vector<int> ActiveFingers() const;
    const PointerEventData* Pointer(int fingerId) const;

    // The first component on the object or its ancestors that takes the event.
    static IPointerEventHandler* FindHandler(GameObject* from, unsigned event);

private:
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, bool canceled);

    std::map<int, PointerEventData> pointers_;
    std::vector<int> downOrder_;
};

}  // namespace engine
