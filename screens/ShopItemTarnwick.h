#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ShopDataTarnwick;

// One item card of the shop: the item's picture, its price tag while it can
// be bought, the spin marker while it can only be won, and the frames of the
// item tried and the item worn.
class ShopItemTarnwick : public engine::Behaviour {
public:
    engine::Image* icon = nullptr;  // template parts; each may be null
    engine::Button* mainButton = nullptr;
    engine::Text* priceText = nullptr;
    engine::GameObject* buyGroup = nullptr;
    engine::GameObject* selectedGroup = nullptr;
    engine::GameObject* spinGroup = nullptr;
    engine::GameObject* curGroup = nullptr;
    bool isSelected = false;
    // Raised when the card is chosen (touched, or filled with the worn item).
    engine::Event<ShopItemTarnwick*> OnSelect;

    const std::shared_ptr<ShopDataTarnwick>& CurrentData() const { return data_; }

    void OnEnable() override;
    void OnDestroy() override;
    void SetUp(const std::shared_ptr<ShopDataTarnwick>& data);
    void ResetState();
    void Select(bool value);

private:
    std::shared_ptr<ShopDataTarnwick> data_;
    bool wired_ = false;
    engine::EventToken skinToken_ = 0;
};
