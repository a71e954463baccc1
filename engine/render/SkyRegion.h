#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// The height (world y) of the view direction through a point of the viewport
// in normalised device coordinates, unnormalised: its sign says above or
// below the horizon, and for perspective and orthographic views it is linear
// across the viewport.
float ViewHeightAt(const glm::mat4& inverseViewProjection, glm::vec2 ndc);

// The part of the viewport (the square -1..1 in normalised device
// coordinates) that looks at or above the horizon: a convex polygon of 3 to 5
// corners in order, the whole square (4) or nothing (empty). With land to the
// horizon only this part needs the sky drawn; the rest is the land's colour.
std::vector<glm::vec2> SkyAboveHorizon(const glm::mat4& inverseViewProjection);

}  // namespace engine
