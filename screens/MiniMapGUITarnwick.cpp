/*
 * Builds and drives a full-screen view of the mini-map camera's texture. Build creates the parts
 * and stores the image and the close button in the screen component, and SetUp connects the
 * button. Open and Close both end in ShowCamera, which switches the game controller's camera and,
 * when turning it on, hands its texture to the image. LateUpdate refits the level's picture to
 * that camera. The controller, camera and picture are looked up anew at each use, so each of them
 * may be absent.
 */
#include "screens/MiniMapGUITarnwick.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

// Canvas units of the 1920 x 1080 reference.
constexpr float kMapSide = 860;          // the square map view, centred
constexpr float kFrameBorder = 16;       // the frame around it
constexpr float kCloseSize = 130;        // the close button, in the top right corner
// The button's pivot is its own top right corner, so it covers the units from 40 to 40 + 130 = 170
// off both screen edges.
constexpr float kCloseMargin = 40;       // from the corner's two edges
constexpr int kCloseFontSize = 96;

void Build(GameObject& root) {
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    // Added before the parts are made, because mapImage and backButton are stored in it below.
    auto* gui = root.AddComponent<MiniMapGUITarnwick>();

    // The dimmed backdrop takes every touch, so play beneath is not steered through the map.
    auto* dimRect = GameObject::Create("Dim", &root.transform())->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the rectangle follow the whole
    // screen at any aspect ratio.
    dimRect->SetAnchors({0, 0}, {1, 1});
    dimRect->SetSizeDelta({0, 0});
    dimRect->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});

    // 860 + 2 * 16 = 892 units, which leaves 94 above and 94 below in the 1080 reference height.
    const float frameSide = kMapSide + 2 * kFrameBorder;
    RectTransform* frame = ScreenPartsTarnwick::Node("MapFrame", root.transform(),
        {.size = {frameSide, frameSide}, .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}});
    auto* frameImage = frame->gameObject()->AddComponent<engine::Image>();
    frameImage->SetSprite(engine::SpriteFactory::RoundedRect(64, 64, 16));
    // Sliced keeps the rounded corners at their own size while the small sprite is stretched over
    // the 892-unit frame.
    frameImage->SetType(engine::Image::Type::Sliced);
    frameImage->SetColor({0.92f, 0.86f, 0.70f, 1.0f});
    frameImage->raycastTarget = false;

    RectTransform* view = ScreenPartsTarnwick::Node("MapView", frame->transform(),
        {.size = {kMapSide, kMapSide}, .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}});
    // The image gets no sprite here; ShowCamera supplies one once the camera has a target texture.
    gui->mapImage = view->gameObject()->AddComponent<engine::Image>();
    gui->mapImage->raycastTarget = false;

    RectTransform* close = ScreenPartsTarnwick::Node(MiniMapGUITarnwick::kCloseButton, root.transform(),
        {.pos = {-kCloseMargin, -kCloseMargin}, .size = {kCloseSize, kCloseSize}, .anchor = {1, 1}, .pivot = {1, 1}});
    auto* closeImage = close->gameObject()->AddComponent<engine::Image>();
    closeImage->SetSprite(engine::SpriteFactory::Circle(128));
    closeImage->SetColor({0.85f, 0.25f, 0.22f, 1.0f});
    gui->backButton = close->gameObject()->AddComponent<ButtonScale>();

    RectTransform* cross = ScreenPartsTarnwick::Node("Label", close->transform(),
        {.pos = {0, 4}, .size = {kCloseSize, kCloseSize}, .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}});
    auto* crossText = cross->gameObject()->AddComponent<engine::Text>();
    crossText->SetText("X");
    crossText->SetFontSize(kCloseFontSize);
    crossText->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must let touches through to the button's own image.
    crossText->raycastTarget = false;
    cross->gameObject()->AddComponent<engine::Outline>()->effectColor = {0, 0, 0, 0.6f};
}
}  // namespace

void MiniMapGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

// Each call adds one more click handler, so it is meant to run once per instance.
void MiniMapGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (backButton) backButton->onClick.Add([this] { OnClickBackButton(); });
}

void MiniMapGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    ShowCamera(true);
}

// The camera is switched off as soon as the base call returns, without waiting for `finish`.
void MiniMapGUITarnwick::Close(Callback finish) {
    BaseGUI::Close(std::move(finish));
    ShowCamera(false);
}

// A press during the screen's animation is dropped, not queued.
void MiniMapGUITarnwick::OnClickBackButton() {
    if (isAnimating) return;
    Close(nullptr);
}

void MiniMapGUITarnwick::LateUpdate() { FitPicture(); }

// Sets the picture's size from the camera's. The orthographic size is half the height of the view,
// so a value of 25 gives a picture of 50 x 50 world units. Without a controller, camera or picture
// nothing changes.
void MiniMapGUITarnwick::FitPicture() {
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    engine::Camera* camera = game ? game->miniMapCamera.Get() : nullptr;
    engine::SpriteRenderer* rada = game ? game->mapRada.Get() : nullptr;
    if (!camera || !rada) return;
    // The level's picture spans exactly what the camera sees (a square view: the texture is square).
    const float side = 2.0f * camera->orthographicSize;
    rada->size = {side, side};
}

// Switches the camera and, when turning it on, prepares the image before the first fit. Turning it
// off leaves the image's sprite and colour as they are, unless there is no camera, when the image
// turns fully transparent.
void MiniMapGUITarnwick::ShowCamera(bool on) {
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    engine::Camera* camera = game ? game->miniMapCamera.Get() : nullptr;
    if (!camera) {
        if (mapImage) mapImage->SetColor({0, 0, 0, on ? 0.4f : 0.0f});  // nothing to show: an empty, dark square
        return;
    }
    camera->SetEnabled(on);
    if (!on) return;
    // A camera without a target texture still runs, but the image keeps what it showed before.
    if (mapImage && camera->targetTexture) {
        const std::shared_ptr<engine::Texture2D>& texture = camera->targetTexture->texture();
        // The sprite is rebuilt only when the texture is a different object, so reopening the
        // screen with the same camera reuses the old one.
        if (!mapImage->sprite() || mapImage->sprite()->texture() != texture)
            mapImage->SetSprite(std::make_shared<engine::Sprite>(texture));
        // Back to plain white, since an earlier open without a camera may have left the dark tint
        // on the image.
        mapImage->SetColor({1, 1, 1, 1});
    }
    // Fitted at once, so the size is right without waiting for the next LateUpdate.
    FitPicture();
}
