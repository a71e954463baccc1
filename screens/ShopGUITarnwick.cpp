/*
 * Builds the shop screen in code and runs it: tabs of item cards on one side, a turning figure
 * drawn by its own camera on the other. Choosing a tab refills one shared set of pages and cards.
 * Choosing a card makes it tryingItem, dresses the figure through TryItem, and lets
 * ResetButtonStates decide which actions are offered, which also equips an item that is already
 * owned. Buying, ad views and removal are written to the data manager, and its OnChangeSkin event
 * dresses the figure again from what is equipped. The code that changes tryingItem or its item has
 * to call ResetButtonStates or hide the buttons itself.
 */
#include "screens/ShopGUITarnwick.h"

#include <algorithm>
#include <string>

#include "characters/ModelRendererTarnwick.h"
#include "characters/PetModelTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/ListShopDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "foundation/ScrollSnapRect.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "engine/core/Handle.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/InterstitialAdTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/ShopItemTarnwick.h"
#include "screens/ShopTabTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "screens/args/LuckySpinGUIArgsTarnwick.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using Icon = engine::SpriteFactory::Icon;
using P = ScreenPartsTarnwick;

// Layout of the 1920 x 1080 reference, in canvas units: the preview and its
// action buttons on the left, the tabs and the paged cards on the right; all
// of it inside 978 units of height (19.5:9) and 1662 of width (4:3).
constexpr float kMargin = 40;
// The outer edges must stay within 831 units of the centre. The preview frame reaches -500 - 272 =
// -772 on the left, and the card view 390 + 375 = 765 on the right.
constexpr glm::vec2 kPreviewCentre{-500, 20};
constexpr glm::vec2 kPreviewSize{520, 600};
constexpr glm::vec2 kViewCentre{390, -50};
constexpr glm::vec2 kCardSize{230, 250};
constexpr float kCardGap = 20;
constexpr int kColumns = 3;
// Three cards and two gaps plus a border of 10 on each side: 690 + 40 + 20 = 750 wide, and 500 +
// 20 + 20 = 540 high.
constexpr glm::vec2 kViewSize{kColumns * kCardSize.x + (kColumns - 1) * kCardGap + 20, 2 * kCardSize.y + kCardGap + 20};
constexpr glm::vec2 kTabSize{220, 90};
// The frame around the preview ends at 20 - 312 = -292. Buttons 100 high centred here start at
// -330, which leaves 38 units between them, and end at -430.
constexpr float kActionY = -380;
// The preview stage lies far below every level, drawn by its own camera only.
constexpr glm::vec3 kStageOrigin{0, -2000, 0};
// Four fifths of kPreviewSize in both directions (520 x 0.8 = 416, 600 x 0.8 = 480). Keep the two
// ratios equal, or the figure is stretched.
constexpr int kPreviewPixelsWide = 416, kPreviewPixelsHigh = 480;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kPanelColour{0.10f, 0.13f, 0.20f, 0.92f};
const glm::vec4 kTabOn{0.95f, 0.62f, 0.18f, 1}, kTabOff{0.20f, 0.24f, 0.34f, 1};

// The anchors at opposite corners make the node follow its parent's size, so no size is given
// here.
RectTransform* Stretch(const char* name, engine::Transform& parent) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.anchor = {0.5f, 0.5f}});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
}

// The icon sits near the left edge and the caption takes the rest: at 250 wide the icon spans -106
// to -56 and the caption -47 to 103. Pass captionOut for a caption that is rewritten later, such
// as a price.
engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 colour, Icon icon, const char* caption, engine::Text** captionOut = nullptr) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size, .anchor = {0.5f, 0.5f}});
    P::Panel(rt, colour, 24, true);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    P::Icon("Icon", rt->transform(), icon, {-size.x / 2 + 44, 0}, 50, kWhite);
    engine::Text* text =
        P::Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
            {.pos = {28, 0}, .size = {size.x - 100, size.y - 24}, .anchor = {0.5f, 0.5f}}), caption, 36, kWhite);
    if (captionOut) *captionOut = text;
    return button;
}

RectTransform* MakePage(engine::Transform& parent) {
    RectTransform* page = Stretch("Page", parent);
    return page;
}

