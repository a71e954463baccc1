#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerEventHandler.h"

namespace engine {
class RectTransform;
}

namespace FerroExtension::UI {

// A horizontally swipeable view over `container`, whose active children are
// equal pages as wide as this object's rectangle. A drag moves the pages with
// the finger; when it ends the view glides to the nearest page (or to the
// next one in the swipe's direction after a quick flick). Page markers are the
// children of `pageMarkers`, one shown per page, tinted selected/unselected;
// when there are more pages than markers, copies of the first marker are
// added. The view lays its canvas out before measuring, and lays its pages
// out again when its width changes (a window resize).
class ScrollSnapRect final : public engine::Behaviour, public engine::IPointerEventHandler {
public:
    engine::RectTransform* container = nullptr;    // the pages' parent; required
    engine::RectTransform* pageMarkers = nullptr;  // may be null
    int startingPage = 0;
    // A swipe shorter than this (seconds, real time) and longer than the distance (pixels) flips a page.
    float fastSwipeThresholdTime = 0.3f;
    float fastSwipeThresholdDistance = 100;
    // How quickly the view closes the gap to its page (per second of real time).
    float decelerationRate = 10;
    glm::vec4 selectedMarkerColor{1, 1, 1, 1};
    glm::vec4 unselectedMarkerColor{1, 1, 1, 0.35f};
    engine::Event<int> onPageChanged;

    void Start() override;
    void Update() override;

    // Counts the pages in the container, lays them out and shows the starting page.
    void Init();
    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    // Out-of-range pages clamp. Without animation the view jumps there.
    void SetPage(int page, bool animate = true);
    void NextScreen() { SetPage(currentPage_ + 1); }
    void PreviousScreen() { SetPage(currentPage_ - 1); }
    bool isLerping() const { return lerping_; }
    bool isDragging() const { return dragging_; }

    unsigned HandledEvents() const override { return kBeginDrag | kDrag | kEndDrag | kInitializePotentialDrag; }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    float PageWidth() const;
    // Brings the root canvas above this view up to date with the screen.
    void LayOutCanvas();
    // Places the active children of `container` side by side, PageWidth() apart.
    void LayOutPages();
    // Makes pageMarkers hold at least pageCount_ markers.
    void AddMissingMarkers();
    float Units(float pixels) const;  // screen pixels to container units
    void UpdateMarkers();
    int NearestPage() const;

    int pageCount_ = 0;
    int currentPage_ = 0;
    bool lerping_ = false;
    bool dragging_ = false;
    float targetX_ = 0;
    float dragStartTime_ = 0;
    float dragStartX_ = 0;
    bool initialised_ = false;
    float laidOutWidth_ = 0;  // container units, at the last page layout
    int laidOutScreenW_ = 0, laidOutScreenH_ = 0;  // pixels
};

}  // namespace FerroExtension::UI
