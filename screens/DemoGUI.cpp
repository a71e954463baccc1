/*
 * Assembles a demo screen in code and connects its parts to a DemoGUI component. Build lays out a
 * sliding panel with title, bar, button and a three-page scroller, and is registered as the
 * template under kName. SetUp finds the parts again by their node paths and adds the click
 * handler; Open sets the bar from the first parameter and starts the pager. The node names in
 * Build and the paths in SetUp must therefore change together.
 */
#include "screens/DemoGUI.h"

#include <any>
#include <string>

#include "data/TextsTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ScrollSnapRect.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"

namespace FerroExtension::GUI {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Draws a rounded box from a small sprite: radius 24 gives a 96 by 96 sprite with 24 at each
// corner and 48 between to stretch. Sliced drawing keeps the corners unstretched.
engine::Image* Panel(RectTransform* rt, glm::vec4 color, int radius) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(engine::SpriteFactory::RoundedRect(4 * radius, 4 * radius, radius));
    img->SetType(engine::Image::Type::Sliced);
    img->SetColor(color);
    return img;
}

engine::Text* Label(RectTransform* rt, const std::string& text, int size, glm::vec4 color) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetText(Tr(text));
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(color);
    // Keeps a label from catching the press meant for the button it lies on.
    t->raycastTarget = false;
    return t;
}

void Build(GameObject& root) {
    const glm::vec2 mid(0.5f);
    auto* rootRect = root.AddComponent<RectTransform>();
    (void)rootRect;
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    auto* gui = root.AddComponent<DemoGUI>();
    auto* slide = root.AddComponent<Animation::SlideAnim>();
    slide->openDirection = Animation::SlideAnimDirection::Up;
    slide->closeDirection = Animation::SlideAnimDirection::Down;
    // OutBack runs a little past the end and settles back; InBack draws back a little before it
    // leaves.
    slide->openEase = engine::Ease::OutBack;
    slide->closeEase = engine::Ease::InBack;
    gui->anim = slide;

    RectTransform* panel = ScreenPartsTarnwick::Node("Panel", root.transform(), {.size = {900, 600}, .anchor = mid});
    Panel(panel, {0.13f, 0.16f, 0.24f, 0.95f}, 24);
    // The slide is given the panel, so the root with the canvas stays where it is.
    slide->rootMotion = panel;

    auto* title = Label(ScreenPartsTarnwick::Node("Title", panel->transform(),
        {.pos = {0, -50}, .size = {820, 60}, .anchor = {0.5f, 1}}),
                        "Tarnwick UI demo", 40, {1, 1, 1, 1});
    auto* outline = title->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0, 0, 0, 0.8f};
    Label(ScreenPartsTarnwick::Node("Chinese", panel->transform(),
        {.pos = {0, -115}, .size = {820, 56}, .anchor = {0.5f, 1}}), "击败全部后获胜", 40,
          {1, 0.85f, 0.3f, 1});

    RectTransform* barBack = ScreenPartsTarnwick::Node("BarBack", panel->transform(),
        {.pos = {0, -180}, .size = {600, 36}, .anchor = {0.5f, 1}});
    Panel(barBack, {0.05f, 0.05f, 0.08f, 1}, 8);
    // The anchors tie the fill to the whole back; how much is seen comes from the fill amount, 0.6
    // until Open is given another.
    RectTransform* fill = ScreenPartsTarnwick::Node("Fill", barBack->transform(),
        {.anchor = {0, 0}, .anchorMax = {1, 1}});
    auto* bar = fill->gameObject()->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);
    bar->SetColor({0.2f, 0.85f, 0.35f, 1});
    bar->raycastTarget = false;

    RectTransform* buttonRect = ScreenPartsTarnwick::Node("Button", panel->transform(),
        {.pos = {0, 60}, .size = {260, 72}, .anchor = {0.5f, 0}});
    Panel(buttonRect, {0.95f, 0.55f, 0.15f, 1}, 20);
    buttonRect->gameObject()->AddComponent<engine::Button>();
    Label(ScreenPartsTarnwick::Node("Label", buttonRect->transform(),
        {.anchor = {0, 0}, .anchorMax = {1, 1}}), TrFormat("领取 {0}", 100), 32, {1, 1, 1, 1});

    // The paged scroller: a clipped viewport over a row of three pages.
    RectTransform* view = ScreenPartsTarnwick::Node("Pager", panel->transform(),
        {.pos = {0, -20}, .size = {700, 220}, .anchor = mid});
    auto* viewImage = view->gameObject()->AddComponent<engine::Image>();
    viewImage->SetColor({1, 1, 1, 0.04f});
    // Clips to the viewport's 700 units, so the parts of the 2100-unit row beyond it do not show.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = ScreenPartsTarnwick::Node("Content", view->transform(),
        {.size = {2100, 0}, .anchor = {0, 0}, .anchorMax = {0, 1}});
    const char* pageTexts[] = {"最高级", "获得 {0}/{1}", "暂停 · 设置"};
    const glm::vec4 pageColors[] = {{0.3f, 0.4f, 0.8f, 1}, {0.5f, 0.3f, 0.7f, 1}, {0.2f, 0.6f, 0.6f, 1}};
    // Each page is 700 units wide, as the viewport is, so one page fills it and three make up the
    // row's 2100.
    for (int i = 0; i < 3; ++i) {
        RectTransform* page = ScreenPartsTarnwick::Node("Page", content->transform(),
            {.size = {700, 0}, .anchor = {0, 0}, .anchorMax = {0, 1}});
        RectTransform* card = ScreenPartsTarnwick::Node("Card", page->transform(),
            {.size = {640, 200}, .anchor = {0.5f, 0.5f}});
        // With raycasts off on the cards, a drag that starts on one can land on the viewport,
        // whose object carries the scroller.
        Panel(card, pageColors[i], 16)->raycastTarget = false;
        Label(ScreenPartsTarnwick::Node("Label", card->transform(),
            {.anchor = {0, 0}, .anchorMax = {1, 1}}), pageTexts[i], 36, {1, 1, 1, 1});
    }
    RectTransform* markers = ScreenPartsTarnwick::Node("Markers", panel->transform(),
        {.pos = {0, -150}, .size = {120, 20}, .anchor = mid});
    auto* row = markers->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // One dot for each page; three 16-unit dots with two 16-unit gaps take 80 of the row's 120
    // units.
    for (int i = 0; i < 3; ++i) {
        RectTransform* m = ScreenPartsTarnwick::Node("Marker", markers->transform(), {.size = {16, 16}, .anchor = mid});
        auto* dot = m->gameObject()->AddComponent<engine::Image>();
        dot->SetSprite(engine::SpriteFactory::Circle(32));
        dot->raycastTarget = false;
    }
    auto* pager = view->gameObject()->AddComponent<UI::ScrollSnapRect>();
    // Set after AddComponent has returned, so the scroller has no pages to work with until here;
    // Open calls Init once they are in place.
    pager->container = content;
    pager->pageMarkers = markers;
}

}  // namespace

