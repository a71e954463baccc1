#pragma once
#include <vector>

#include "screens/args/NoGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class PrizeBoxTarnwick;
class ShopDataTarnwick;

// The prize box: opening it takes every stored key and deals a grid of closed
// boxes with three keys of the screen's own; one box at a random place holds
// the best prize (a locked shop item shown at the top, or 2000 coins), the
// others coins. Out of keys, a rewarded ad gives three more while fewer than
// nine boxes are open; the done button goes home. Every press acts at most
// once: presses while closed or sliding and a second press in the frame of
// the first are ignored.
class PrizeGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "PrizeGUI";
    static constexpr int keyReset = 3;        // keys of a deal, and of each rewarded ad
    static constexpr int kMaxOpenForMore = 9;  // more keys are offered only below this many open boxes
    static constexpr float kGlowAlpha = 0.3f;  // the glow's pulse fades to this opacity
    static constexpr float kGlowPulseSeconds = 0.5f;
    static constexpr int kGlowPulses = 3;

    // Template parts; each may be null.
    std::vector<PrizeBoxTarnwick*> boxs;
    engine::Button* doneButton = nullptr;
    engine::Button* moreKeyButton = nullptr;
    engine::Image* glowLight = nullptr;
    std::vector<engine::GameObject*> keys;  // icon i shows while more than i keys remain
    engine::Image* bestPrizeIcon = nullptr;
    engine::GameObject* coinBestPrize = nullptr;
    int keyCount = 0;
    int numOpen = 0;

    using Args = NoGUIArgsTarnwick;
    static Params Sample() { return Args{}.Write(); }

    void SetUp() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Takes no parameters. Opening an open screen deals nothing new.
    void Open(const Params* initParams, Callback finish) override;

    void ResetBoxs();
    void OnClickBox(PrizeBoxTarnwick* box);
    void OnClickDone();
    void OnClickMoreKey();

    // Called by the best-prize box while it is set up.
    void ShowBestPrizeItem(const ShopDataTarnwick& data);
    void ShowCoinBestPrize();

    static void RegisterTemplate();

private:
    bool AcceptPress();
    void ShowKeys(int count);
    void PulseGlow();
    bool wired_ = false;
    long lastPressFrame_ = -1;
    int deal_ = 0;            // counts deals: an ad answered after its deal ended gives nothing
    bool adPending_ = false;  // this deal asked for a rewarded ad that has not answered yet
};
