#pragma once
#include "engine/core/Component.h"

namespace engine {

// Ties a door object to its area in the navigation mesh of the surface on
// one of its ancestors. Closed doors let through only agents whose mask has
// the door bit; opening lets everyone through.
class NavMeshDoorArea : public Component {
public:
    int doorIndex = 0;  // as given to the surface's door source

    void SetOpen(bool open);
    bool isOpen() const;
};

}  // namespace engine
