/*
 * Shows one page at a time by sliding the container's anchored x to minus the page index times the
 * page width. Init measures the canvas, lays out the pages, fills up the markers and then selects
 * the starting page, each step using the results of the one before. Drag events move the container
 * directly and, on release, choose a page for SetPage. SetPage records the target, and Update
 * glides there frame by frame and also reacts to size changes.
 */
#include "foundation/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace FerroExtension::UI {

using engine::RectTransform;

void ScrollSnapRect::Start() {
    // Init may already have been called from outside; running it again would return the view to
    // startingPage.
    if (!initialised_) Init();
}

float ScrollSnapRect::PageWidth() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size().x : 0;
}

float ScrollSnapRect::Units(float pixels) const {
    // Pointer distances are in screen pixels while anchored positions are in scaled units: at
    // scale 2, 100 pixels are 50 units. A zero scale leaves the value undivided.
    const float s = container ? std::abs(container->transform().lossyScale().x) : 1.0f;
    return s > 0 ? pixels / s : pixels;
}

void ScrollSnapRect::LayOutCanvas() {
    engine::Canvas* root = nullptr;
    // The walk goes on to the top of the hierarchy, so the outermost canvas is the one kept.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) root = c;
    if (root) root->UpdateLayout();
    laidOutScreenW_ = engine::Screen::width();
    laidOutScreenH_ = engine::Screen::height();
}

void ScrollSnapRect::LayOutPages() {
    pageCount_ = 0;
    const float w = PageWidth();
    laidOutWidth_ = w;
    for (engine::Transform* c : container->transform().children()) {
        // Inactive children take no slot, so the remaining pages close up without gaps.
        if (!c->gameObject()->activeSelf()) continue;
        auto* page = c->gameObject()->GetComponent<RectTransform>();
        if (!page) continue;
        // Anchored to the left edge and stretched vertically, so x alone places a page: at width
        // 400, the third page sits at 800.
        page->SetAnchors({0, 0}, {0, 1});
        page->SetPivot({0, 0.5f});
        page->SetSizeDelta({w, 0});
        page->SetAnchoredPosition({w * static_cast<float>(pageCount_), 0});
        ++pageCount_;
    }
    container->SetAnchors({0, 0}, {0, 1});
    container->SetPivot({0, 0.5f});
    container->SetSizeDelta({w * static_cast<float>(std::max(pageCount_, 1)), 0});
}

void ScrollSnapRect::Init() {
    initialised_ = true;
    pageCount_ = 0;
    if (!container) return;
    // A view stretched over its parent measures nothing until its canvas is
    // sized to the screen, which otherwise waits for the first draw.
    LayOutCanvas();
    LayOutPages();
    AddMissingMarkers();
    dragging_ = false;
    SetPage(startingPage, false);
}

void ScrollSnapRect::AddMissingMarkers() {
    if (!pageMarkers) return;
    const auto& markers = pageMarkers->transform().children();
    if (markers.empty()) return;
    engine::GameObject* first = markers.front()->gameObject();
    const auto* rt = first->GetComponent<RectTransform>();
    const auto* image = first->GetComponent<engine::Image>();
    // The starting count is taken once, before copies are added; with 2 markers and 5 pages the
    // loop makes 3.
    for (auto n = static_cast<int>(markers.size()); n < pageCount_; ++n) {
        engine::GameObject* copy = engine::GameObject::Create(first->name(), &pageMarkers->transform());
        copy->SetLayer(first->layer());
        copy->transform().SetLocalScale(first->transform().localScale());
        auto* crt = copy->AddComponent<RectTransform>();
        if (rt) {
            crt->SetAnchors(rt->anchorMin(), rt->anchorMax());
            crt->SetPivot(rt->pivot());
            crt->SetSizeDelta(rt->sizeDelta());
        }
        if (image) {
            auto* ci = copy->AddComponent<engine::Image>();
            ci->SetSprite(image->sprite());
            ci->SetType(image->type());
            ci->SetColor(image->color());
            ci->raycastTarget = image->raycastTarget;
        }
    }
}

