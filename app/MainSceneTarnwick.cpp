#include "app/MainSceneTarnwick.h"

#include "audio/AudioSceneTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/PoolObjects.h"
#include "screens/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"

void MainSceneTarnwick::Register(const Settings& settings) {
    engine::SceneManager::RegisterScene(kBuildIndex, "Main",
                                        [settings](engine::Scene& scene) { Build(scene, settings); });
}

void MainSceneTarnwick::Build(engine::Scene&, const Settings& settings) {
    // Managers, in the order the rest of the game relies on.
    auto* pool = engine::GameObject::Create("PoolObjects");
    pool->AddComponent<FerroExtension::Common::PoolObjects>();

    // The progress store: scene data from the catalog manifest; it loads the
    // seeker records and the shop lists itself when it starts.
    using M = CatalogManifestTarnwick;
    auto* data = engine::GameObject::Create("DataManagerTarnwick")->AddComponent<DataManagerTarnwick>();
    data->isHack = settings.devUnlockAll;
    data->defaultCoin = M::DefaultCoin;
    data->shopDatasResourcesName = M::ShopLists;
    data->listGhostModelDataResourcesName = M::Ghosts;
    data->listWeaponData = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons);
    data->listBoosterData = engine::Resources::Load<ListBoosterDataTarnwick>(M::Boosters);
    data->levelDatas = engine::Resources::Load<ListLevelDataTarnwick>(M::Levels);
    if (auto skins = engine::Resources::Load<ListShopDataTarnwick>("Data/" + M::DefaultSkinList))
        for (const auto& item : skins->datas)
            if (item->ID == M::DefaultSkinId) data->defaultSkin = std::dynamic_pointer_cast<SkinDataTarnwick>(item);

    // The audio manager with its players, mixer and clips (the screens' buttons click through it).
    AudioSceneTarnwick::Create();

    // The screen manager, with every screen template and the event system its screens are touched through.
    ScreenTemplatesTarnwick::RegisterAll();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* gui = engine::GameObject::Create("GUIController")->AddComponent<FerroExtension::GUI::GUIController>();
    gui->findMainCamera = [] { return engine::Camera::main(); };
}
