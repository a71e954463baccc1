#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PrizeGUITarnwick;
class ShopDataTarnwick;

// One box of the prize screen's grid: closed until a key opens it, then its
// prize (coins, or the deal's best item) shows and is stored at once. A box
// opens at most once per deal.
class PrizeBoxTarnwick : public engine::Behaviour {
public:
    // Template parts; each may be null.
    engine::Button* mainButton = nullptr;
    engine::GameObject* coinGroup = nullptr;
    engine::Text* coinText = nullptr;
    engine::GameObject* box = nullptr;  // the closed box art
    engine::GameObject* onLight = nullptr;
    engine::Image* skinIcon = nullptr;
    int coinQualtity = 0;                         // coins in the box
    std::shared_ptr<ShopDataTarnwick> shopData;  // the item of the best-prize box; null otherwise
    PrizeGUITarnwick* prizeGUI = nullptr;         // the screen it belongs to
    engine::Event<PrizeBoxTarnwick*> OnClickBox;
    bool isSkinSlot = false;  // the deal's one best-prize box
    // Coin weights in thousandths (summing to 1000) and the amounts they give.
    std::vector<int> randPercents{200, 200, 200, 100, 100, 100, 80, 20};
    std::vector<int> coinReceives{113, 123, 133, 213, 233, 313, 333, 999};

    // Coins of a best-prize box whose deal found no item to give.
    static constexpr int kBestPrizeCoins = 2000;

    void Awake() override;

    // A closed box for a new deal: a coin amount drawn, or for the best-prize
    // box the store's best locked item (2000 coins when there is none).
    void SetUpBox();
    void SetUpCoin(int coin);
    void SetUpSkin(const std::shared_ptr<ShopDataTarnwick>& data);
    // The coin amount for a draw `a` in [0, 1000): the entry whose weight band holds it; the first entry
    // when none does.
    int CoinForDraw(int a) const;
    // CoinForDraw of a uniform draw.
    int GetRandCoin() const;
    // Shows and stores the prize; does nothing for a box already open.
    void Open();
    bool IsOpened() const { return opened_; }

private:
    void OnClick();
    bool opened_ = false;
    bool wired_ = false;
};
