#pragma once
#include <memory>

#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ShopDataTarnwick;

// The lucky spin's prize popup: the coins or the item just won. The prize is
// already stored when it opens; claiming only closes it.
class SpinRewardGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "SpinRewardGUI";

    // Template parts; each may be null.
    engine::Image* rewardIcon = nullptr;
    engine::Text* rewardText = nullptr;
    engine::GameObject* coinGroup = nullptr;
    engine::Button* claimButton = nullptr;
    std::shared_ptr<ShopDataTarnwick> currentData;
    bool mustUnlock = false;
    int coinReward = 0;

    // Coins won, for --show-screen.
    static Params Sample();

    void SetUp() override;
    // SpinRewardGUIArgsTarnwick.
    void Open(const Params* initParams, Callback finish) override;
    void OnClickClaimButton();

    static void RegisterTemplate();
};
