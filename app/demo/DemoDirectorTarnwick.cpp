/*
 * Each frame this either counts down to the next camera switch or flies the camera by hand, then
 * sets the doors from the game clock. Switching only toggles which virtual-camera object is active
 * and leaves the movement to the brain, which is disabled while free flight writes the camera
 * transform itself. Start must run before Update, because the door loop reads the base angles
 * recorded there.
 */
#include "app/demo/DemoDirectorTarnwick.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using engine::Input;
using engine::KeyCode;

void DemoDirectorTarnwick::Start() {
    untilSwitch_ = switchEvery;
    for (engine::Transform* d : doors) doorBase_.push_back(d->localEulerAngles().y);
    if (follow) follow->gameObject()->SetActive(false);
}

void DemoDirectorTarnwick::Switch() {
    if (!overview || !follow) return;
    bool toFollow = overview->gameObject()->activeSelf();
    overview->gameObject()->SetActive(!toFollow);
    follow->gameObject()->SetActive(toFollow);
    untilSwitch_ = switchEvery;
}

void DemoDirectorTarnwick::FreeFly(float dt) {
    engine::Transform& cam = brain->transform();
    if (Input::GetMouseButton(1)) {
        yaw_ += Input::GetAxisRaw("Mouse X") * 2.5f;
        pitch_ = std::fmax(-85.0f, std::fmin(85.0f, pitch_ - Input::GetAxisRaw("Mouse Y") * 2.5f));
    }
    cam.SetEulerAngles({pitch_, yaw_, 0});
    float speed = Input::GetKey(KeyCode::LeftShift) ? 24.0f : 8.0f;
    glm::vec3 move = cam.forward() * Input::GetAxis("Vertical") + cam.right() * Input::GetAxis("Horizontal");
    move.y += (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f);
    cam.Translate(move * speed * dt, engine::Space::World);
}

void DemoDirectorTarnwick::Update() {
    float dt = engine::Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::Escape)) engine::Application::Quit();
    if (Input::GetKeyDown(KeyCode::F) && brain) {
        freeFly_ = !freeFly_;
        glm::vec3 e = brain->transform().eulerAngles();
        // Angles above 180 become negative, so 350 turns into -10. Otherwise the clamp in FreeFly
        // would snap a slightly raised view to 85.
        pitch_ = e.x > 180 ? e.x - 360 : e.x;
        yaw_ = e.y;
        brain->SetEnabled(!freeFly_);  // the brain lets go of the camera while flying
    }
    if (Input::GetKeyDown(KeyCode::C)) Switch();
    // The countdown stands still during flight and later goes on with the time left.
    if (freeFly_) {
        FreeFly(dt);
    } else if ((untilSwitch_ -= dt) <= 0) {
        Switch();
    }
    // Doors: open for two seconds, shut for two, easing both ways.
    float phase = std::fmod(engine::Time::time(), 4.0f);
    // At phase 0.3 this gives 0.5, which the smoothing leaves at 0.5, so the door stands at 45
    // degrees. Phase 2.3 gives the same on the way back.
    float open = phase < 2.0f ? std::fmin(1.0f, phase / 0.6f) : std::fmax(0.0f, 1.0f - (phase - 2.0f) / 0.6f);
    open = open * open * (3 - 2 * open);
    for (std::size_t i = 0; i < doors.size(); ++i) {
        glm::vec3 e = doors[i]->localEulerAngles();
        doors[i]->SetLocalEulerAngles({e.x, doorBase_[i] + 90.0f * open, e.z});
    }
}
