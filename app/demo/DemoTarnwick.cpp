#include "app/demo/DemoTarnwick.h"

#include <string>
#include <vector>

#include "app/demo/DemoDirectorTarnwick.h"
#include "app/demo/DemoPetTarnwick.h"
#include "app/demo/DemoWalkerTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelItemPointTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/models/LevelDressingTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPartsTarnwick.h"
#include "content/models/SkinTexturesTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

using engine::GameObject;

namespace {
constexpr int kEnemyScanLayer = 10, kAllyScanLayer = 15;

struct Cast {
    const char* model;
    const char* skin;   // null: the model's own colours
    const char* hat;
    int weapon;         // -1: bare hands
};
// Eight people in different outfits and four seekers.
const Cast kCast[] = {
    {"HiderFullBody", "tex_s02", "h01", 1}, {"HiderFullBody", "tex_s03", "h03", 0},
    {"HiderFullBody", "tex_s05", "h02", 2}, {"HiderFullBody", "tex_s07", "h05", 5},
    {"HiderFullBody", "tex_s11", "h04", 6}, {"HiderFullBody", "tex_s04", "h06", 3},
    {"HiderFullBody", "tex_s09", "h07", 4}, {"HiderFullBody", "tex_s12", "h08", -1},
    {"SeekerPumpkinFullBody", nullptr, nullptr, -1}, {"SeekerSlimeFullBody", nullptr, nullptr, -1},
    {"SeekerStalkerFullBody", nullptr, nullptr, -1}, {"SeekerWraithFullBody", nullptr, nullptr, -1},
};
const char* kPets[] = {"PetPuppy", "PetBunny", "PetFox", "PetDragon"};

LevelMapDataTarnwick* FindMap(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* m = root->GetComponentInChildren<LevelMapDataTarnwick>(true)) return m;
    return nullptr;
}

void Dress(ModelPartsTarnwick& parts, const Cast& c) {
    if (c.skin)
        for (engine::Renderer* r : parts.mainRenderers)
            if (engine::Material* m = r->material()) m->SetMainTexture(SkinTexturesTarnwick::Get(c.skin));
    if (c.hat)
        for (engine::Renderer* r : parts.hatPieces[c.hat]) r->gameObject()->SetActive(true);
    std::string id = c.skin ? std::string("s") + (c.skin + 5) : "";
    for (engine::Renderer* r : parts.skinPieces[id]) r->gameObject()->SetActive(true);
    parts.ShowWeapon(c.weapon);
}

// The see-through look of the invisibility booster, on every renderer of a model.
void SeeThrough(GameObject& model) {
    for (engine::Renderer* r : model.GetComponentsInChildren<engine::Renderer>())
        for (engine::Material* m : r->materials()) {
            m->SetFloat("_Surface", 1);
            m->SetColor({1, 1, 1, 0.3f});
            m->SetFloat("_SrcBlend", 1);
            m->SetFloat("_DstBlend", 10);
            m->SetFloat("_ZWrite", 0);
            m->DisableKeyword("_ALPHATEST_ON");
            m->DisableKeyword("_ALPHABLEND_ON");
            m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
            m->SetRenderQueue(3000);
        }
}

void Scanned(GameObject& model, int layer) {
    for (engine::Renderer* r : model.GetComponentsInChildren<engine::Renderer>()) r->gameObject()->SetLayer(layer);
}