// One card: the item's picture, its tag (price, spin marker or "worn") at
// the bottom, and the frame of the tried item over it.
ShopItemTarnwick* MakeItem(engine::Transform& page, int index) {
    // The index runs through the whole list, while the place depends on its slot in the page.
    // Index 8 is slot 2, so column 2 and row 0, at (250, 135); index 4 is column 1 and row 1, at
    // (0, -135).
    const int slot = index % ShopGUITarnwick::numItemInPage;
    const int col = slot % kColumns, row = slot / kColumns;
    const glm::vec2 pos{(col - 1) * (kCardSize.x + kCardGap), (0.5f - row) * (kCardSize.y + kCardGap)};
    const std::string name = "Item" + std::to_string(index);
    RectTransform* rt = ScreenPartsTarnwick::Node(name.c_str(), page,
        {.pos = pos, .size = kCardSize, .anchor = {0.5f, 0.5f}});
    P::Panel(rt, {0.16f, 0.20f, 0.32f, 0.96f}, 22, true);
    auto* item = rt->gameObject()->AddComponent<ShopItemTarnwick>();
    item->mainButton = rt->gameObject()->AddComponent<ButtonScale>();
    RectTransform* icon = ScreenPartsTarnwick::Node("ItemIcon", rt->transform(),
        {.pos = {0, 28}, .size = {170, 170}, .anchor = {0.5f, 0.5f}});
    item->icon = icon->gameObject()->AddComponent<engine::Image>();
    // The picture must not catch the touch, which belongs to the button on the card itself.
    item->icon->raycastTarget = false;

    // The price, spin and worn tags share this one spot at the foot of the card, so no two of them
    // may be active together.
    RectTransform* buy = ScreenPartsTarnwick::Node("BuyGroup", rt->transform(),
        {.pos = {0, 36}, .size = {200, 52}, .anchor = {0.5f, 0}});
    P::Icon("CoinIcon", buy->transform(), Icon::Coin, {-70, 0}, 42, kGold);
    item->priceText = P::Label(ScreenPartsTarnwick::Node("PriceText", buy->transform(),
        {.pos = {24, 0}, .size = {130, 48}, .anchor = {0.5f, 0.5f}}), "0", 34, kWhite);
    item->buyGroup = buy->gameObject();
    RectTransform* spin = ScreenPartsTarnwick::Node("SpinGroup", rt->transform(),
        {.pos = {0, 36}, .size = {200, 52}, .anchor = {0.5f, 0}});
    P::Icon("StarIcon", spin->transform(), Icon::Star, {-70, 0}, 42, kGold);
    P::Label(ScreenPartsTarnwick::Node("SpinText", spin->transform(),
        {.pos = {24, 0}, .size = {130, 48}, .anchor = {0.5f, 0.5f}}), "转盘", 34, kGold);
    item->spinGroup = spin->gameObject();
    RectTransform* cur = ScreenPartsTarnwick::Node("CurGroup", rt->transform(),
        {.pos = {0, 36}, .size = {200, 52}, .anchor = {0.5f, 0}});
    P::Panel(cur, {0.20f, 0.62f, 0.32f, 1}, 18, false);
    P::Label(ScreenPartsTarnwick::Node("CurText", cur->transform(),
        {.size = {180, 48}, .anchor = {0.5f, 0.5f}}), "使用中", 32, kWhite);
    item->curGroup = cur->gameObject();
    RectTransform* frame = ScreenPartsTarnwick::Node("SelectedFrame", rt->transform(),
        {.size = kCardSize, .anchor = {0.5f, 0.5f}});
    auto* frameImage = frame->gameObject()->AddComponent<engine::Image>();
    frameImage->SetSprite(engine::SpriteFactory::Frame(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 22, 8));
    frameImage->SetColor(kGold);
    frameImage->raycastTarget = false;
    item->selectedGroup = frame->gameObject();
    // A new card has no data yet, so its tags and frame start hidden until its state is set.
    for (GameObject* go : {item->buyGroup, item->spinGroup, item->curGroup, item->selectedGroup}) go->SetActive(false);
    return item;
}

ShopTabTarnwick* MakeTab(const char* name, engine::Transform& parent, float x, const char* caption,
                         std::shared_ptr<ListShopDataTarnwick> data) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent,
        {.pos = {x, 330}, .size = kTabSize, .anchor = {0.5f, 0.5f}});
    auto* tab = rt->gameObject()->AddComponent<ShopTabTarnwick>();
    tab->tabBGImage = P::Panel(rt, kTabOff, 22, true);
    tab->button = rt->gameObject()->AddComponent<ButtonScale>();
    // Both states use the same shape, so a selected tab differs by colour alone. In the sprite and
    // colour lists, entry 0 is the selected look and entry 1 the other.
    const auto look = engine::SpriteFactory::RoundedRect(static_cast<int>(kTabSize.x), static_cast<int>(kTabSize.y), 22);
    tab->tabSprites = {look, look};
    tab->tabColours = {kTabOn, kTabOff};
    tab->textColors = {kWhite, {0.75f, 0.78f, 0.85f, 1}};
    tab->myText = P::Label(ScreenPartsTarnwick::Node("TabText", rt->transform(),
        {.size = {180, 64}, .anchor = {0.5f, 0.5f}}), caption, 42, kWhite);
    tab->textOutline = tab->myText->gameObject()->GetComponent<engine::Outline>();
    tab->shopData = std::move(data);
    return tab;
}

