#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "screens/framework/GUIAnim.h"
#include "screens/framework/SlideAnimDirection.h"

namespace engine {
class RectTransform;
}

namespace FerroExtension::GUI::Animation {

// Slides a panel in from one side of the screen and out to another, on real
// time (it runs while the game is paused). Without a panel a slide finishes
// at once.
class SlideAnim : public GUIAnim {
public:
    SlideAnimDirection openDirection = SlideAnimDirection::Left;
    SlideAnimDirection closeDirection = SlideAnimDirection::Left;
    engine::Ease openEase = engine::Ease::OutQuad;
    engine::Ease closeEase = engine::Ease::OutQuad;
    engine::RectTransform* rootMotion = nullptr;  // scene data; may be null
    float timeMove = 0.5f;                        // seconds
    glm::vec3 rootAnchorPosition{0};              // resting anchored position, canvas units (z = 0)

    // Takes the resting position: the first of these to run with a panel
    // set wins (Open and Close take it too, before they move the panel).
    void OnCreated() override;
    void Awake() override;
    void Open(Callback finish) override;
    void Close(Callback finish) override;

    // Screen pixels from the resting place to off screen on that side.
    static glm::vec2 OffscreenOffset(SlideAnimDirection direction);
    // The same offset in the units of rootMotion's canvas (pixels divided by
    // the canvas scale for the current screen size); pixels without a panel.
    glm::vec2 OffscreenOffsetUnits(SlideAnimDirection direction) const;
    bool isSliding() const { return slide_ && slide_->IsActive(); }

private:
    void Slide(glm::vec2 from, glm::vec2 to, engine::Ease ease, Callback finish);
    engine::TweenPtr slide_;
    bool restTaken_ = false;
};

}  // namespace FerroExtension::GUI::Animation
