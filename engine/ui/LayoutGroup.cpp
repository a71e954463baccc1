/*
 * Shared helpers for layout groups: ActiveChildren collects the rectangles to arrange, and Place
 * positions one of them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::ActiveChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (Transform* c : self.transform().children())
        if (c->gameObject()->activeSelf())
            if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::Place(RectTransform& self, RectTransform& child, float x, float y, glm::vec2 size) {
    (void)self;
    // With both anchors on one point, the size delta is the full size.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const glm::vec2 pv = child.pivot();
    // The position refers to the pivot, with y upwards: a 100 x 40 child with a central pivot at
    // (10, 20) gets (60, -40).
    child.SetAnchoredPosition({x + pv.x * size.x, -y - (1 - pv.y) * size.y});
}

}  // namespace engine
