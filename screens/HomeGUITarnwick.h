#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticSlot.h"
#include "screens/args/NoGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The hub between games: the next level's number, the keys towards the prize
// box, the movement- and attack-speed upgrades (coins, or a rewarded ad when
// the balance is short), and the ways to play, the lucky spin, the settings
// and the shop. Created on first use and kept; it closes itself before every
// screen it leads to. Every press changes the store at most once: presses
// while closed or sliding are ignored, and so is a second press in the frame
// of the first.
class HomeGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "HomeGUI";
    // Upgrade levels 0..kMaxBuyableLevel can be bought; past it the row reads as maxed.
    static constexpr int kMaxBuyableLevel = 8;
    static constexpr int kPriceBase = 100;      // coins for level 0
    static constexpr int kPricePerLevel = 100;  // coins more per level
    static constexpr const char* kMaxLevelText = "最高级";

    // The screen, while it exists.
    static HomeGUITarnwick* Ins() { return instance_.get().Get(); }

    // Template parts; each may be null.
    engine::Button* spinButton = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* upgradeAttackSpeedButton = nullptr;
    engine::Button* upgradeMoveSpeedButton = nullptr;
    engine::Button* upgradeAttackSpeedWithAdsButton = nullptr;
    engine::Button* upgradeMoveSpeedWithAdsButton = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* moveSpeedLvText = nullptr;
    engine::Text* moveSpeedPriceText = nullptr;
    engine::Text* attackSpeedLvText = nullptr;
    engine::Text* attackSpeedPriceText = nullptr;
    std::vector<engine::Image*> keyIcons;
    std::vector<std::shared_ptr<engine::Sprite>> keySprites;  // [0] empty slot, [1] collected key
    std::vector<glm::vec4> keyColours;                        // the tint of each look, as keySprites
    engine::Text* extraKeysText = nullptr;  // "+N" for keys beyond the icons; hidden otherwise
    // The music clip of the screen, resolved from the sound library at the
    // first open of a run that plays music; bgAudioClip set in a template wins.
    std::string bgMusicName;

    using Args = NoGUIArgsTarnwick;
    static Params Sample() { return Args{}.Write(); }

    void SetUp() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // Takes no parameters.
    void Open(const Params* initParams, Callback finish) override;

    void UpdateUpgradeButtonUI();
    void UpdateMoveSpeedUI();
    void UpdateAttackSpeedUI();
    void OnKeyNumChange();

    void OnClickSpinButton();
    void OnClickSettingButton();
    void OnClickShopButton();
    void OnPlayButton();
    void OnUpgradeMoveSpeedCoinButtonClick();
    void OnUpgradeAttackSpeedCoinButtonClick();
    void OnUpgradeMoveSpeedVideoButtonClick();
    void OnUpgradeAttackSpeedVideoButtonClick();

    // Development aids no code calls: the engine's target frame rate.
    void Set30Fps();
    void Set40Fps();
    void Set50Fps();
    void Set60Fps();

    // Coins for buying the level after `level`.
    static int UpgradePrice(int level) { return level * kPricePerLevel + kPriceBase; }

    static void RegisterTemplate();

private:
    // True at most once per frame, and only while the screen is open and still.
    bool AcceptPress();
    // The spin, settings and shop pattern: the analytics event, the
    // interstitial when due (none without an ad service), then this screen
    // closes and the target opens.
    void GoTo(const char* event, const char* placement, const std::string& screen, const Params& params);
    void UpdateRow(int level, engine::Text* lvText, engine::Text* priceText, engine::Button* coin, engine::Button* ad);
    void BuyWithCoins(bool move);
    void BuyWithAd(bool move);
    // One level more on the row, unless it is already past the top.
    static void GrantLevel(bool move);

    static inline engine::StaticSlot<engine::Handle<HomeGUITarnwick>> instance_;
    bool upgradesWired_ = false;
    long lastPressFrame_ = -1;
    bool adPending_ = false;  // a rewarded ad was asked for and has not answered yet
    engine::EventToken keyToken_ = 0, moveToken_ = 0, attackToken_ = 0;
};
