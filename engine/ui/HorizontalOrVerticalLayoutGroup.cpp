/*
 * Lays out a row or a column with one routine by indexing vectors with a main and a cross axis.
 * SetLayout first settles every child's size, since the total is needed to align the block, then
 * walks the children again and places them.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    const auto children = ActiveChildren(self);
    if (children.empty()) return;
    const glm::vec2 area = self.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const float n = static_cast<float>(children.size());
    // Equal share after the gaps: 320 units, 3 children and spacing 10 give (320 - 20) / 3 = 100.
    const float shared = (area[main] - spacing * (n - 1)) / n;

    std::vector<glm::vec2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        glm::vec2 s = c->size();
        // Gaps wider than the area would make the share negative, so it stops at zero.
        if (controlMain && expandMain) s[main] = std::max(0.0f, shared);
        if (controlCross) s[cross] = area[cross];
        sizes.push_back(s);
        total += s[main];
    }
    total += spacing * (n - 1);
    // Alignment of the block along the main axis, of each child across it.
    const float alignX = AnchorX(childAlignment), alignTop = 1 - AnchorY(childAlignment);
    const float alignMain = vertical_ ? alignTop : alignX, alignCross = vertical_ ? alignX : alignTop;
    // When the children overflow, this is negative for any non-zero alignment, and the block
    // starts before the padding edge.
    float at = (area[main] - total) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 s = sizes[i];
        const float off = (area[cross] - s[cross]) * alignCross;
        const float x = padding.left + (vertical_ ? off : at);
        const float y = padding.top + (vertical_ ? at : off);
        Place(self, *children[i], x, y, s);
        at += s[main] + spacing;
    }
}

}  // namespace engine
