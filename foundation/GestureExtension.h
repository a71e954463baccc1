#pragma once
#include <glm/vec3.hpp>

namespace FerroExtension::Common {

// The first touch, as the UI event system sees it (fingers that are down,
// oldest first). Both expect at least one touch; with none they answer the
// origin and false.
class GestureExtension {
public:
    static glm::vec3 TouchPosition();
    // Whether the first touch's finger is over a screen element that takes input.
    static bool IsPointerOverUIObject();
};

}  // namespace FerroExtension::Common
