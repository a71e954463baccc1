#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A copy of the graphic on the same object, drawn behind it in effectColor,
// shifted by effectDistance (canvas units; y up).
class Shadow : public Behaviour {
public:
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};
    // Offsets of the copies to draw.
    virtual int CopyCount() const { return 1; }
    virtual glm::vec2 CopyOffset(int) const { return effectDistance; }
};

}  // namespace engine