void ScrollSnapRect::SetPage(int page, bool animate) {
    if (!container) return;
    const int last = std::max(0, pageCount_ - 1);
    page = std::clamp(page, 0, last);
    const bool changed = page != currentPage_;
    currentPage_ = page;
    // Moving the container left brings later pages into view: page 2 at width 400 gives -800.
    targetX_ = -PageWidth() * static_cast<float>(page);
    if (animate) {
        lerping_ = true;
    } else {
        lerping_ = false;
        container->SetAnchoredPosition({targetX_, container->anchoredPosition().y});
    }
    UpdateMarkers();
    // Listeners hear only real changes; a starting page of 0 equals the initial value and raises
    // nothing.
    if (changed) onPageChanged.Invoke(currentPage_);
}

void ScrollSnapRect::Update() {
    if (!container || !initialised_) return;
    // Layout waits while a finger is dragging, since SetPage would pull the container away from
    // it.
    if (!dragging_) {
        if (engine::Screen::width() != laidOutScreenW_ || engine::Screen::height() != laidOutScreenH_) LayOutCanvas();
        if (std::abs(PageWidth() - laidOutWidth_) > 0.5f) {
            // Resized: the pages take the new width and the view stays on its page.
            LayOutPages();
            SetPage(currentPage_, false);
        }
    }
    if (!lerping_ || dragging_) return;
    glm::vec2 p = container->anchoredPosition();
    // The step is a fraction of the remaining gap: rate 10 at 0.016 s closes 16 percent. The cap
    // at 1 keeps a long frame from overshooting the target.
    const float k = std::min(1.0f, decelerationRate * engine::Time::unscaledDeltaTime());
    p.x += (targetX_ - p.x) * k;
    // Fractional steps alone would only creep closer, so the last quarter unit is snapped and the
    // glide ends.
    if (std::abs(targetX_ - p.x) < 0.25f) {
        p.x = targetX_;
        lerping_ = false;
    }
    container->SetAnchoredPosition(p);
}

int ScrollSnapRect::NearestPage() const {
    const float w = PageWidth();
    if (w <= 0 || !container) return 0;
    // At width 400, x = -500 gives 1.25 and so page 1. Results outside the page range are left for
    // SetPage to clamp.
    return static_cast<int>(std::lround(-container->anchoredPosition().x / w));
}

void ScrollSnapRect::UpdateMarkers() {
    if (!pageMarkers) return;
    int i = 0;
    for (engine::Transform* c : pageMarkers->transform().children()) {
        // Markers beyond the page count are hidden rather than removed.
        c->gameObject()->SetActive(i < pageCount_);
        if (auto* g = c->gameObject()->GetComponent<engine::Graphic>())
            g->SetColor(i == currentPage_ ? selectedMarkerColor : unselectedMarkerColor);
        ++i;
    }
}

void ScrollSnapRect::OnBeginDrag(engine::PointerEventData& e) {
    if (!container) return;
    dragging_ = true;
    // Drops any glide in progress so that the view follows the finger from where it is.
    lerping_ = false;
    dragStartTime_ = engine::Time::unscaledTime();
    // Measured from the press, so movement made before the drag was recognised counts towards a
    // flick.
    dragStartX_ = e.pressPosition.x;
}

void ScrollSnapRect::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || !container) return;
    glm::vec2 p = container->anchoredPosition();
    p.x += Units(e.delta.x);
    // Resist a little past the first and last pages.
    const float minX = -PageWidth() * static_cast<float>(std::max(0, pageCount_ - 1));
    // The full delta is already applied, so taking half back leaves 5 of every 10 units beyond
    // either end.
    if (p.x > 0 || p.x < minX) p.x -= Units(e.delta.x) * 0.5f;
    container->SetAnchoredPosition(p);
}

void ScrollSnapRect::OnEndDrag(engine::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    const float moved = e.position.x - dragStartX_;
    const bool quick = engine::Time::unscaledTime() - dragStartTime_ < fastSwipeThresholdTime;
    // A leftward flick of 120 pixels in 0.2 s goes to the next page even when the current one is
    // still nearest. Slower or shorter drags settle by position.
    if (quick && std::abs(moved) > fastSwipeThresholdDistance)
        SetPage(moved < 0 ? currentPage_ + 1 : currentPage_ - 1);
    else
        SetPage(NearestPage());
}

}  // namespace FerroExtension::UI
