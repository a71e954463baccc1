#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace FerroExtension::UI {
class ScrollSnapRect;
}

class HatDataTarnwick;
class ListShopDataTarnwick;
class ModelRendererTarnwick;
class PetDataTarnwick;
class PetModelTarnwick;
class ShopDataTarnwick;
class ShopItemTarnwick;
class ShopTabTarnwick;
class SkinDataTarnwick;

// The shop: one tab per kind (hat, skin, pet), six item cards to a page of
// the paged scroller, and the player's own character drawn live beside them
// by a preview camera into a render texture, slowly turning, wearing what is
// tried, with the tried pet at its side. Touching an owned item equips it;
// a locked one is tried only (never stored) and offers buying for coins or
// watching ads, or the way to the lucky spin for an item that can only be
// won. Every press acts at most once: presses while closed or sliding and a
// second press in the frame of the first are ignored; buying sells only an
// unowned item of unlock type Unlock with enough coins; a watched ad counts
// for the item tried when Watch was pressed, and presses wait while it shows.
class ShopGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "ShopGUI";
    static constexpr int numItemInPage = 6;
    static constexpr const char* kAdPlacement = "shop";
    static constexpr const char* kWatchFormat = "获得 {0}/{1}";
    // The preview's own layer: only the preview camera draws it.
    static constexpr int kPreviewLayer = 21;
    // Degrees per second the preview character turns, on real time.
    static constexpr float kPreviewTurnSpeed = 24.0f;

    // Template parts; each may be null.
    engine::Button* backButton = nullptr;
    std::function<engine::RectTransform*(engine::Transform& parent)> pagePrefab;
    std::function<ShopItemTarnwick*(engine::Transform& page, int index)> shopItemPrefab;
    engine::RectTransform* pageParent = nullptr;
    std::vector<engine::RectTransform*> pages;
    std::vector<ShopItemTarnwick*> shopItems;
    FerroExtension::UI::ScrollSnapRect* scrollSnapRect = nullptr;
    std::vector<ShopTabTarnwick*> tabs;
    engine::Transform* pagePool = nullptr;
    ModelRendererTarnwick* modelObject = nullptr;
    PetModelTarnwick* petObject = nullptr;
    engine::Transform* petParent = nullptr;
    engine::Button* openSpinButton = nullptr;
    engine::Button* watchButton = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* removeButton = nullptr;
    engine::Text* watchNumText = nullptr;
    engine::Text* priceText = nullptr;
    ShopTabTarnwick* selectedTab = nullptr;
    ShopItemTarnwick* tryingItem = nullptr;
    // The live preview: its camera, the picture it draws into, and the turning stand.
    engine::Camera* previewCamera = nullptr;
    engine::Image* previewImage = nullptr;
    engine::Transform* previewStand = nullptr;

    // Raised after a purchase is stored: the item and the coins it cost.
    engine::Event<const std::shared_ptr<ShopDataTarnwick>&, int> OnBought;

    // No parameters: the list is always empty.
    struct Args {
        Params Write() const { return {}; }
        static Args Read(const Params*) { return {}; }
    };
    static Params Sample() { return Args{}.Write(); }

    // What the preview wears now (empty: nothing of that kind).
    const std::string& PreviewHat() const { return previewHat_; }
    const std::string& PreviewSkin() const { return previewSkin_; }
    const std::string& PreviewPet() const { return previewPet_; }
    bool IsAdPending() const { return adPending_; }
    int PageCount() const;

    void SetUp() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Open(const Params* initParams, Callback finish) override;

    void ResetSkin();
    void TryItem(const std::shared_ptr<ShopDataTarnwick>& data);
    void SetSkin(const SkinDataTarnwick* data);
    void SetPet(const PetDataTarnwick* data);
    void SetHat(const HatDataTarnwick* data);
    void OnSelectTab(ShopTabTarnwick* tab, const std::shared_ptr<ListShopDataTarnwick>& data);
    void SetUpShopItems(const std::shared_ptr<ListShopDataTarnwick>& data);
    void OnSelectItem(ShopItemTarnwick* item);
    void ResetButtonStates();
    void OnClickBuyButton();
    void OnClickWatchButton();
    void OnRemoveButtonClick();
    void OnClickSpinShortcutButton();
    void OnClickBackButton();

    static void RegisterTemplate();

private:
    bool AcceptPress();
    void BuildPreview();
    void ShowPreview(bool on);
    bool wired_ = false;
    bool adPending_ = false;
    long lastPressFrame_ = -1;
    engine::EventToken skinToken_ = 0;
    engine::GameObject* previewRoot_ = nullptr;  // owned by this screen; destroyed with it
    std::string previewHat_, previewSkin_, previewPet_;
};
