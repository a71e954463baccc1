/*
 * Loads a level and fills it with characters, pets, pick-ups, cameras and the behaviours that run
 * the show. Build depends on its order: the map found in the loaded scene supplies the spawn
 * points, doors and overview target, the catalog records then dress and arm the cast, and the
 * resulting list of walkers feeds the pets, the follow camera and the faller. Missing prefabs or
 * records only thin out the show, while a missing level or map makes Build return false.
 */
#include "app/demo/DemoTarnwick.h"

#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoCharacterTarnwick.h"
#include "app/demo/DemoDirectorTarnwick.h"
#include "app/demo/DemoFallerTarnwick.h"
#include "app/demo/DemoWalkerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/PetTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelItemPointTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/models/LevelDressingTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"

using engine::GameObject;

namespace {
// One row per character. A null skin also makes the row a seeker in Build, which decides its team,
// spawn points, speed and bare hands.
struct Cast {
    const char* model;
    const char* skin;  // a skin record's ID; null: a seeker in its creature's own colours
    const char* hat;   // a hat record's ID; null: none
    int weapon;        // index into the weapon records; -1: a seeker's bare hands
};
// Eight people in different outfits, holding every kind of weapon, and four seekers.
const Cast kCast[] = {
    {"HiderFullBody", "s02", "h01", 1}, {"HiderFullBody", "s03", nullptr, 0},
    {"HiderFullBody", "s05", "h02", 2}, {"HiderFullBody", "s07", "h05", 5},
    {"HiderFullBody", "s11", "h04", 6}, {"HiderFullBody", "s04", "h06", 3},
    {"HiderFullBody", "s09", "h07", 4}, {"HiderFullBody", "s12", "h08", 2},
    {"SeekerPumpkinFullBody", nullptr, nullptr, -1}, {"SeekerSlimeFullBody", nullptr, nullptr, -1},
    {"SeekerStalkerFullBody", nullptr, nullptr, -1}, {"SeekerWraithFullBody", nullptr, nullptr, -1},
};
// Cast members shown the special ways: followed by the camera, see-through
// (an invisibility booster; hatless, since a hat stays opaque), scanned.
constexpr std::size_t kStar = 0, kSeeThrough = 1, kScanned = 10;
// Pet record IDs. The pet at index i belongs to the walker at index i.
const char* kPets[] = {"p01", "p02", "p03", "p04"};

// The first map in root order wins; null when no root holds one.
LevelMapDataTarnwick* FindMap(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* m = root->GetComponentInChildren<LevelMapDataTarnwick>(true)) return m;
    return nullptr;
}

// The catalog's records, read the way the game reads them.
struct Records {
    std::shared_ptr<ListShopDataTarnwick> skins, hats, pets;
    std::shared_ptr<ListWeaponDataTarnwick> weapons;

    // Linear search by ID. A null list, a null or unknown ID and a record of another type all give
    // null, so the empty fields of a cast row can be passed straight in.
    template <class T>
    static std::shared_ptr<T> Find(const std::shared_ptr<ListShopDataTarnwick>& list, const char* id) {
        if (!list || !id) return nullptr;
        for (const auto& d : list->datas)
            if (d->ID == id) return std::dynamic_pointer_cast<T>(d);
        return nullptr;
    }
    // The range check turns a seeker's -1, or an index beyond a shorter catalog, into null instead
    // of reading outside the list.
    std::shared_ptr<WeaponDataTarnwick> Weapon(int i) const {
        if (!weapons || i < 0 || i >= static_cast<int>(weapons->listWeapon.size())) return nullptr;
        return weapons->listWeapon[static_cast<std::size_t>(i)];
    }
};

// The lists are held by shared pointers, so they outlive the local loader.
Records LoadRecords() {
    CatalogLoaderTarnwick loader(CatalogLoaderTarnwick::ResolveContentRoot(""));
    Records r;
    r.skins = loader.LoadShopList("Data/Skins");
    r.hats = loader.LoadShopList("Data/Hats");
    r.pets = loader.LoadShopList("Data/Pets");
    r.weapons = loader.LoadWeaponList("Data/Weapons");
    return r;
}

