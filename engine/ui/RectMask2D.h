#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Clips the drawing and the hit-testing of every descendant to this object's
// screen bounds (axis-aligned).
class RectMask2D final : public Behaviour {};

}  // namespace engine
