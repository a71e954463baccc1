#include "app/MainSceneTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/PoolObjects.h"

void MainSceneTarnwick::Register() {
    engine::SceneManager::RegisterScene(kBuildIndex, "Main", &MainSceneTarnwick::Build);
}

void MainSceneTarnwick::Build(engine::Scene&) {
    // Managers, in the order the rest of the game relies on.
    auto* pool = engine::GameObject::Create("PoolObjects");
    pool->AddComponent<FerroExtension::Common::PoolObjects>();
}
