#pragma once

namespace engine {

class PointerEventData;

// Implemented by UI components that take pointer events. HandledEvents says
// which ones it takes (the event system walks up from the touched object to
// the first component that takes the event).
class IPointerEventHandler {
public:
    enum EventMask : unsigned {
        kDown = 1, kUp = 2, kClick = 4, kBeginDrag = 8, kDrag = 16, kEndDrag = 32, kInitializePotentialDrag = 64,
    };
    virtual ~IPointerEventHandler() = default;
    virtual unsigned HandledEvents() const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
