#pragma once
#include "engine/ui/Shadow.h"

namespace engine {

// Four shadow copies, one at each diagonal, which outline the graphic.
class Outline final : public Shadow {
public:
    int CopyCount() const override { return 4; }
    glm::vec2 CopyOffset(int i) const override {
        const glm::vec2 d = effectDistance;
        const glm::vec2 o[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        return o[i & 3];
    }
};

}  // namespace engine
