#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace FerroExtension::UI {

// A sprite that breathes: its alpha goes from `fade` up to fadeFull over
// timeDo and back over timeDo2 (in-out sine, real time), `loop` times (-1
// forever; 0 and 1 both once). Its tweens carry this component as their target.
class FadingSpriteRenderer : public engine::Behaviour {
public:
    bool isAutoPlay = true;                  // scene data: start at Start with `loop`
    bool isCollide = false;                  // not consulted
    engine::SpriteRenderer* mainSR = nullptr;  // null: the sprite renderer on this object, if any
    float timeDo = 1.0f;
    float timeDo2 = 1.0f;
    float fadeFull = 1.0f;
    float fade = 0.5f;
    int loop = -1;  // scene data

    void Start() override;
    void PlayEffect(int loop);
    // Ends every tween of this component; alpha to fadeFull.
    void StopEffect();

private:
    engine::SpriteRenderer* Sprite();
};

}  // namespace FerroExtension::UI
