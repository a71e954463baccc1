#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"

// What a piece of level geometry is, for the code that draws it: its kind
// and full size in metres (the object's transform holds the placement).
class LevelBlockTarnwick : public engine::Component {
public:
    enum class Kind { Floor, Ramp, Wall, Obstacle, Box, Prop };
    Kind kind = Kind::Floor;
    glm::vec3 size{1.0f};
    std::string propName;  // props only
    bool solid = true;     // false for props that nothing collides with
};
