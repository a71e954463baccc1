/*
 * Shows a role for a short time as a banner with a picture and a name, then closes itself. Open
 * resets everything to a neutral look, fills in the seeker or the hider's weapon if the parameters
 * carry one, then starts the opening effect and the closing timer. Two tween targets are in play,
 * the screen for the timer and the banner's transform for the effect, and OnDisable kills both.
 * Close raises the static OnClose event once the base class has run its own Close.
 */
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/ShowRoleGUITarnwick.h"

#include <algorithm>
#include <any>

#include "data/CharacterDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/args/GUIParamsTarnwick.h"
#include "screens/RoleArtTarnwick.h"
#include "data/DataManagerTarnwick.h"

engine::StaticEvent<> ShowRoleGUITarnwick::OnClose;

namespace {
using engine::GameObject;

// A picture of the library as a UI sprite; null when there is no such picture.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture2D>& texture) {
    return texture ? std::make_shared<engine::Sprite>(texture) : nullptr;
}
using engine::RectTransform;

// Laid out on the 1920 × 1080 landscape reference, for canvases down to
// 1662 x 978 units: a banner across the middle, the picture above its
// centre (its feet about 50 units above the name's letters), the name below it.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root);
    auto* gui = root.AddComponent<ShowRoleGUITarnwick>();

    RectTransform* banner = ScreenPartsTarnwick::Node("Banner", root.transform(), {.size = {1500, 360}});
    gui->effectImage = banner->gameObject()->AddComponent<engine::Image>();
    gui->effectImage->raycastTarget = false;
    // The order must match the indexes passed to ShowBanner: 0 for the seeker, 1 for the hider.
    gui->bgSprites = {RoleArtTarnwick::Banner(Team::Seeker), RoleArtTarnwick::Banner(Team::Hider)};

    // The picture and the name are children of the banner, so the horizontal scaling in
    // PlayScaleEffect opens all three together.
    RectTransform* avatar = ScreenPartsTarnwick::Node("Avatar", banner->transform(),
        {.pos = {0, 62}, .size = gui->avatarFit});
    gui->roleAvatarImage = avatar->gameObject()->AddComponent<engine::Image>();
    gui->roleAvatarImage->raycastTarget = false;

    RectTransform* name = ScreenPartsTarnwick::Node("RoleName", banner->transform(),
        {.pos = {0, -124}, .size = {1300, 84}});
    gui->roleNameText = name->gameObject()->AddComponent<engine::Text>();
    gui->roleNameText->SetFontSize(64);
    gui->roleNameText->SetAlignment(engine::TextAnchor::MiddleCenter);
    gui->roleNameText->raycastTarget = false;
    auto* outline = name->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0, 0, 0, 0.85f};
}
}  // namespace

ShowRoleGUITarnwick::Params ShowRoleGUITarnwick::Sample() {
    Args args;
    // With no data manager or an empty seeker list, the sample keeps the default seeker.
    if (auto* data = DataManagerTarnwick::Ins(); data && !data->GetListSeekerCharacterData().empty())
        args.seeker = data->GetListSeekerCharacterData().front();
    return args.Write();
}

void ShowRoleGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

void ShowRoleGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    ShowNeutral();
}

void ShowRoleGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // Clears the previous showing first, because the steps below may set only some parts or none.
    ShowNeutral();
    if (initParams && initParams->size() >= 2) {
        const Args args = Args::Read(initParams);
        // The team and its own record must both be present; a hider without a weapon, for example,
        // keeps the neutral look.
        if (args.team == Team::Hider && args.weapon) SetUpWithHiderWeapon(*args.weapon);
        else if (args.team == Team::Seeker && args.seeker) SetUpWithSeeker(*args.seeker);
    }
    PlayScaleEffect();
    // Drops a timer left from an earlier Open, which would otherwise close this showing too soon.
    engine::Tweens::KillTarget(this);
    engine::Tweens::DelayedCall(timeShow, [this] { Close(nullptr); }, true)->SetTarget(this);
}

