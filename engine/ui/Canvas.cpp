/*
 * Lays out the root canvases, flattens each tree into a back-to-front list of graphics, and uses
 * that list for both drawing and hit tests. UpdateLayout places a canvas, then LayoutChildren
 * walks down from it, handing clip, alpha and raycast state to each level. A shared registry holds
 * the enabled canvases and a mark of what the last full layout depended on. BuildDrawList lays out
 * every time, while the raycasts go through EnsureLayouts, which does the work only when the mark
 * differs from the present state.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// What a layout of every root canvas depended on. While all of it is unchanged
// the layout still holds, and a hit test uses it as it is.
struct LayoutMark {
    std::vector<Canvas*> canvases;  // the active root canvases, in order
    long frame = -1;                // public fields (a group's alpha, a layout's padding) count from the next frame
    std::uint64_t transforms = 0, hierarchy = 0, rects = 0;
    int width = 0, height = 0;
    bool operator==(const LayoutMark&) const = default;
};
LayoutMark CurrentMark(std::vector<Canvas*> canvases) {
    return {std::move(canvases), Time::frameCount(), Transform::latestVersion(), GameObject::hierarchyChanges(),
            RectTransform::changes(), Screen::width(), Screen::height()};
}

struct Registry {
    std::vector<Canvas*> canvases;
    long next = 0;
    LayoutMark laidOut;  // as it stood right after the last full layout
};
Registry& Reg() {
    static Registry r;
    static const int resetId = Statics::Register([] { r = Registry{}; });
    (void)resetId;
    return r;
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    // Boxes are x, y, width, height. (0,0,10,10) with (6,4,10,10) gives (6,4,4,6); boxes that
    // don't meet give a zero size instead of a negative one.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // A fresh number on each enabling puts a re-enabled canvas above the others that share its
    // sortingOrder.
    order_ = Reg().next++;
    Reg().canvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(Reg().canvases, this); }

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    // The search starts at the parent because starting here would find this canvas itself.
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Reg().canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
    return out;
}

void Canvas::UpdateLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (isRootCanvas()) {
        const glm::vec2 screen(Screen::width(), Screen::height());
        auto* scaler = GetComponent<CanvasScaler>();
        scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.0f;
        Transform& t = transform();
        Transform* parent = t.parent();
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rt->SetPivot(glm::vec2(0.5f));
        // Size is in canvas units: a screen 540 pixels wide at factor 0.5 becomes 1080 units.
        rt->SetSizeDelta(screen / scaleFactor_);
        t.SetRotation(glm::quat(1, 0, 0, 0));
        // Dividing by the parent's scale cancels it, so the world scale comes out as scaleFactor_.
        // Factor 2 under a parent scaled by 4 gives a local scale of 0.5.
        t.SetLocalScale(glm::vec3(scaleFactor_) / parentScale);
        t.SetPosition({screen / 2.0f, 0});
        rt->ApplyLayout();  // takes the new local position as its anchored position
    }
    drawOrder_.clear();
    LayoutChildren(*rt, false, glm::vec4(0), 1.0f, true);
}

void Canvas::LayoutChildren(RectTransform& rt, bool clipped, glm::vec4 clip, float alpha, bool raycastable) {
    GameObject* go = rt.gameObject();
    if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
        raycastable = raycastable && group->blocksRaycasts;
    }
    // Added before the children, so a parent draws behind them, and before this object's own mask
    // is applied, so the mask clips only what lies below. The group on this same object does
    // count.
    if (auto* g = go->GetComponent<Graphic>(); g && g->enabled())
        drawOrder_.push_back({g, clipped, clip, alpha, raycastable});
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const glm::vec4 b = rt.ScreenBounds();
        // Nested masks only ever shrink the clip; the first one on the way down sets it.
        clip = clipped ? Intersect(clip, b) : b;
        clipped = true;
    }
    // Must run before the loop, so that what the group sets is in place when each child applies
    // its layout.
    if (auto* layout = go->GetComponent<LayoutGroup>(); layout && layout->enabled()) layout->SetLayout(rt);
    for (Transform* child : go->transform().children()) {
        GameObject* c = child->gameObject();
        // Skipping a child drops its whole subtree, as does a child without a RectTransform below.
        if (!c->activeSelf()) continue;
        auto* crt = c->GetComponent<RectTransform>();
        if (!crt) continue;
        crt->ApplyLayout();  // a nested canvas is a plain rectangle of this one
        LayoutChildren(*crt, clipped, clip, alpha, raycastable);
    }
}

void Canvas::AppendDrawList(UiDrawList& list) {
    for (const DrawItem& d : drawOrder_) d.graphic->Draw(list, d.clipped, d.clip, d.alpha);
}

void Canvas::UpdateAllLayouts() {
    auto canvases = ActiveRootCanvases();
    for (Canvas* c : canvases) c->UpdateLayout();
    // Laying out writes transforms and rectangles itself, so the mark is taken afterwards; an
    // earlier one could make the fresh layout look stale at once.
    Reg().laidOut = CurrentMark(std::move(canvases));
}

void Canvas::BuildDrawList(UiDrawList& list) {
    list.Clear();
    auto canvases = ActiveRootCanvases();
    for (Canvas* c : canvases) {
        c->UpdateLayout();
        c->AppendDrawList(list);
    }
    Reg().laidOut = CurrentMark(std::move(canvases));
}

bool Canvas::LayoutHolds() { return Reg().laidOut == CurrentMark(ActiveRootCanvases()); }

void Canvas::EnsureLayouts() {
    auto canvases = ActiveRootCanvases();
    if (Reg().laidOut == CurrentMark(canvases)) return;
    for (Canvas* c : canvases) c->UpdateLayout();
    Reg().laidOut = CurrentMark(std::move(canvases));
}

namespace {
bool Hits(const Canvas::DrawItem& d, glm::vec2 p) {
    // The item's raycastable is what the groups above allowed at layout time; the other two flags
    // are read from the graphic now.
    if (!d.raycastable || !d.graphic->raycastTarget || !d.graphic->isActiveAndEnabled()) return false;
    // Points exactly on the clip's edge count as inside.
    if (d.clipped && (p.x < d.clip.x || p.y < d.clip.y || p.x > d.clip.x + d.clip.z || p.y > d.clip.y + d.clip.w))
        return false;
    return d.graphic->Raycast(p);
}
}  // namespace

std::vector<Graphic*> Canvas::RaycastAll(glm::vec2 screen) {
    std::vector<Graphic*> out;
    EnsureLayouts();
    // After EnsureLayouts this list equals the currently active root canvases, so it can be used
    // without collecting them again.
    const auto& canvases = Reg().laidOut.canvases;
    // Both loops run backwards because the lists are in drawing order and the last thing drawn is
    // on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& order = (*it)->drawOrder_;
        for (auto d = order.rbegin(); d != order.rend(); ++d)
            if (Hits(*d, screen)) out.push_back(d->graphic);
    }
    return out;
}

Graphic* Canvas::RaycastTop(glm::vec2 screen) {
    // RaycastAll's first hit, without testing what lies beneath it.
    EnsureLayouts();
    const auto& canvases = Reg().laidOut.canvases;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& order = (*it)->drawOrder_;
        for (auto d = order.rbegin(); d != order.rend(); ++d)
            if (Hits(*d, screen)) return d->graphic;
    }
    return nullptr;
}

}  // namespace engine