void Build(GameObject& root) {
    P::Canvas(root);
    auto* gui = root.AddComponent<ShopGUITarnwick>();
    // The template holds no pages or cards. SetUpShopItems makes them through these two functions
    // as the lists call for them, so both must be set.
    gui->pagePrefab = MakePage;
    gui->shopItemPrefab = MakeItem;

    // Clear, as on the home screen: the level shows between the panels. A
    // tinted full-screen layer costs a third of the frame on a software
    // rasteriser; this one only keeps touches off the world beneath.
    P::Backdrop(root.transform(), {0.05f, 0.07f, 0.12f, 0.0f});
    RectTransform* panel = Stretch("Panel", root.transform());
    gui->anim = P::Slide(root, panel, FerroExtension::GUI::Animation::SlideAnimDirection::Up,
                         FerroExtension::GUI::Animation::SlideAnimDirection::Up, engine::Ease::OutQuad,
                         engine::Ease::InQuad, 0.35f);
    engine::Transform& p = panel->transform();

    CoinBarTarnwick::Build(p, {0, 1}, {kMargin, -kMargin});
    P::Label(ScreenPartsTarnwick::Node("Title", p,
        {.pos = {0, -kMargin - 40}, .size = {420, 90}, .anchor = {0.5f, 1}}), "商店", 68, kGold);
    RectTransform* back = ScreenPartsTarnwick::Node("BackButton", p,
        {.pos = {-kMargin - 130, -kMargin - 55}, .size = {260, 110}, .anchor = {1, 1}});
    P::Panel(back, {0.22f, 0.42f, 0.78f, 1}, 24, true);
    gui->backButton = back->gameObject()->AddComponent<ButtonScale>();
    P::Icon("Icon", back->transform(), Icon::Play, {-80, 0}, 56, kWhite);
    P::Label(ScreenPartsTarnwick::Node("Caption", back->transform(),
        {.pos = {30, 0}, .size = {150, 80}, .anchor = {0.5f, 0.5f}}), "返回", 42, kWhite);

    // Left: the live preview and the actions on the tried item.
    RectTransform* previewFrame = ScreenPartsTarnwick::Node("PreviewFrame", p,
        {.pos = kPreviewCentre, .size = kPreviewSize + glm::vec2(24), .anchor = {0.5f, 0.5f}});
    P::Panel(previewFrame, kPanelColour, 28, false);
    RectTransform* preview = ScreenPartsTarnwick::Node("Preview", previewFrame->transform(),
        {.size = kPreviewSize, .anchor = {0.5f, 0.5f}});
    gui->previewImage = preview->gameObject()->AddComponent<engine::Image>();
    gui->previewImage->raycastTarget = false;
    const glm::vec2 pairSize{250, 100};
    // Buy and watch stand side by side: centres 270 apart and 250 wide leave a gap of 20, and
    // together they span the 520 of the preview. The spin and remove buttons lie over the same
    // strip, so they may not be shown with this pair.
    gui->buyButton = MakeButton("BuyButton", p, {kPreviewCentre.x - 135, kActionY}, pairSize, {0.16f, 0.55f, 0.30f, 1},
                                Icon::Coin, "0", &gui->priceText);
    gui->watchButton = MakeButton("WatchButton", p, {kPreviewCentre.x + 135, kActionY}, pairSize,
                                  {0.55f, 0.30f, 0.80f, 1}, Icon::Play, "获得 0/0", &gui->watchNumText);
    gui->openSpinButton = MakeButton("SpinShortcutButton", p, {kPreviewCentre.x, kActionY}, {400, 100},
                                     {0.95f, 0.45f, 0.15f, 1}, Icon::Star, "去转盘赢取");
    gui->removeButton = MakeButton("RemoveButton", p, {kPreviewCentre.x, kActionY}, {400, 100},
                                   {0.70f, 0.25f, 0.25f, 1}, Icon::Lock, "脱下帽子");

    // Right: the tabs, then the paged cards over their view.
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Without a data manager the tabs get a null list, which SetUpShopItems treats as an empty
    // one.
    auto list = [&](InventoryType type) { return data ? data->GetListShopData(type) : nullptr; };
    gui->tabs.push_back(MakeTab("HatTab", p, kViewCentre.x - kTabSize.x - 20, "帽子", list(InventoryType::Hat)));
    gui->tabs.push_back(MakeTab("SkinTab", p, kViewCentre.x, "皮肤", list(InventoryType::Skin)));
    gui->tabs.push_back(MakeTab("PetTab", p, kViewCentre.x + kTabSize.x + 20, "宠物", list(InventoryType::Pet)));
    RectTransform* view = ScreenPartsTarnwick::Node("PageView", p,
        {.pos = kViewCentre, .size = kViewSize, .anchor = {0.5f, 0.5f}});
    auto* viewImage = P::Panel(view, {0.08f, 0.10f, 0.16f, 0.6f}, 24, true);  // takes the swipes between cards
    (void)viewImage;
    // Clips the pages to the view, so that a neighbouring page does not show outside it during a
    // swipe.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = Stretch("Content", view->transform());
    gui->pageParent = content;
    RectTransform* markers = ScreenPartsTarnwick::Node("PageMarkers", p,
        {.pos = {kViewCentre.x, kViewCentre.y - kViewSize.y / 2 - 34}, .size = {120, 40}, .anchor = {0.5f, 0.5f}});
    P::Panel(markers, kPanelColour, 20, false);
    auto* row = markers->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < 2; ++i) {
        RectTransform* m = ScreenPartsTarnwick::Node("Marker", markers->transform(),
            {.size = {22, 22}, .anchor = {0.5f, 0.5f}});
        auto* img = m->gameObject()->AddComponent<engine::Image>();
        img->SetSprite(engine::SpriteFactory::Circle(22));
        img->raycastTarget = false;
    }
    auto* pager = view->gameObject()->AddComponent<FerroExtension::UI::ScrollSnapRect>();
    pager->container = content;
    pager->pageMarkers = markers;
    gui->scrollSnapRect = pager;
    // The resting place for unused pages. It has the size of the view, so a stretched page
    // measures the same in either parent, and it stays inactive and outside Content, so resting
    // pages are neither drawn nor counted.
    RectTransform* pool = ScreenPartsTarnwick::Node("PagePool", root.transform(),
        {.size = kViewSize, .anchor = {0.5f, 0.5f}});
    pool->gameObject()->SetActive(false);
    gui->pagePool = &pool->transform();
}

