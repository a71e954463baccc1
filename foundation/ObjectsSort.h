#pragma once
#include "engine/core/Behaviour.h"

namespace FerroExtension {

// Lays out the children of its object in a row or a column (TransformExtension::SortChild).
class ObjectsSort : public engine::Behaviour {
public:
    float distanceBetweenList = 0.0f;  // scene value: spacing between neighbours, local units
    bool isHorizontal = false;         // scene value

    void Sort();
};

}  // namespace FerroExtension
