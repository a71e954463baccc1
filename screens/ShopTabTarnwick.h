#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Outline;
class Sprite;
class Text;
}  // namespace engine

class ListShopDataTarnwick;

// One tab of the shop (a button): the items of one kind. Entry 0 of the
// colour and picture lists is the selected look, entry 1 the other.
class ShopTabTarnwick : public engine::Behaviour {
public:
    std::shared_ptr<ListShopDataTarnwick> shopData;
    engine::Image* tabBGImage = nullptr;  // template parts; each may be null
    std::vector<glm::vec4> textColors;
    std::vector<std::shared_ptr<engine::Sprite>> tabSprites;
    std::vector<glm::vec4> tabColours;  // the tint of each picture, as tabSprites
    engine::Text* myText = nullptr;
    engine::Outline* textOutline = nullptr;
    engine::Button* button = nullptr;
    engine::Event<ShopTabTarnwick*, std::shared_ptr<ListShopDataTarnwick>> OnSelect;
    bool isSelected = false;

    void OnEnable() override;
    void Select(bool isSelect);
    void OnClick();

private:
    bool wired_ = false;
};