void Show(engine::Button* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

// A layer belongs to a single object and does not pass to its children, so the whole tree is
// walked. The preview camera draws kPreviewLayer alone; an object left on another layer would be
// absent from the picture.
void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.transform().children()) SetLayerDeep(*child->gameObject(), layer);
}

// Fills in the first {0} and the first {1}: "{0}/{1}" with 1 and 3 gives "1/3". Every translation
// of the format must hold both marks, because replace throws std::out_of_range when find has no
// match.
std::string Format(const char* format, int a, int b) {
    std::string s = format;
    s.replace(s.find("{0}"), 3, std::to_string(a));
    s.replace(s.find("{1}"), 3, std::to_string(b));
    return s;
}
}  // namespace

void ShopGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

// Adds up the active flags of the children of Content, so pages resting in the pool do not count.
// Without a page parent the answer is 0.
int ShopGUITarnwick::PageCount() const {
    int shown = 0;
    if (pageParent)
        for (engine::Transform* child : pageParent->transform().children()) shown += child->gameObject()->activeSelf();
    return shown;
}

void ShopGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (backButton) backButton->onClick.Add([this] { OnClickBackButton(); });
    if (watchButton) watchButton->onClick.Add([this] { OnClickWatchButton(); });
    if (buyButton) buyButton->onClick.Add([this] { OnClickBuyButton(); });
    if (removeButton) removeButton->onClick.Add([this] { OnRemoveButtonClick(); });
    if (openSpinButton) openSpinButton->onClick.Add([this] { OnClickSpinShortcutButton(); });
    // Needs previewImage from the template, since the camera's texture is handed to it at the end.
    BuildPreview();
}

