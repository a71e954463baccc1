/*
 * Builds the shared pieces of screen templates and keeps no state of its own. A template turns its
 * root into a canvas, then hangs nodes under it. Panel and Label add their graphic to a rectangle
 * that already exists, usually one from Node, while Backdrop and Icon create their own object.
 */
#include "screens/framework/ScreenPartsTarnwick.h"

#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/AutoMatchCanvas.h"
#include "screens/framework/SlideAnim.h"

void ScreenPartsTarnwick::Canvas(engine::GameObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // The whole reference fits every display: a wider one follows the height, a narrower the width.
    auto* fit = root.AddComponent<FerroExtension::UI::AutoMatchCanvas>();
    fit->defaultWidth = kReferenceWidth;
    fit->defaultHeight = kReferenceHeight;
    fit->scaler = scaler;
    // Applied once the sizes and scaler are set. A 2400 x 1080 display follows its height and
    // gives 2400 x 1080 units; 1440 x 1080 follows its width at scale 0.75 and gives 1920 x 1440.
    fit->Apply();
}

engine::RectTransform* ScreenPartsTarnwick::Node(const char* name, engine::Transform& parent, const Place& place) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(place.anchor, place.anchorMax.set ? place.anchorMax.value : place.anchor);
    if (place.pivot.set) rt->SetPivot(place.pivot.value);
    // With a stretch this is a difference: anchors {0, 0} to {1, 1} and size {-40, -40} in a 1920
    // x 1080 parent make 1880 x 1040.
    rt->SetSizeDelta(place.size);
    rt->SetAnchoredPosition(place.pos);
    return rt;
}

engine::Image* ScreenPartsTarnwick::Panel(engine::RectTransform* rt, glm::vec4 colour, int radius, bool raycast) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    // Radius 20 gives an 80 x 80 sprite with 40 units between the corners; slicing stretches that
    // middle and keeps the corners round at any panel size.
    img->SetSprite(engine::SpriteFactory::RoundedRect(4 * radius, 4 * radius, radius));
    img->SetType(engine::Image::Type::Sliced);
    img->SetColor(colour);
    img->raycastTarget = raycast;
    return img;
}

engine::Text* ScreenPartsTarnwick::Label(engine::RectTransform* rt, const std::string& text, int size, glm::vec4 colour,
                                         float outlineAlpha) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetText(Tr(text));
    t->SetFontSize(size);
    // Multiplied before dividing, since 3 / 5 alone is 0 in integers: size 40 gives 24, and 32
    // gives 19.
    t->minFontSize = size * 3 / 5;
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(colour);
    t->raycastTarget = false;
    rt->gameObject()->AddComponent<engine::Outline>()->effectColor = {0, 0, 0, outlineAlpha};
    return t;
}

engine::Image* ScreenPartsTarnwick::Backdrop(engine::Transform& parent, glm::vec4 colour) {
    auto* rt = engine::GameObject::Create("Backdrop", &parent)->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    // Zero added size on stretched anchors makes the image match its parent exactly, whatever the
    // display.
    rt->SetSizeDelta({0, 0});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->SetColor(colour);
    return img;
}

engine::Image* ScreenPartsTarnwick::Icon(const char* name, engine::Transform& parent, engine::SpriteFactory::Icon icon,
                                         glm::vec2 pos, float size, glm::vec4 colour) {
    auto* img = Node(name, parent, {.pos = pos, .size = {size, size}})->gameObject()->AddComponent<engine::Image>();
    // The sprite's size is cut to a whole number while the rectangle keeps the exact one, so 64.5
    // draws a 64 sprite slightly enlarged.
    img->SetSprite(engine::SpriteFactory::IconSprite(icon, static_cast<int>(size)));
    img->SetColor(colour);
    img->raycastTarget = false;
    return img;
}

FerroExtension::GUI::Animation::SlideAnim* ScreenPartsTarnwick::Slide(
    engine::GameObject& root, engine::RectTransform* moved, FerroExtension::GUI::Animation::SlideAnimDirection open,
    FerroExtension::GUI::Animation::SlideAnimDirection close, engine::Ease openEase, engine::Ease closeEase,
    float seconds) {
    // The component sits on the root but moves only the given node. The caller must assign it to
    // the screen's anim by the end of SetUp, so that EnsureSetUp can still tell it the screen was
    // created.
    auto* slide = root.AddComponent<FerroExtension::GUI::Animation::SlideAnim>();
    slide->openDirection = open;
    slide->closeDirection = close;
    slide->openEase = openEase;
    slide->closeEase = closeEase;
    slide->timeMove = seconds;
    slide->rootMotion = moved;
    return slide;
}
