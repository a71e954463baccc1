/*
 * Assembles a complete bot on an empty root object, with its textures painted in code. BuildHider
 * and BuildSeeker add their own bot component and team, then hand over to BuildBot, which adds the
 * shared body, navigation, health bar and markers and stores the parts the bot must reach in its
 * fields. Register puts both builders in the prefab registry.
 */
#include "content/models/BotTemplatesTarnwick.h"

#include <cmath>
#include <memory>

#include "characters/BotHiderTarnwick.h"
#include "characters/BotMoverTarnwick.h"
#include "characters/BotSeekerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"
#include "input/ObjectLookAtCameraController.h"

using engine::GameObject;

namespace {
const glm::vec4 kAllyBar{0.2f, 0.85f, 0.25f, 1.0f};
const glm::vec4 kEnemyBar{0.9f, 0.15f, 0.12f, 1.0f};
const glm::vec4 kBarBack{0.08f, 0.08f, 0.08f, 0.75f};
const glm::vec4 kDeadMarker{0.55f, 0.55f, 0.55f, 1.0f};
constexpr float kBarThickness = 0.12f;  // metres
constexpr int kIconPixels = 16;

// The colour is in the texture itself, so the health bar changes colour by changing its sprite.
// With a single colour, a few pixels stretch to any size.
std::shared_ptr<engine::Texture2D> Flat(const glm::vec4& colour, const char* name) {
    auto t = std::make_shared<engine::Texture2D>(4, 4, name);
    t->Fill(colour);
    t->filterMode = engine::FilterMode::Point;
    return t;
}

// A white disc (tinted by the renderer's colour) or a cross, on transparent.
std::shared_ptr<engine::Texture2D> Icon(bool cross, const char* name) {
    auto t = std::make_shared<engine::Texture2D>(kIconPixels, kIconPixels, name);
    // The middle lies between pixels: for 16 pixels it is 7.5, which keeps both shapes
    // symmetrical.
    const float c = (kIconPixels - 1) * 0.5f;
    for (int y = 0; y < kIconPixels; ++y)
        for (int x = 0; x < kIconPixels; ++x) {
            const float dx = x - c, dy = y - c;
            // The cross takes pixels whose distances from the middle in x and y differ by less
            // than 1.5, that is both diagonals and one pixel to either side: (2, 3) differs by 1
            // and is drawn, (2, 4) by 2 and is not. The disc's radius is 7.5, so (1, 7) is inside,
            // while (0, 7), at 56.5 against 56.25, is just outside.
            const bool on = cross ? std::abs(std::abs(dx) - std::abs(dy)) < 1.5f
                                  : dx * dx + dy * dy <= c * c;
            t->SetPixel(x, y, on ? glm::vec4(1.0f) : glm::vec4(0.0f));
        }
    return t;
}

// The position is local to the parent and the size is in metres; the caller sets the picture,
// layer and colour.
engine::SpriteRenderer* Sprite(GameObject* parent, const char* name, glm::vec3 at, glm::vec2 size) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetLocalPosition(at);
    auto* s = g->AddComponent<engine::SpriteRenderer>();
    s->size = size;
    return s;
}

// A marker lying flat, seen from above, on the mini-map layer.
engine::SpriteRenderer* MiniMapMarker(GameObject& root, const char* name, std::shared_ptr<engine::Texture2D> texture) {
    using T = BotTemplatesTarnwick;
    engine::SpriteRenderer* s = Sprite(&root, name, {0, T::kMiniMapHeight, 0}, {T::kMiniMapIconSize, T::kMiniMapIconSize});
    // A sprite stands upright by itself; a quarter turn about X lays it flat for a camera looking
    // down.
    s->transform().SetLocalEulerAngles({90, 0, 0});
    s->gameObject()->SetLayer(T::kMiniMapLayer);
    s->SetSprite(std::move(texture));
    return s;
}