void ShopGUITarnwick::BuildPreview() {
    // The player's own character, as the hider role wears it.
    auto record = engine::Resources::Load<CharacterDataTarnwick>(CatalogManifestTarnwick::HiderPlayer);
    // The stage is a tree of its own and not a child of the screen. It outlives scene loads and
    // does not go away with the screen, so OnDestroy has to remove it.
    previewRoot_ = GameObject::Create("ShopPreviewStage");
    engine::SceneManager::DontDestroyOnLoad(previewRoot_);
    previewRoot_->transform().SetPosition(kStageOrigin);
    // The body and the pet hang on the stand while the camera hangs on the stage root. Update can
    // then turn the stand and leave the camera still.
    GameObject* stand = GameObject::Create("Stand", &previewRoot_->transform());
    previewStand = &stand->transform();
    // A missing record or prefab leaves modelObject null. The shop still works, and the setters
    // then record the choice without drawing it.
    if (record) {
        if (engine::Prefab* prefab = engine::PrefabRegistry::Get(record->FullBodyPrefab))
            if (GameObject* body = engine::Instantiate(*prefab, previewStand)) {
                body->transform().SetLocalPosition({0, 0, 0});
                // In glm's order of w, x, y, z this is the identity rotation, so the figure starts
                // out aligned with the stand.
                body->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
                modelObject = body->GetComponentInChildren<ModelRendererTarnwick>();
            }
    }
    // A child of the stand, so the pet circles with the figure when it turns.
    GameObject* petSpot = GameObject::Create("PetParent", previewStand);
    petSpot->transform().SetLocalPosition({0.8f, 0, 0.5f});
    petParent = &petSpot->transform();

    GameObject* camObj = GameObject::Create("ShopPreviewCamera", &previewRoot_->transform());
    // Level with the chest, far enough back that the whole figure and its pet fit.
    camObj->transform().SetLocalPosition({0, 1.0f, 4.4f});
    camObj->transform().SetLocalEulerAngles({0, 180, 0});  // looks back at the stand
    previewCamera = camObj->AddComponent<engine::Camera>();
    previewCamera->fieldOfView = 38;
    // A mask with a single bit set, so the camera leaves out everything that is not on the preview
    // layer.
    previewCamera->cullingMask = 1u << kPreviewLayer;
    previewCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    previewCamera->backgroundColor = {0.14f, 0.18f, 0.28f, 1.0f};
    previewCamera->depth = -2;
    previewCamera->targetTexture = std::make_shared<engine::RenderTexture>(kPreviewPixelsWide, kPreviewPixelsHigh);
    // Off until OnEnable calls ShowPreview, so that nothing is rendered for a shop that has not
    // been shown.
    previewCamera->SetEnabled(false);
    // The image uses the camera's own target texture, so new frames appear in it without being
    // copied.
    if (previewImage) previewImage->SetSprite(std::make_shared<engine::Sprite>(previewCamera->targetTexture->texture()));
    // Must come after the body, pet spot and camera are in place, since it marks the objects that
    // exist at this moment.
    SetLayerDeep(*previewRoot_, kPreviewLayer);
}

// The camera and the stage go on and off together, so a hidden shop costs no second render. Either
// may be missing.
void ShopGUITarnwick::ShowPreview(bool on) {
    if (previewCamera) previewCamera->SetEnabled(on);
    if (previewRoot_) previewRoot_->SetActive(on);
}

void ShopGUITarnwick::OnEnable() {
    ShowPreview(true);
    // The preview is switched on at every showing, but the listeners and the first tab choice
    // below belong to the first one alone. Repeating them would run each handler twice.
    if (wired_) return;
    wired_ = true;
    // The listener stays while the screen is hidden, so the figure keeps up with changes made
    // elsewhere. The token is kept because OnDestroy needs it to unsubscribe.
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins())
        skinToken_ = data->OnChangeSkin.Add([this] { ResetSkin(); });
    ResetSkin();
    // Hooked up before the first tab is selected below, so that its selection reaches OnSelectTab
    // and fills the cards.
    for (ShopTabTarnwick* tab : tabs)
        if (tab) tab->OnSelect.Add([this](ShopTabTarnwick* t, std::shared_ptr<ListShopDataTarnwick> d) { OnSelectTab(t, d); });
    if (tabs.empty() || !tabs.front()) return;
    tabs.front()->Select(true);
    // The other tabs are deselected explicitly to give them their unselected look from the start.
    for (std::size_t i = 1; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->Select(false);
}

void ShopGUITarnwick::OnDisable() { ShowPreview(false); }

// The listener holds a plain pointer to this screen, so it has to leave the data manager before
// the screen is gone. The stage is destroyed here because no parent does it.
void ShopGUITarnwick::OnDestroy() {
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->OnChangeSkin.Remove(skinToken_);
    if (previewRoot_) engine::Destroy(previewRoot_);
    previewRoot_ = nullptr;
}

void ShopGUITarnwick::Update() {
    if (previewStand) {
        glm::vec3 e = previewStand->localEulerAngles();
        // Unscaled time keeps the figure turning at the same pace at any frame rate, and also
        // while the game's time scale is zero.
        e.y += kPreviewTurnSpeed * engine::Time::unscaledDeltaTime();
        previewStand->SetLocalEulerAngles(e);
    }
}

void ShopGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // The figure goes back to what is equipped. tryingItem is not cleared by closing, so the
    // buttons are worked out again from that item's present state, which may have changed since
    // the last visit.
    ResetSkin();
    ResetButtonStates();
}

