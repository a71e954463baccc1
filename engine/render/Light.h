#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// The directional light: it shines along its object's forward (+Z) axis.
// The first enabled one lights the scene.
class Light : public Behaviour {
public:
    ~Light() override;
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    static Light* main();  // null when there is none
};

}  // namespace engine
