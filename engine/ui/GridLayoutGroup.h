#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in equal cells, filled row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(RectTransform& self) override;
    // Columns for n children in a rectangle of this width.
    int Columns(int n, float width) const;
};

}  // namespace engine