// Lets one press through per frame, and none while the screen is closed or sliding. Two buttons
// hit in the same frame thus cause one action. A successful call uses up the frame, so callers
// test their other conditions first.
bool ShopGUITarnwick::AcceptPress() {
    if (!isOpenning || isAnimating) return false;
    const long frame = engine::Time::frameCount();
    if (frame == lastPressFrame_) return false;
    lastPressFrame_ = frame;
    return true;
}

// Shows the equipped item of each kind. A missing item, or one of another class, casts to null:
// the skin then falls back to the default, while the pet and the hat are taken off.
void ShopGUITarnwick::ResetSkin() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data) return;
    auto skin = std::dynamic_pointer_cast<SkinDataTarnwick>(data->CurrentInventory(InventoryType::Skin));
    SetSkin(skin ? skin.get() : data->defaultSkin.get());
    auto pet = std::dynamic_pointer_cast<PetDataTarnwick>(data->CurrentInventory(InventoryType::Pet));
    SetPet(pet.get());
    auto hat = std::dynamic_pointer_cast<HatDataTarnwick>(data->CurrentInventory(InventoryType::Hat));
    SetHat(hat.get());
}

// Changes the preview of one kind and stores nothing, so the other two kinds stay as shown. If the
// object does not match its Type the cast gives null, which clears a hat or pet and leaves the
// skin alone.
void ShopGUITarnwick::TryItem(const std::shared_ptr<ShopDataTarnwick>& data) {
    if (!data) return;
    switch (data->Type) {
        case InventoryType::Hat: SetHat(dynamic_cast<const HatDataTarnwick*>(data.get())); break;
        case InventoryType::Skin: SetSkin(dynamic_cast<const SkinDataTarnwick*>(data.get())); break;
        case InventoryType::Pet: SetPet(dynamic_cast<const PetDataTarnwick*>(data.get())); break;
    }
}

void ShopGUITarnwick::SetSkin(const SkinDataTarnwick* data) {
    // There is no figure without a skin, so null means no change here, unlike in SetHat and
    // SetPet.
    if (!data) return;
    previewSkin_ = data->ID;
    if (modelObject) modelObject->SetRendererMainTexture(*data);
    if (previewRoot_) SetLayerDeep(*previewRoot_, kPreviewLayer);
}

void ShopGUITarnwick::SetHat(const HatDataTarnwick* data) {
    previewHat_ = data ? data->ID : "";
    // An empty ID counts as no hat, just like null; OnRemoveButtonClick equips such an entry.
    if (modelObject) modelObject->SetHat(data && !data->ID.empty() ? data : nullptr);
    // Whatever the hat adds to the model has to be on the preview layer, or the camera's mask
    // leaves it out.
    if (previewRoot_) SetLayerDeep(*previewRoot_, kPreviewLayer);
}

void ShopGUITarnwick::SetPet(const PetDataTarnwick* data) {
    // ResetSkin passes the pet at every change of any kind; without this test the same pet would
    // be destroyed and made anew each time.
    if (data && data->ID == previewPet_ && petObject) return;  // already shown
    if (petObject) engine::Destroy(petObject->gameObject());
    petObject = nullptr;
    // Cleared before the exits below, so that a pet without a prefab does not leave its ID, or the
    // old one, on record.
    previewPet_.clear();
    if (!data || !petParent) return;
    engine::Prefab* prefab = engine::PrefabRegistry::Get(data->Model);
    GameObject* copy = prefab ? engine::Instantiate(*prefab, petParent) : nullptr;
    if (!copy) return;
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    copy->transform().SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    petObject = copy->GetComponent<PetModelTarnwick>();
    previewPet_ = data->ID;
    SetLayerDeep(*copy, kPreviewLayer);
}

void ShopGUITarnwick::OnSelectTab(ShopTabTarnwick* tab, const std::shared_ptr<ListShopDataTarnwick>& data) {
    // The cards are about to receive another list, so the tried card would stand for a different
    // item. It is dropped before anything can act on it.
    tryingItem = nullptr;
    // The first selection has no earlier tab to deselect.
    if (selectedTab && selectedTab != tab) selectedTab->Select(false);
    selectedTab = tab;
    SetUpShopItems(data);
    // Takes off whatever was being tried under the earlier tab. With no tried card, the next call
    // then hides all four action buttons.
    ResetSkin();
    ResetButtonStates();
}

