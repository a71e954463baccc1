#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), in sibling order,
// `spacing` apart. With childControl on an axis the group sets the child's
// size on it: the free space shared equally when childForceExpand, else the
// child keeps its own size; on the cross axis a controlled child fills.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void SetLayout(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
