#pragma once
#include <array>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The combo counter: hidden at start; ShowCombo(n) shows "x{n}" with the
// picture and text colour of n's tier, pops the element to `scale` and back
// (tweens on real time, waits on game time), then hides it after timeShow.
class ComboEffect : public engine::Behaviour {
public:
    static constexpr int kTiers = 5;

    engine::Image* comboImage = nullptr;  // may be null
    engine::Text* comboText = nullptr;    // may be null
    float scale = 1.3f;      // scene data: the pop's size
    float timeScale = 0.1f;  // scene data: seconds of each half of the pop
    float timeShow = 1.0f;   // scene data: seconds shown after the pop
    std::array<std::shared_ptr<engine::Sprite>, kTiers> comboSprites;  // scene data; null keeps the picture
    std::array<glm::vec4, kTiers> comboColors{glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1)};
    engine::TweenPtr tween;
    engine::CoroutineHandle ieShow;

    // 0 below 50, 1 for 50..99, 2 for 100..149, 3 for 150..299, 4 from 300.
    static int Tier(int comboCount);

    void Start() override;
    void ShowCombo(int comboCount);

private:
    engine::Coroutine Show();
    bool shown_ = false;  // a ShowCombo came before Start: Start leaves it up
};