// Cards and pages are made once and reused by all tabs. A first list of 8 makes 8 cards on 2
// pages; a following list of 4 makes none, shows 1 page and switches cards 4 to 7 off.
void ShopGUITarnwick::SetUpShopItems(const std::shared_ptr<ListShopDataTarnwick>& data) {
    const int count = data ? static_cast<int>(data->datas.size()) : 0;
    if (!pageParent || !pagePool) return;
    // All pages go to the pool first, so that those beyond the new list are already out of Content
    // when the needed ones return.
    for (RectTransform* page : pages) {
        page->transform().SetParent(pagePool, false);
        page->gameObject()->SetActive(false);
    }
    // Starts at the number of existing cards, so only the shortfall is made. A card stays on the
    // page of its index for good: card 6 is the first on page 1.
    for (int i = static_cast<int>(shopItems.size()); i < count; ++i) {
        const std::size_t pageIndex = static_cast<std::size_t>(i / numItemInPage);
        while (pages.size() <= pageIndex && pagePrefab) {
            RectTransform* page = pagePrefab(*pagePool);
            page->gameObject()->SetActive(false);
            pages.push_back(page);
        }
        // Without a way to make cards or pages the list is cut short. The loops below run over
        // what exists, so they do not reach past it.
        if (!shopItemPrefab || pages.size() <= pageIndex) break;
        ShopItemTarnwick* item = shopItemPrefab(pages[pageIndex]->transform(), i);
        // Subscribed at creation and not at each refill, so a reused card reports a press once.
        item->OnSelect.Add([this](ShopItemTarnwick* it) { OnSelectItem(it); });
        shopItems.push_back(item);
    }
    // Pages to show: ceil(count / 6), at least one (an empty tab still has its page).
    const std::size_t shownPages = static_cast<std::size_t>(std::max(1, (count + numItemInPage - 1) / numItemInPage));
    // Pages return in index order and each goes to the end, which keeps their order in Content the
    // same as in the list.
    for (std::size_t k = 0; k < pages.size() && k < shownPages; ++k) {
        pages[k]->transform().SetParent(&pageParent->transform(), false);
        pages[k]->transform().SetAsLastSibling();
        pages[k]->gameObject()->SetActive(true);
    }
    for (std::size_t k = 0; k < shopItems.size(); ++k) {
        ShopItemTarnwick* item = shopItems[k];
        // count is 0 without a list, so data is read only when it exists.
        if (static_cast<int>(k) < count) {
            item->gameObject()->SetActive(true);
            item->SetUp(data->datas[k]);
        } else {
            item->gameObject()->SetActive(false);
        }
    }
    // Comes last, when Content holds its final pages, so that the pager starts from the new set.
    if (scrollSnapRect) scrollSnapRect->Init();
}

// Pressing the card that is already tried does not deselect it. tryingItem is set before the
// buttons are worked out, because they depend on it.
void ShopGUITarnwick::OnSelectItem(ShopItemTarnwick* item) {
    if (tryingItem && tryingItem != item) tryingItem->Select(false);
    tryingItem = item;
    if (item) TryItem(item->CurrentData());
    ResetButtonStates();
}

// Hides everything, then offers what suits the tried item. A worn item gets no button; an owned
// one is equipped at once and, if it is a hat, can be removed; a locked reward leads to the spin;
// any other locked item can be bought or watched for.
void ShopGUITarnwick::ResetButtonStates() {
    Show(watchButton, false);
    Show(buyButton, false);
    Show(openSpinButton, false);
    Show(removeButton, false);
    if (!tryingItem || !tryingItem->CurrentData()) return;
    // This reference keeps the item alive through Equip, whatever its listeners do to the card.
    const std::shared_ptr<ShopDataTarnwick> data = tryingItem->CurrentData();
    if (priceText) priceText->SetText(std::to_string(data->Price));
    if (watchNumText) watchNumText->SetText(Format(Tr(kWatchFormat).c_str(), data->NumWatched(), data->NumWatch));
    if (!data->IsSelected()) {
        if (data->IsUnlocked()) {
            if (DataManagerTarnwick* store = DataManagerTarnwick::Ins()) store->Equip(data, true);
            Show(removeButton, data->Type == InventoryType::Hat);
        } else if (data->UnlockType == UnlockType::Reward) {
            Show(openSpinButton, true);
        } else {
            Show(buyButton, true);
            Show(watchButton, true);
        }
    }
    // Follows Equip, so that the card's tag reflects an item that has just been put on. The frame
    // is switched on after it and so has the last word.
    tryingItem->ResetState();
    if (tryingItem && tryingItem->selectedGroup) tryingItem->selectedGroup->SetActive(true);
}

