#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace engine

// The settings screen's mouse-look row: a sensitivity slider with its value, and an inverted-vertical
// switch. Both are stored in the progress store at once; SetUp shows the stored values (each time the
// screen opens). Without a store the row shows the defaults and stores nothing.
class MouseSettingsTarnwick : public engine::Behaviour {
public:
    // The row's texts, all of them.
    static constexpr const char* kSensitivityLabel = "鼠标灵敏度";
    static constexpr const char* kInvertLabel = "上下反转";
    static constexpr glm::vec2 kRowSize{1000, 90};  // canvas units

    engine::Slider* sensitivity = nullptr;
    engine::Text* sensitivityValue = nullptr;
    engine::Button* invertButton = nullptr;
    engine::Image* invertImage = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // [0] on, [1] off

    void SetUp();
    void OnInvertClick();
    void OnSensitivityChanged(float value);

    // The row under `parent` at `pos` (its centre), with the switch pictures `sprites` ([0] on, [1] off).
    static MouseSettingsTarnwick* Build(engine::Transform& parent, glm::vec2 pos,
                                        const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

private:
    void ShowInvert(bool on);
    void ShowValue(float value);
};