// Creates the root even when the prefab is unknown; modelOut is then null and the caller has to
// check it. The model hangs below the root, so moving the root carries it along.
GameObject* Spawn(const char* prefab, engine::Transform* at, GameObject** modelOut) {
    GameObject* root = GameObject::Create(prefab + std::string(" walker"));
    root->transform().SetPosition(at->position());
    root->transform().SetRotation(at->rotation());
    engine::Prefab* p = engine::PrefabRegistry::Get(prefab);
    *modelOut = p ? engine::Instantiate(*p, &root->transform()) : nullptr;
    return root;
}

// Unlike Spawn, this creates nothing for an unknown prefab. Only the point's position is used, not
// its rotation.
GameObject* Pickup(const char* prefab, engine::Transform* at) {
    engine::Prefab* p = engine::PrefabRegistry::Get(prefab);
    if (!p) return nullptr;
    GameObject* g = engine::Instantiate(*p);
    g->transform().SetPosition(at->position());
    return g;
}
}  // namespace

bool DemoTarnwick::Build(engine::Engine& engine, int level, std::string& error) {
    ModelKitTarnwick::RegisterAll();
    engine::Scene* scene = engine.scenes().LoadNow(level, engine::LoadSceneMode::Additive);
    LevelMapDataTarnwick* map = scene ? FindMap(*scene) : nullptr;
    // Covers both a scene that did not load and a scene without a map; the caller gets the same
    // message for either.
    if (!map) {
        error = "there is no level " + std::to_string(level);
        return false;
    }
    engine::SceneManager::SetActiveScene(scene);
    LevelDressingTarnwick::Dress(*map->gameObject());

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<engine::Light>();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->farClipPlane = 300;
    auto* brain = camObj->AddComponent<engine::CameraBrain>();
    // Scanned characters: a second camera draws their two layers over everything.
    using L = LayerConstantsTarnwick;
    auto* scan = GameObject::Create("Scan Camera", &camObj->transform())->AddComponent<engine::Camera>();
    scan->depth = 1;
    // Clearing only the depth keeps the main camera's picture but forgets its distances, so walls
    // no longer hide what this camera draws.
    scan->clearFlags = engine::CameraClearFlags::Depth;
    // Each layer number selects one bit of the mask.
    scan->cullingMask = (1u << L::ALWAY_ON_TOP_ENEMY) | (1u << L::ALWAY_ON_TOP_ALLY);
    // The complement, so that each layer is drawn by exactly one of the two cameras.
    camera->cullingMask = ~scan->cullingMask;

    // Shots and arrows come from the pool, as in the game.
    if (!FerroExtension::Common::PoolObjects::Ins())
        GameObject::Create("PoolObjects")->AddComponent<FerroExtension::Common::PoolObjects>();
    const Records records = LoadRecords();

    std::vector<GameObject*> walkers;
    const auto& hiders = map->hiderAvailablePositions;
    const auto& seekers = map->seekerAvailablePositions;
    for (std::size_t i = 0; i < std::size(kCast); ++i) {
        const Cast& c = kCast[i];
        bool seeker = c.skin == nullptr;
        // Seekers fall back to the hiders' points when the map has none of their own. The cast
        // index wraps round the list: with three seeker points, the first seeker, at index 8,
        // takes point 2.
        const auto& points = seeker && !seekers.empty() ? seekers : hiders;
        // The first row is a hider, so a map without hider points gets no characters.
        if (points.empty()) break;
        GameObject* model = nullptr;
        GameObject* w = Spawn(c.model, points[i % points.size()], &model);
        auto* body = model ? model->GetComponent<CharacterFullBodyModelTarnwick>() : nullptr;
        // Without a body there is nothing to dress or arm, so this one gets no character, agent or
        // walker.
        if (!body) continue;
        if (ModelRendererTarnwick* look = body->MainRenderer()) {
            // A null skin finds no record, which leaves a seeker in its own colours.
            if (auto skin = Records::Find<SkinDataTarnwick>(records.skins, c.skin)) look->SetRendererMainTexture(*skin);
            if (i == kSeeThrough) look->SetVisible(false);
            if (i == kScanned) look->TurnOnOffScan(true, false);
        }
        body->SetHat(Records::Find<HatDataTarnwick>(records.hats, c.hat).get());
        auto* character = w->AddComponent<DemoCharacterTarnwick>();
        // Must come before SetCharacter below, which looks up the character's event trigger just
        // once to register for "EndAttack".
        character->Setup(*body, seeker ? Team::Seeker : Team::Hider, seeker ? nullptr : records.Weapon(c.weapon));
        auto* agent = w->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(seeker ? 3.2f : 2.6f);
        agent->SetAngularSpeed(540);
        w->AddComponent<DemoWalkerTarnwick>()->SetCharacter(character);
        walkers.push_back(w);
    }
    // Stops at the shorter of the two lists. A missing record leaves only its own walker without a
    // pet; the other pairs stay as they are.
    for (std::size_t i = 0; i < std::size(kPets) && i < walkers.size(); ++i) {
        auto data = Records::Find<PetDataTarnwick>(records.pets, kPets[i]);
        if (!data) continue;
        // The follower is a root of its own, not a child of the walker, and is handed the owner's
        // transform to follow.
        GameObject* follower = GameObject::Create(data->Model + " follower");
        follower->AddComponent<PetTarnwick>()->Setup(&walkers[i]->transform(), data);
    }

    const char* boosters[] = {"BoosterPickupSpeed", "BoosterPickupInvisible", "CoinPickup", "KeyPickup"};
    const char* weapons[] = {"WeaponPickupPan", "WeaponPickupPistol", "WeaponPickupBow", "WeaponPickupBlaster",
                             "WeaponPickupTrainer", "WeaponPickupRifle", "WeaponPickupSword"};
    // The kinds repeat in turn: with four of them, point 4 gets the speed booster again. The
    // weapons below are dealt out the same way.
    for (std::size_t i = 0; i < map->itemAvailablePositions.size(); ++i)
        Pickup(boosters[i % std::size(boosters)], &map->itemAvailablePositions[i]->transform());
    for (std::size_t i = 0; i < map->weaponAvailablePositions.size(); ++i)
        Pickup(weapons[i % std::size(weapons)], &map->weaponAvailablePositions[i]->transform());

    auto* overview = GameObject::Create("Overview Setup")->AddComponent<engine::VirtualCamera>();
    overview->SetFollow(map->allViewCFT);
    overview->fieldOfView = 55;
    auto* followCam = GameObject::Create("Follow Setup")->AddComponent<engine::VirtualCamera>();
    // With no walkers the follow set-up still exists, so the director can switch to it, but it has
    // no target.
    if (!walkers.empty()) {
        GameObject* star = walkers[kStar];
        followCam->SetFollow(&star->transform());
        // A child of the star, so it moves along; aiming at the star's root itself would centre
        // the view on the feet.
        GameObject* head = GameObject::Create("Camera Target", &star->transform());
        head->transform().SetLocalPosition({0, 1.3f, 0});
        followCam->SetLookAt(&head->transform());
        followCam->followOffset = {0, 6.5f, -5.0f};  // high enough to look over the 3 m walls
    }
    auto* director = GameObject::Create("Demo Director")->AddComponent<DemoDirectorTarnwick>();
    director->brain = brain;
    director->overview = overview;
    director->follow = followCam;
    // The doors must be in the list before the director's Start, which records one base angle for
    // each.
    for (LevelDoorTarnwick* d : map->doors) director->doors.push_back(&d->transform());
    // One after another, a walker dies into its ragdoll and stands up again;
    // the followed one, the see-through one and the scanned one keep walking.
    auto* faller = director->gameObject()->AddComponent<DemoFallerTarnwick>();
    // With the full cast of twelve, nine walkers are left to fall.
    for (std::size_t i = 0; i < walkers.size(); ++i)
        if (i != kStar && i != kSeeThrough && i != kScanned) faller->walkers.push_back(walkers[i]);
    return true;
}
