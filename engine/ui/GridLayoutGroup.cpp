/*
 * Arranges active children in equal cells. SetLayout gets the column count from Columns, derives
 * the rows, aligns the used block inside the padding and hands each cell to Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int n, float width) const {
    if (n <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up so that the rows suffice: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (n + rows - 1) / rows);
        }
        case Constraint::Flexible: break;
    }
    // The last column needs no gap after it, hence the extra spacing: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3. The small term absorbs rounding error.
    const float fit = std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x));
    return std::clamp(static_cast<int>(fit), 1, n);
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    const auto children = ActiveChildren(self);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::vec2 area = self.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const int cols = Columns(n, area.x);
    const int rows = (n + cols - 1) / cols;
    const float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 = padding.left + (area.x - usedW) * AnchorX(childAlignment);
    const float y0 = padding.top + (area.y - usedH) * (1 - AnchorY(childAlignment));
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, r = i / cols;
        Place(self, *children[i], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine
