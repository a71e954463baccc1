/*
 * Joins an on-screen joystick to pointer events and publishes its input through a static event.
 * Creation fills in missing scene references, hooks the joystick's callbacks and then calls Init,
 * where a derived controller adds its own set-up. Pointer events are passed on to the joystick,
 * and each update reads its input back. The derived controller listens to that same event and uses
 * the callbacks to show and hide the joystick's object.
 */
#include "input/JoyStickController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

engine::StaticEvent<glm::vec2> JoyStickController::OnChangeMoveInput;

void JoyStickController::Awake() {
    if (created_) return;
    created_ = true;
    if (!JoyStickParent) JoyStickParent = GetComponent<engine::RectTransform>();
    // The order matters: a set JoyStickMain is searched first, then the children, and only then
    // can the object and rectangle be taken from the joystick found.
    if (!_mJoyStick && JoyStickMain) _mJoyStick = JoyStickMain->GetComponent<engine::OnScreenJoystick>();
    if (!_mJoyStick) _mJoyStick = gameObject()->GetComponentInChildren<engine::OnScreenJoystick>();
    if (_mJoyStick && !JoyStickMain) JoyStickMain = _mJoyStick->gameObject();
    if (_mJoyStick && !JoyStickRect) JoyStickRect = _mJoyStick->background;
    if (!_mCamera) _mCamera = engine::Camera::main();
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    if (!_mCanvas) _mCanvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (_mJoyStick) {
        _mJoyStick->onPointerUp = [this](engine::PointerEventData& e) { OnPointerUpCallback(e); };
        _mJoyStick->onPointerDown = [this](engine::PointerEventData& e) { OnPointerDownCallback(e); };
        _mJoyStick->onDrag = [this](engine::PointerEventData& e) { OnDragCallback(e); };
    }
    Init();
    if (_mJoyStick) _mJoyStick->SetUp();
}

void JoyStickController::Update() {
    if (!_mJoyStick || OnChangeMoveInput.empty()) return;
    glm::vec2 input = _mJoyStick->Input();
    if (_mJoyStick->snapX) input.x = _mJoyStick->SnapFloat(input.x, 0);
    if (_mJoyStick->snapY) input.y = _mJoyStick->SnapFloat(input.y, 1);
    OnChangeMoveInput.Invoke(input);
}

void JoyStickController::OnPointerDown(engine::PointerEventData& e) {
    isTouch = true;
    if (!_mJoyStick) return;
    _mJoyStick->MoveTo(e.position);
    _mJoyStick->OnPointerDown(e);
}

void JoyStickController::OnDrag(engine::PointerEventData& e) {
    if (isTouch && _mJoyStick) _mJoyStick->OnDrag(e);
}

void JoyStickController::OnPointerUp(engine::PointerEventData& e) {
    if (!isTouch) return;
    isTouch = false;
    if (_mJoyStick) _mJoyStick->OnPointerUp(e);
}

void JoyStickController::OnDisable() {
    engine::Debug::Log("OnDisable");
    if (!_mJoyStick) return;
    // No pointer event comes with a disable, so a release is made up with the joystick's own
    // finger id.
    engine::PointerEventData release;
    release.pointerId = _mJoyStick->fingerId();
    _mJoyStick->OnPointerUp(release);
}

void JoyStickController::OnApplicationPause(bool paused) {
    if (!paused) return;
    isTouch = false;
    if (!_mJoyStick) return;
    engine::PointerEventData release;
    release.pointerId = _mJoyStick->fingerId();
    _mJoyStick->OnPointerUp(release);
}

void HWJoyStickControllerTarnwick::Init() {
    if (subscribed_) return;
    subscribed_ = true;
    // The event is static and the callback holds this object's pointer, so OnDestroy has to remove
    // it by the token, or a later publish would call into a dead object.
    token_ = OnChangeMoveInput.Add([this](glm::vec2 v) { OnChange(v); });
}

void HWJoyStickControllerTarnwick::OnDestroy() {
    if (subscribed_) OnChangeMoveInput.Remove(token_);
    subscribed_ = false;
}

void HWJoyStickControllerTarnwick::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // Hidden at the first enable only. A joystick on this same object is left alone, as hiding it
    // would switch the controller off too.
    if (JoyStickMain && JoyStickMain != gameObject()) JoyStickMain->SetActive(false);
}

void HWJoyStickControllerTarnwick::OnPointerDownCallback(engine::PointerEventData&) {
    if (JoyStickMain) JoyStickMain->SetActive(true);
}

void HWJoyStickControllerTarnwick::OnPointerUpCallback(engine::PointerEventData&) {
    if (JoyStickMain && JoyStickMain != gameObject()) JoyStickMain->SetActive(false);
}

void HWJoyStickControllerTarnwick::OnChange(glm::vec2) {
    // The event is shared by all controllers, so input published by another one can bring this
    // object back.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}
