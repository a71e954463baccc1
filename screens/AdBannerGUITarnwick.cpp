/*
 * Builds the banner's template and fills it from an ad card. RegisterTemplate hands Build to
 * GUIController under kName; Build makes the strip and stores its picture and text parts in the
 * component. Open later reads the card from the parameter list, writes it into those parts and
 * passes the same list on to BaseGUI::Open.
 */
#include "screens/AdBannerGUITarnwick.h"

#include <memory>

#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "data/TextsTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::RectTransform;
using P = ScreenPartsTarnwick;

// The screen's own texts, in one place.
struct Texts {
    const char* badge = "广告";
};
const Texts kTexts;

// 600 x 104 units at the bottom centre: on the 1920-unit reference it ends
// 660 units from either side, clear of the jump and reload buttons (the
// right-hand 320 units) and of the skill column above them.
constexpr glm::vec2 kStripSize{600, 104};

void Build(engine::GameObject& root) {
    P::Canvas(root, AdBannerGUITarnwick::kSortingOrder);
    auto* gui = root.AddComponent<AdBannerGUITarnwick>();
    // Anchor and pivot are both bottom centre, so with y 6 and height 104 the strip covers 6 to
    // 110 units above the bottom edge.
    RectTransform* strip = P::Node("Strip", root.transform(),
        {.pos = {0, 6}, .size = kStripSize, .anchor = {0.5f, 0}, .pivot = {0.5f, 0}});
    P::Panel(strip, {0.1f, 0.13f, 0.22f, 0.94f}, 20, false);
    engine::Transform& s = strip->transform();
    // The pivot sits at the left middle: the frame spans 10 to 98 units from the strip's left end
    // and leaves 8 units above and below.
    RectTransform* frame = P::Node("PictureFrame", s, {.pos = {10, 0}, .size = {88, 88}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
    P::Panel(frame, {0.24f, 0.31f, 0.47f, 1}, 14, false);
    gui->picture = P::Node("Picture", frame->transform(), {.size = {80, 80}})->gameObject()->AddComponent<engine::Image>();
    gui->picture->raycastTarget = false;
    gui->titleText = P::Label(P::Node("Title", s, {.pos = {40, 22}, .size = {390, 44}}), "", 32, {1.0f, 0.84f, 0.3f, 1});
    gui->bodyText = P::Label(P::Node("Body", s, {.pos = {40, -22}, .size = {390, 40}}), "", 24, {0.85f, 0.88f, 0.95f, 1});
    RectTransform* badge = P::Node("AdBadge", s, {.pos = {-10, 0}, .size = {72, 40}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}});
    P::Panel(badge, {0.95f, 0.75f, 0.2f, 1}, 10, false);
    P::Label(P::Node("Caption", badge->transform(), {.size = {64, 34}}), kTexts.badge, 24, {0.1f, 0.08f, 0.05f, 1}, 0.0f);
    root.SetActive(false);
}
}  // namespace

void AdBannerGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

// Packed with Write, the counterpart of the Args::Read in Open, so the sample takes the same path
// as a real card.
FerroExtension::GUI::BaseGUI::Params AdBannerGUITarnwick::Sample() {
    Args args;
    args.card.ID = "sample";
    args.card.banner = true;
    args.card.Title = "幸运转盘";
    args.card.Body = "每两小时免费转一次";
    args.card.Picture = "icon_p02";
    return args.Write();
}

void AdBannerGUITarnwick::Open(const Params* initParams, Callback finish) {
    const Args args = Args::Read(initParams);
    if (picture) {
        auto texture = PictureLibraryTarnwick::Texture(args.card.Picture);
        // A card whose picture has no texture clears the sprite, so the picture of an earlier card
        // does not stay.
        picture->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    }
    if (titleText) titleText->SetText(Tr(args.card.Title));
    if (bodyText) bodyText->SetText(Tr(args.card.Body));
    BaseGUI::Open(initParams, std::move(finish));
}
