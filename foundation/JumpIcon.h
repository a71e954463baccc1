#pragma once
#include "foundation/RecylableObject.h"

namespace engine {
class Image;
}

namespace FerroExtension::UI {

// A pooled icon that, each time it is spawned, hops once to a random point
// within ±range of where it was placed (X and Y), fades out and returns
// itself to the pool. Real time throughout.
class JumpIcon : public Common::RecylableObject {
public:
    engine::Image* mainImage = nullptr;  // null: the image on this object, if any
    float range = 50.0f;     // world units either side
    float forceJump = 25.0f;  // the hop's height
    float timeJump = 0.3f;
    float timeFade = 0.5f;

    void OnSpawn() override;
    void Recyle() override;
};

}  // namespace FerroExtension::UI