// Expects the bot component to be on the root already, as it fills in that component's fields as
// the parts are made.
void BuildBot(GameObject& root, BotTarnwick* bot, int layer) {
    using T = BotTemplatesTarnwick;
    root.SetLayer(layer);
    root.SetTag(TagNamesTarnwick::Attackable);

    // The main collision shape comes first: the character core takes the first one.
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    // A height of 2 centred at 1 spans 0 to 2, so the root's origin is at the feet. The agent has
    // its own, lower height.
    capsule->SetRadius(T::kRadius);
    capsule->SetHeight(2.0f);
    capsule->SetCenter({0, 1, 0});

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(T::kRadius);
    agent->SetHeight(T::kHeight);
    agent->SetSpeed(T::kSeekerSpeed);
    agent->SetAngularSpeed(T::kAngularSpeed);
    agent->SetAcceleration(T::kAcceleration);
    root.AddComponent<BotMoverTarnwick>()->walkRadius = T::kWalkRadius;

    bot->minTimeDelayChangeDestination = T::kMinTimeChangeDestination;
    bot->maxTimeDelayChangeDestination = T::kMaxTimeChangeDestination;
    // The order matters: entry 0 is the ally's colour and entry 1 the enemy's. The bar starts with
    // entry 1 below.
    bot->hpBarSprite = {Flat(kAllyBar, "HpBarAlly"), Flat(kEnemyBar, "HpBarEnemy")};

    // The bar: its root faces the camera; hpBar is the fill's left end, so
    // its x scale shortens the fill towards the left.
    GameObject* bar = GameObject::Create("HpBarRoot", &root.transform());
    bar->transform().SetLocalPosition({0, T::kHpBarHeight, 0});
    bar->AddComponent<ObjectLookAtCameraController>();
    // The back is 0.04 m larger both ways, which leaves a dark rim of 0.02 m around a full bar.
    engine::SpriteRenderer* back = Sprite(bar, "HpBarBack", {0, 0, 0}, {T::kHpBarWidth + 0.04f, kBarThickness + 0.04f});
    back->SetSprite(Flat(kBarBack, "HpBarBack"));
    // Nearer the camera than the back (the root's +Z points away from it).
    GameObject* fill = GameObject::Create("HpBar", &bar->transform());
    fill->transform().SetLocalPosition({-0.5f * T::kHpBarWidth, 0, -0.01f});
    // The bot scales this node, not the image. The image is centred half a bar to its right, so a
    // full bar covers -0.5 to 0.5, and an x scale of 0.25 leaves -0.5 to -0.25 with the left end
    // in place.
    bot->hpBar = &fill->transform();
    bot->hpBarImage = Sprite(fill, "HpBarImage", {0.5f * T::kHpBarWidth, 0, 0}, {T::kHpBarWidth, kBarThickness});
    bot->hpBarImage->sortingOrder = 1;
    bot->hpBarImage->SetSprite(bot->hpBarSprite[1]);

    // The disc is left white so that its renderer's colour can tint it later; the cross gets its
    // grey here.
    bot->miniMapIcon = MiniMapMarker(root, "MiniMapIcon", Icon(false, "MiniMapIcon"));
    engine::SpriteRenderer* dead = MiniMapMarker(root, "DeadMiniMapIcon", Icon(true, "DeadMiniMapIcon"));
    dead->SetColor(kDeadMarker);
    // For the dead marker the bot keeps the object, not the renderer, because it is shown by
    // activating it. It starts hidden, as a bot starts alive.
    bot->deadMiniMapIcon = dead->gameObject();
    bot->deadMiniMapIcon->SetActive(false);
}
}  // namespace

// The bot component is added before BuildBot, which needs it. Team and layer are set separately
// and have to agree.
void BotTemplatesTarnwick::BuildHider(GameObject& root) {
    auto* bot = root.AddComponent<BotHiderTarnwick>();
    bot->CurrentTeam = Team::Hider;
    BuildBot(root, bot, LayerConstantsTarnwick::HIDER_LAYER);
}

void BotTemplatesTarnwick::BuildSeeker(GameObject& root) {
    auto* bot = root.AddComponent<BotSeekerTarnwick>();
    bot->CurrentTeam = Team::Seeker;
    BuildBot(root, bot, LayerConstantsTarnwick::SEEKER_LAYER);
}

void BotTemplatesTarnwick::Register() {
    engine::PrefabRegistry::Register("BotHider", [](GameObject& r) { BuildHider(r); });
    engine::PrefabRegistry::Register("BotSeeker", [](GameObject& r) { BuildSeeker(r); });
}
