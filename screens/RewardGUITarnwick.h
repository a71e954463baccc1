#pragma once
#include <memory>
#include <optional>

#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/RewardGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ShopDataTarnwick;

// A popup over another screen presenting one reward. Two uses: the win
// screen's completed skin, offered for a rewarded ad (get it / lose it), and
// a lucky-spin milestone already granted, shown with a claim button only.
// An offer whose ad fails stays open, so the skin can still be had.
class RewardGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "RewardGUI";
    static constexpr const char* kPlacement = "get_reward";

    engine::Image* rewardIcon = nullptr;       // the item's Avatar; template part, may be null
    engine::Text* rewardText = nullptr;        // the item's ID or "+{coins}"; may be null
    engine::GameObject* coinGroup = nullptr;   // the coin presentation; may be null
    engine::Button* getItButton = nullptr;     // "GetItButton"
    engine::Button* loseItButton = nullptr;    // "LoseItButton"
    engine::Button* claimButton = nullptr;     // "ClaimButton"
    std::shared_ptr<ShopDataTarnwick> currentData;  // the item presented; may be null
    bool mustUnlock = false;  // offered and not granted yet
    int coinReward = 0;       // coins presented (this screen grants none)

    using Args = RewardGUIArgsTarnwick;
    // The win screen's offer of the catalog's first locked skin, for --show-screen.
    static Params Sample();

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
    void SetUp(const std::shared_ptr<ShopDataTarnwick>& data);
    void SetUp(int coin);
    void OnClickGetItButton();
    void OnClickLoseItButton();

    // True from a get-it press until its ad reports back.
    bool IsWaitingForAd() const { return adPending_; }

    static void RegisterTemplate();

private:
    bool CanPress() const { return isOpenning && !isAnimating && !adPending_; }
    bool adPending_ = false;
    int openSerial_ = 0;  // tells an ad's late answer from one of this opening
};
