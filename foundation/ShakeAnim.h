#pragma once
#include "engine/core/Behaviour.h"

// Kept for the scene data that carries it; it moves nothing.
class ShakeAnim : public engine::Behaviour {};