void DemoGUI::RegisterTemplate() { GUIController::RegisterTemplate(kName, Build); }

void DemoGUI::SetUp() {
    BaseGUI::SetUp();
    engine::Transform& t = transform();
    // Gives null for a path that is not there; the member concerned then keeps its value and the
    // rest of the set-up goes on.
    auto find = [&t](const char* path) { return t.Find(path) ? t.Find(path)->gameObject() : nullptr; };
    if (auto* go = find("Panel/BarBack/Fill")) bar = go->GetComponent<engine::Image>();
    if (auto* go = find("Panel/Title")) latinText = go->GetComponent<engine::Text>();
    if (auto* go = find("Panel/Chinese")) chineseText = go->GetComponent<engine::Text>();
    if (auto* go = find("Panel/Pager")) pager = go->GetComponent<UI::ScrollSnapRect>();
    if (auto* go = find("Panel/Button")) {
        button = go->GetComponent<engine::Button>();
        if (button)
            button->onClick.Add([this] {
                // A press during the opening or closing slide is not counted.
                if (isAnimating) return;
                ++clicks;
                engine::Debug::Log("[DemoGUI] Button clicked");
            });
    }
}

void DemoGUI::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // The pointer form of any_cast yields null for another type instead of throwing: 0.25f fills a
    // quarter, while an int or a double leaves the bar alone.
    if (initParams && !initParams->empty() && bar)
        if (const float* f = std::any_cast<float>(&(*initParams)[0])) bar->SetFillAmount(*f);
    if (pager) pager->Init();
}

}  // namespace FerroExtension::GUI
