#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerEventHandler.h"
#include "foundation/ScrollSnapRect.h"

// For a vertical list nested in a horizontally paged one (menu screens): a
// drag that starts mostly sideways goes to the paged scroller and the
// horizontal list, any other (a tie included) to the vertical list. The
// lists are any components on live objects that take pointer drag events;
// each may be null.
class PropogateDrag : public engine::Behaviour, public engine::IPointerEventHandler {
public:
    engine::IPointerEventHandler* horizontalScrollView = nullptr;
    engine::Handle<FerroExtension::UI::ScrollSnapRect> scrollSnapRect;
    engine::IPointerEventHandler* verticalScrollView = nullptr;
    bool isDragHorizontal = false;

    void SetVerticalScroll(engine::IPointerEventHandler* list) { verticalScrollView = list; }

    // Its own object takes begin-drag, drag, end-drag and initialize-potential-drag
    // events, and clicks (which it swallows).
    unsigned HandledEvents() const override {
        return kBeginDrag | kDrag | kEndDrag | kInitializePotentialDrag | kClick;
    }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData&) override {}

private:
    engine::IPointerEventHandler* CurrentList() const { return isDragHorizontal ? horizontalScrollView : verticalScrollView; }
};
