/*
 * Builds the choice card's template and runs each copy of it. Registration paints the two frame
 * pictures once, and every copy shares them. Awake connects the button a single time, while Setup
 * may run again for each new draw and replaces the card's side, id, picture, name and callback. A
 * press then reports whatever Setup stored last.
 */
#include "screens/SelectTeamItemController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/RoleArtTarnwick.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

// A choice card of 360 x 330 canvas units: the frame over the whole card, the
// picture in its upper part, the name along the bottom.
// `frames`: the two frame pictures, shared by every copy.
void Build(GameObject& root, const std::vector<std::shared_ptr<engine::Texture2D>>& frames) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta({360, 330});
    auto* item = root.AddComponent<SelectTeamItemController>();
    item->boxSprites = frames;
    item->box = root.AddComponent<engine::Image>();
    item->box->SetType(engine::Image::Type::Sliced);
    // Starts with the seeker frame, matching the default value of team, until Setup chooses.
    item->box->SetSprite(RoleArtTarnwick::FrameSprite(item->boxSprites[1]));
    item->button = root.AddComponent<engine::Button>();
    item->button->targetGraphic = item->box;

    auto* iconRect = GameObject::Create("Icon", &root.transform())->AddComponent<RectTransform>();
    // With centred pivots the largest icon spans -65 to 135 around the card's centre and the name
    // -150 to -90, so the two never overlap.
    iconRect->SetAnchoredPosition({0, 35});
    iconRect->SetSizeDelta(item->iconFit);
    item->icon = iconRect->gameObject()->AddComponent<engine::Image>();
    // Lets a press on the picture reach the box behind it, which is the button's graphic; the name
    // does the same.
    item->icon->raycastTarget = false;

    auto* nameRect = GameObject::Create("Name", &root.transform())->AddComponent<RectTransform>();
    nameRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    nameRect->SetAnchoredPosition({0, 45});
    nameRect->SetSizeDelta({330, 60});
    item->nameText = nameRect->gameObject()->AddComponent<engine::Text>();
    item->nameText->SetFontSize(36);
    item->nameText->SetAlignment(engine::TextAnchor::MiddleCenter);
    item->nameText->raycastTarget = false;
    nameRect->gameObject()->AddComponent<engine::Outline>()->effectColor = {0, 0, 0, 0.8f};
}
}  // namespace

void SelectTeamItemController::RegisterTemplate() {
    // Hider first, seeker second: Build and Setup pick frames by these positions. The lambda below
    // holds the shared pointers, which keeps the pictures alive for later builds.
    std::vector<std::shared_ptr<engine::Texture2D>> frames{RoleArtTarnwick::Frame(Team::Hider),
                                                           RoleArtTarnwick::Frame(Team::Seeker)};
    engine::PrefabRegistry::Register(kTemplateName, [frames](GameObject& root) { Build(root, frames); });
}

void SelectTeamItemController::Awake() {
    if (button) button->onClick.Add([this] { OnButtonClick(); });
}

void SelectTeamItemController::Setup(Team newTeam, int id, std::shared_ptr<engine::Texture2D> picture,
                                     const std::string& name, std::function<void(Team, int)> callback) {
    if (box && !boxSprites.empty()) {
        const std::size_t look = newTeam == Team::Hider ? 0 : 1;
        // If the frame for this side is missing, the box keeps the sprite it had.
        if (look < boxSprites.size() && boxSprites[look]) box->SetSprite(RoleArtTarnwick::FrameSprite(boxSprites[look]));
    }
    ShowIcon(picture);
    team = newTeam;
    characterId = id;
    if (nameText) nameText->SetText(name);
    onButtonClick = std::move(callback);
}

// Reads team and characterId at the moment of the press, so the one listener stays right after
// every refill.
void SelectTeamItemController::OnButtonClick() {
    if (onButtonClick) onButtonClick(team, characterId);
}

void SelectTeamItemController::ShowIcon(const std::shared_ptr<engine::Texture2D>& picture) {
    if (!icon) return;
    icon->gameObject()->SetActive(picture != nullptr);
    if (!picture) return;
    icon->SetSprite(std::make_shared<engine::Sprite>(picture));
    // Back to the picture's own size first, or the shrink below would start from the size left by
    // the previous picture.
    icon->SetNativeSize();
    auto* rect = icon->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 own = rect->sizeDelta();
    // Guards the divisions below against an empty size.
    if (own.x <= 0 || own.y <= 0) return;
    // A 600 x 500 picture gives min(1, 0.5, 0.4) = 0.4 and becomes 240 x 200. The 1 keeps a
    // smaller picture from being enlarged.
    const float shrink = std::min({1.0f, iconFit.x / own.x, iconFit.y / own.y});
    rect->SetSizeDelta(own * shrink);
}