GameObject* Spawn(const char* prefab, engine::Transform* at, GameObject** modelOut) {
    GameObject* root = GameObject::Create(prefab + std::string(" walker"));
    root->transform().SetPosition(at->position());
    root->transform().SetRotation(at->rotation());
    engine::Prefab* p = engine::PrefabRegistry::Get(prefab);
    *modelOut = p ? engine::Instantiate(*p, &root->transform()) : nullptr;
    return root;
}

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
    auto* scan = GameObject::Create("Scan Camera", &camObj->transform())->AddComponent<engine::Camera>();
    scan->depth = 1;
    scan->clearFlags = engine::CameraClearFlags::Depth;
    scan->cullingMask = (1u << kEnemyScanLayer) | (1u << kAllyScanLayer);
    camera->cullingMask = ~scan->cullingMask;

    std::vector<GameObject*> walkers;
    const auto& hiders = map->hiderAvailablePositions;
    const auto& seekers = map->seekerAvailablePositions;
    for (std::size_t i = 0; i < std::size(kCast); ++i) {
        const Cast& c = kCast[i];
        bool seeker = c.skin == nullptr;
        const auto& points = seeker && !seekers.empty() ? seekers : hiders;
        if (points.empty()) break;
        GameObject* model = nullptr;
        GameObject* w = Spawn(c.model, points[i % points.size()], &model);
        if (!model) continue;
        if (auto* parts = model->GetComponent<ModelPartsTarnwick>()) Dress(*parts, c);
        auto* agent = w->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(seeker ? 3.2f : 2.6f);
        agent->SetAngularSpeed(540);
        auto* walker = w->AddComponent<DemoWalkerTarnwick>();
        walker->SetAnimator(model->GetComponent<engine::Animator>());
        walker->shoots = c.weapon >= 1 && c.weapon <= 5;
        if (i == 1) SeeThrough(*model);
        if (i == 10) Scanned(*model, kEnemyScanLayer);
        walkers.push_back(w);
    }
    for (std::size_t i = 0; i < std::size(kPets) && i < walkers.size(); ++i) {
        engine::Prefab* p = engine::PrefabRegistry::Get(kPets[i]);
        if (!p) continue;
        GameObject* pet = GameObject::Create(std::string(kPets[i]) + " follower");
        pet->transform().SetPosition(walkers[i]->transform().position() + glm::vec3(1, 0, -1));
        GameObject* model = engine::Instantiate(*p, &pet->transform());
        auto* follow = pet->AddComponent<DemoPetTarnwick>();
        follow->owner = walkers[i];
        follow->animator = model->GetComponent<engine::Animator>();
    }

    const char* boosters[] = {"BoosterPickupSpeed", "BoosterPickupInvisible", "CoinPickup", "KeyPickup"};
    const char* weapons[] = {"WeaponPickupPan", "WeaponPickupPistol", "WeaponPickupBow", "WeaponPickupBlaster",
                             "WeaponPickupTrainer", "WeaponPickupRifle", "WeaponPickupSword"};
    for (std::size_t i = 0; i < map->itemAvailablePositions.size(); ++i)
        Pickup(boosters[i % std::size(boosters)], &map->itemAvailablePositions[i]->transform());
    for (std::size_t i = 0; i < map->weaponAvailablePositions.size(); ++i)
        Pickup(weapons[i % std::size(weapons)], &map->weaponAvailablePositions[i]->transform());

    auto* overview = GameObject::Create("Overview Setup")->AddComponent<engine::VirtualCamera>();
    overview->SetFollow(map->allViewCFT);
    overview->fieldOfView = 55;
    auto* followCam = GameObject::Create("Follow Setup")->AddComponent<engine::VirtualCamera>();
    if (!walkers.empty()) {
        GameObject* star = walkers[0];
        followCam->SetFollow(&star->transform());
        GameObject* head = GameObject::Create("Camera Target", &star->transform());
        head->transform().SetLocalPosition({0, 1.3f, 0});
        followCam->SetLookAt(&head->transform());
        followCam->followOffset = {0, 6.5f, -5.0f};  // high enough to look over the 3 m walls
    }
    auto* director = GameObject::Create("Demo Director")->AddComponent<DemoDirectorTarnwick>();
    director->brain = brain;
    director->overview = overview;
    director->follow = followCam;
    for (LevelDoorTarnwick* d : map->doors) director->doors.push_back(&d->transform());
    return true;
}
