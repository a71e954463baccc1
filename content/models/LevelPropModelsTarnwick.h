#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class GameObject;
}

// The furniture models of the levels' named props (trees and lamps, desks,
// shelves, checkouts, beds, a pond, a lorry...), built from the model kit's
// primitives under a level prop's object. size is the prop's full size in
// metres, centred on the object; a model fills that box's footprint and
// stays inside it (a till or a flower may stand a little above its top), so
// what is drawn is what collides. A long piece runs along the box's longer
// horizontal side. Drawing only.
class LevelPropModelsTarnwick {
public:
    // Whether name is one of these models (then it is built under g).
    static bool Build(engine::GameObject* g, const std::string& name, const glm::vec3& size);
};
