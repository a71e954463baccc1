#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerEventHandler.h"

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class GameObject;
class OnScreenJoystick;
class RectTransform;
}  // namespace engine

// The second input scheme's mover: wraps an on-screen joystick and, every
// frame someone listens, publishes its input (each axis snapped when the
// joystick asks for it). A press on the controller's own rectangle moves the
// joystick there and hands it the press; drags and the release follow while
// that press lasts. Nothing in the game listens: the player steers through
// the touch areas of play.
class JoyStickController : public engine::Behaviour, public engine::IPointerEventHandler {
public:
    // Scene data and state, in declaration order; found at creation when null.
    engine::GameObject* JoyStickMain = nullptr;     // the joystick's object
    engine::RectTransform* JoyStickParent = nullptr;  // this controller's rectangle
    engine::RectTransform* JoyStickRect = nullptr;    // the joystick's rectangle
    engine::OnScreenJoystick* _mJoyStick = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    engine::Canvas* _mCanvas = nullptr;
    engine::Camera* _mCamera = nullptr;
    bool isTouch = false;

    static engine::StaticEvent<glm::vec2> OnChangeMoveInput;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    unsigned HandledEvents() const override { return kDown | kUp | kDrag | kBeginDrag | kInitializePotentialDrag; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    virtual void Init() {}
    virtual void OnPointerUpCallback(engine::PointerEventData&) {}
    virtual void OnPointerDownCallback(engine::PointerEventData&) {}
    virtual void OnDragCallback(engine::PointerEventData&) {}

private:
    bool created_ = false;
};

// A joystick that shows itself where the finger presses and hides on release.
class HWJoyStickControllerTarnwick : public JoyStickController {
public:
    glm::vec3 unusedOffset{0.0f};  // scene data nothing reads

    void Init() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerDownCallback(engine::PointerEventData& e) override;
    void OnPointerUpCallback(engine::PointerEventData& e) override;
    void OnChange(glm::vec2 input);

private:
    bool enabledOnce_ = false;
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};
