/*
 * Turns raw finger events into callbacks on UI components. OnPointer updates the finger's
 * PointerEventData and passes it to Press, Move or Release, which hit-test through Canvas and
 * choose receivers with FindHandler. The entry in pointers_ carries the pressed and dragged
 * objects from one event to the next, and downOrder_ lists the fingers that are down. A press has
 * to come first, since Move ignores a finger that is not in downOrder_.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    static const int resetId = Statics::Register([] { s.clear(); });
    (void)resetId;
    return s;
}
}  // namespace

// Disabling the newest system hands the role back to the one enabled before it.
EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() { std::erase(Systems(), this); }
void EventSystem::OnDestroy() { std::erase(Systems(), this); }

IPointerEventHandler* EventSystem::FindHandler(GameObject* from, unsigned event) {
    // The nearest object wins, and on one object the earlier component. Disabled components are
    // passed over, so the event can reach an ancestor instead.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<IPointerEventHandler*>(c.get()); h && (h->HandledEvents() & event)) return h;
        }
    }
    return nullptr;
}

namespace {
GameObject* ObjectOf(IPointerEventHandler* h) {
    auto* c = dynamic_cast<Component*>(h);
    return c ? c->gameObject() : nullptr;
}
// Objects may die between events; every stored pointer is checked first.
bool Alive(GameObject* go) {
    if (!go) return false;
    // Compares addresses only, so a dangling pointer is not dereferenced unless it is found among
    // the engine's objects.
    for (auto& o : Engine::Get().objects())
        if (o.get() == go) return !go->isDestroyPending();
    return false;
}
}  // namespace

GameObject* EventSystem::RaycastTop(glm::vec2 screen) const {
    Graphic* g = Canvas::RaycastTop(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it != pointers_.end() && RaycastTop(it->second.position) != nullptr;
}

std::vector<int> EventSystem::ActiveFingers() const { return downOrder_; }

const PointerEventData* EventSystem::Pointer(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnPointer(int fingerId, PointerPhase phase, glm::vec2 position) {
    PointerEventData& p = pointers_[fingerId];
    p.pointerId = fingerId;
    // Needs the old position, so it comes before the overwrite. A new press has no earlier
    // movement; the stored position may be left from the finger's last touch.
    p.delta = phase == PointerPhase::Began ? glm::vec2(0) : position - p.position;
    p.position = position;
    p.used = false;
    switch (phase) {
        case PointerPhase::Began: Press(p); break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary: Move(p); break;
        case PointerPhase::Ended: Release(p, false); break;
        case PointerPhase::Canceled: Release(p, true); break;
    }
}

void EventSystem::Press(PointerEventData& p) {
    // A repeated Began for the same finger moves it to the newest place without listing it twice.
    std::erase(downOrder_, p.pointerId);
    downOrder_.push_back(p.pointerId);
    p.pressPosition = p.position;
    p.pressTime = Time::unscaledTime();
    p.dragging = false;
    p.pointerEnter = RaycastTop(p.position);
    IPointerEventHandler* down = FindHandler(p.pointerEnter, IPointerEventHandler::kDown);
    // A press with no down handler still counts for a click handler above it.
    if (!down) down = FindHandler(p.pointerEnter, IPointerEventHandler::kClick);
    p.pointerPress = ObjectOf(down);
    p.eligibleForClick = true;
    // The fallback above may have found a component that takes clicks but not downs; it is
    // remembered as pressed without getting this call.
    if (down && (down->HandledEvents() & IPointerEventHandler::kDown)) down->OnPointerDown(p);
    IPointerEventHandler* drag = FindHandler(p.pointerEnter, IPointerEventHandler::kDrag);
    p.pointerDrag = ObjectOf(drag);
    if (drag && (drag->HandledEvents() & IPointerEventHandler::kInitializePotentialDrag))
        drag->OnInitializePotentialDrag(p);
}

void EventSystem::Move(PointerEventData& p) {
    if (std::find(downOrder_.begin(), downOrder_.end(), p.pointerId) == downOrder_.end()) return;
    p.pointerEnter = RaycastTop(p.position);
    if (!Alive(p.pointerDrag)) p.pointerDrag = nullptr;
    if (!p.pointerDrag) return;
    // Measured from the press point, not the last move. With threshold 10, a press at (100,100)
    // and a move to (106,108) is exactly 10 and starts the drag.
    if (!p.dragging && glm::length(p.position - p.pressPosition) >= pixelDragThreshold) {
        if (auto* h = FindHandler(p.pointerDrag, IPointerEventHandler::kBeginDrag)) h->OnBeginDrag(p);
        // Set even when nothing handles the begin, so the same move goes on to deliver the first
        // OnDrag.
        p.dragging = true;
        // Dragging away from the pressed control cancels its click.
        if (p.pointerPress != p.pointerDrag && Alive(p.pointerPress)) {
            // The pressed object gets its up here because pointerPress is cleared next and Release
            // will then skip it. An object that takes both press and drag keeps its click.
            if (auto* h = FindHandler(p.pointerPress, IPointerEventHandler::kUp)) h->OnPointerUp(p);
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
        }
    }
    if (p.dragging)
        if (auto* h = FindHandler(p.pointerDrag, IPointerEventHandler::kDrag)) h->OnDrag(p);
}

void EventSystem::Release(PointerEventData& p, bool canceled) {
    // Removed first, so handlers called below no longer see this finger in ActiveFingers.
    std::erase(downOrder_, p.pointerId);
    p.pointerEnter = RaycastTop(p.position);
    if (Alive(p.pointerPress)) {
        if (auto* h = FindHandler(p.pointerPress, IPointerEventHandler::kUp)) h->OnPointerUp(p);
        IPointerEventHandler* clickHere = FindHandler(p.pointerEnter, IPointerEventHandler::kClick);
        // The click needs press and release to resolve to the same object: pressing one button and
        // letting go over another clicks neither. A canceled pointer still gets its up and
        // end-drag.
        if (!canceled && p.eligibleForClick && clickHere && ObjectOf(clickHere) == p.pointerPress)
            clickHere->OnPointerClick(p);
    }
    if (p.dragging && Alive(p.pointerDrag))
        if (auto* h = FindHandler(p.pointerDrag, IPointerEventHandler::kEndDrag)) h->OnEndDrag(p);
    // Only the press state is cleared; the entry and its position stay, so IsPointerOverGameObject
    // can still answer for a lifted finger.
    p.pointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
}

}  // namespace engine