void ShowRoleGUITarnwick::Close(Callback finish) {
    // Closing before timeShow has passed must cancel the timer, or it would call Close a second
    // time and raise OnClose again.
    engine::Tweens::KillTarget(this);
    BaseGUI::Close(std::move(finish));
    OnClose.Invoke();
}

void ShowRoleGUITarnwick::OnDisable() {
    engine::Tweens::KillTarget(this);
    if (effectImage) engine::Tweens::KillTarget(&effectImage->transform());
}

void ShowRoleGUITarnwick::SetUpWithSeeker(const CharacterDataTarnwick& data) {
    if (roleNameText) {
        roleNameText->SetText(data.DisplayName);
        if (!roleTextColors.empty()) roleNameText->SetColor(roleTextColors[0]);
    }
    ShowAvatar(data.FullBodyAvatar);
    ShowBanner(0);
}

void ShowRoleGUITarnwick::SetUpWithHiderWeapon(const WeaponDataTarnwick& data) {
    ShowBanner(1);
    if (roleNameText) {
        roleNameText->SetText(data.DisplayName);
        if (roleTextColors.size() > 1) roleNameText->SetColor(roleTextColors[1]);
    }
    ShowAvatar(data.Avatar);
}

void ShowRoleGUITarnwick::ShowNeutral() {
    if (roleNameText) roleNameText->SetText("");
    if (roleAvatarImage) roleAvatarImage->gameObject()->SetActive(false);
    if (effectImage) {
        effectImage->SetSprite(engine::SpriteFactory::RoundedRect(96, 96, 24));
        effectImage->SetType(engine::Image::Type::Sliced);
        effectImage->SetColor(kNeutralBanner);
    }
}

void ShowRoleGUITarnwick::ShowBanner(std::size_t side) {
    if (!effectImage) return;
    if (side >= bgSprites.size() || !bgSprites[side]) return;  // the neutral banner stays
    effectImage->SetSprite(SpriteOf(bgSprites[side]));
    // Replaces the sliced type and the tint set by ShowNeutral, which would otherwise carry over
    // to the picture.
    effectImage->SetType(engine::Image::Type::Simple);
    effectImage->SetColor({1, 1, 1, 1});
}

void ShowRoleGUITarnwick::ShowAvatar(const std::string& picture) {
    if (!roleAvatarImage) return;
    // A record whose picture the library lacks shows no picture rather than the missing-texture pattern.
    std::shared_ptr<engine::Texture2D> texture = PictureLibraryTarnwick::Texture(picture);
    roleAvatarImage->gameObject()->SetActive(texture != nullptr);
    if (!texture) return;
    roleAvatarImage->SetSprite(SpriteOf(texture));
    // Returns to the picture's own size before measuring, so the size fitted for an earlier
    // picture does not affect this one.
    roleAvatarImage->SetNativeSize();
    auto* rect = roleAvatarImage->gameObject()->GetComponent<RectTransform>();
    const glm::vec2 own = rect ? rect->sizeDelta() : glm::vec2(0);
    if (own.x <= 0 || own.y <= 0) return;
    // Shrinks to fit while keeping the proportions, and never enlarges. If avatarFit were 300 x
    // 400, a 400 x 800 picture would get min(1, 0.75, 0.5) = 0.5 and become 200 x 400.
    rect->SetSizeDelta(own * std::min({1.0f, avatarFit.x / own.x, avatarFit.y / own.y}));
}

void ShowRoleGUITarnwick::PlayScaleEffect() {
    if (!effectImage) return;
    engine::Transform& t = effectImage->transform();
    // Starts at zero width at once, so the banner is not seen at full width before the tween's
    // first step; height and depth keep their scale.
    t.SetLocalScale({0.0f, t.localScale().y, t.localScale().z});
    engine::Tweens::Number(0.0f, 1.0f, 0.5f, [&t](float x) { t.SetLocalScale({x, t.localScale().y, t.localScale().z}); })
        ->SetTarget(&t)
        .SetUpdate(true);
}
