/*
 * Builds the coin balance widget and keeps its number in step with the store. Build lays out the
 * panel, icon and label and attaches the component last; enabling it subscribes to the store, and
 * a change event rewrites the number from the store's balance. The subscription survives disabling
 * and ends at destruction.
 */
#include "screens/framework/CoinBarTarnwick.h"

#include <string>

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

void CoinBarTarnwick::OnEnable() {
    // A zero token means not subscribed yet: enabling again does not subscribe twice, and if the
    // store did not exist the next enable tries again.
    if (!token_)
        if (auto* data = DataManagerTarnwick::Ins()) {
            store_ = data;
            token_ = data->OnCoinChange.Add([this] { OnCoinChange(); });
        }
    OnCoinChange();
}

void CoinBarTarnwick::OnDestroy() {
    // The token goes back to the store that issued it, held by the handle, not to whichever
    // instance is current now.
    if (auto* data = store_.Get(); data && token_) data->OnCoinChange.Remove(token_);
    token_ = 0;
}

void CoinBarTarnwick::OnCoinChange() {
    auto* data = DataManagerTarnwick::Ins();
    if (coinText && data) coinText->SetText(std::to_string(data->Coin()));
}

CoinBarTarnwick* CoinBarTarnwick::Build(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position) {
    using engine::RectTransform;
    auto* go = engine::GameObject::Create(kObjectName, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, position is the gap between matching corners: {1, 1}
    // with {-20, -20} puts the bar's top-right corner 20 units inside the parent's.
    rt->SetPivot(anchor);
    rt->SetSizeDelta(kSize);
    rt->SetAnchoredPosition(position);
    auto* panel = go->AddComponent<engine::Image>();
    panel->SetSprite(engine::SpriteFactory::RoundedRect(64, 64, 20));
    panel->SetType(engine::Image::Type::Sliced);
    panel->SetColor({0.05f, 0.06f, 0.10f, 0.65f});
    panel->raycastTarget = false;  // a display: touches pass to the play areas under it

    // 72 - 12 = 60 leaves 6 units above and below the icon, the same as its left inset.
    const float side = kSize.y - 12.0f;
    auto* iconGo = engine::GameObject::Create("CoinIcon", &go->transform());
    auto* icon = iconGo->AddComponent<RectTransform>();
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->SetPivot({0, 0.5f});
    icon->SetSizeDelta({side, side});
    icon->SetAnchoredPosition({6, 0});
    auto* iconImage = iconGo->AddComponent<engine::Image>();
    iconImage->SetSprite(engine::SpriteFactory::IconSprite(engine::SpriteFactory::Icon::Coin, 64));
    iconImage->SetColor({1.0f, 0.82f, 0.25f, 1.0f});
    iconImage->raycastTarget = false;

    auto* textGo = engine::GameObject::Create("CoinText", &go->transform());
    auto* textRect = textGo->AddComponent<RectTransform>();
    textRect->SetAnchors({0, 0}, {1, 1});
    // The label is 60 + 24 = 84 units narrower than the bar, so 176 wide. Shifted right by 84 / 2
    // - 6 = 36, it spans 78 to 254 of 260: 12 units clear of the icon, 6 from the right edge.
    textRect->SetSizeDelta({-(side + 24.0f), 0});
    textRect->SetAnchoredPosition({(side + 24.0f) / 2 - 6.0f, 0});
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleRight);
    text->SetColor({1, 1, 1, 1});
    text->raycastTarget = false;

    auto* bar = go->AddComponent<CoinBarTarnwick>();
    bar->coinText = text;
    bar->OnCoinChange();  // the component may have been enabled before its label was set
    return bar;
}