void ShopGUITarnwick::OnClickBuyButton() {
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    // AcceptPress stands last, so a press that cannot lead to a purchase does not use up the
    // frame.
    if (!store || !tryingItem || !AcceptPress()) return;
    const std::shared_ptr<ShopDataTarnwick> data = tryingItem->CurrentData();
    // The button may be stale: only an unowned item sold for coins is sold,
    // and a stale press is no press of the buy button.
    if (!data || store->IsUnLockSkin(*data) || data->UnlockType != UnlockType::Unlock) {
        ResetButtonStates();
        return;
    }
    // Sent for every press, also one short of coins (which then does nothing).
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_shop_buy");
    // Having exactly the price is enough: 300 coins buy an item of 300 and leave 0.
    if (store->Coin() < data->Price) {
        ResetButtonStates();
        return;
    }
    // The price is read once, before the item changes state, so the amount taken and the amount
    // reported to OnBought are the same.
    const int price = data->Price;
    store->UnLockSkin(data);
    store->SetCoin(store->Coin() - price);
    OnBought.Invoke(data, price);
    // The item should now read as unlocked, and this call then equips it if it is not worn yet and
    // replaces the buy and watch buttons.
    ResetButtonStates();
}

void ShopGUITarnwick::OnClickWatchButton() {
    // adPending_ holds back a second request until the first has been answered.
    if (!tryingItem || adPending_ || !AcceptPress()) return;
    const std::shared_ptr<ShopDataTarnwick> data = tryingItem->CurrentData();
    if (!data || data->IsUnlocked() || data->UnlockType != UnlockType::Unlock) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_shop_buyAds");
    // The ad counts for the item tried now, whatever is tried when it answers.
    // Without an ad service it counts before ShowRewardedAd returns.
    adPending_ = true;
    // The answer may come after the shop has been destroyed. The handle then yields null, while
    // the captured data pointer keeps the item itself alive.
    const engine::Handle<ShopGUITarnwick> self(this);
    RewardedAdTarnwick::ShowRewardedAd(kAdPlacement, [self, data](bool watched) {
        ShopGUITarnwick* shop = self.Get();
        // Cleared for every answer, also an unfinished ad, or the button would stay dead from then
        // on.
        if (shop) shop->adPending_ = false;
        if (!watched) return;
        DataManagerTarnwick* store = DataManagerTarnwick::Ins();
        // The item may have been unlocked while the ad ran, and the view is then not counted.
        if (!store || store->IsUnLockSkin(*data)) return;
        // The view is stored even if the shop has closed in the meantime; only the refresh of the
        // buttons needs an open shop.
        store->WatchSkin(data);
        if (shop && shop->isOpenning) shop->ResetButtonStates();
    });
}

void ShopGUITarnwick::OnRemoveButtonClick() {
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    if (!store || !AcceptPress()) return;
    if (tryingItem) tryingItem->Select(false);
    // Forgotten before the hat comes off. Were it still the tried card, the next ResetButtonStates
    // would find an owned hat that is not worn and put it back on.
    tryingItem = nullptr;
    Show(removeButton, false);
    // Taking a hat off is done by equipping an entry with an empty ID, which SetHat draws as a
    // bare head.
    auto none = std::make_shared<HatDataTarnwick>();
    none->Type = InventoryType::Hat;
    none->ID = "";
    store->Equip(none, true);
}

void ShopGUITarnwick::OnClickSpinShortcutButton() {
    if (!AcceptPress()) return;
    // Hands the name of this screen to the spin screen that takes its place.
    const Params params = LuckySpinGUIArgsTarnwick{GUINamesTarnwick::Shop}.Write();
    if (auto* screens = FerroExtension::GUI::GUIController::Ins())
        screens->ShowGUIInstead(*this, GUINamesTarnwick::LuckySpin, &params);
}

void ShopGUITarnwick::OnClickBackButton() {
    if (!AcceptPress()) return;
    // An interstitial first when one is due; leaving runs after it, while the shop is still open.
    InterstitialAdTarnwick::ShowThen("close_shop", InterstitialAdTarnwick::Switch::Back,
                                     [self = engine::Handle<ShopGUITarnwick>(this)] {
                                         ShopGUITarnwick* shop = self.Get();
                                         // An ad may have run in between, so the shop is looked up
                                         // again: if it has gone or closed by now, there is
                                         // nothing left to leave.
                                         if (!shop || !shop->isOpenning) return;
                                         DataManagerTarnwick* store = DataManagerTarnwick::Ins();
                                         // With enough keys for a box the way home leads through
                                         // the prize screen. Without a data manager it is always
                                         // the home screen.
                                         const bool prize = store && store->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX;
                                         auto* screens = FerroExtension::GUI::GUIController::Ins();
                                         if (!screens) return;
                                         // If the next screen does not come up, the current skin
                                         // is left as it is; the reset belongs to a completed
                                         // exit.
                                         if (!screens->ShowGUIInstead(*shop, prize ? GUINamesTarnwick::Prize
                                                                                   : GUINamesTarnwick::Home))
                                             return;
                                         if (store) store->ResetCurrentSkin();
                                     });
}
