// Level scene load (with its navigation mesh), physics rays against a level,
// navigation paths, and agent update steps, on the shipped level files.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/LevelFileTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/LevelSceneBuilderTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/LevelDressingTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Physics.h"

namespace {

const std::vector<LevelFileTarnwick>& Levels() {
    static const std::vector<LevelFileTarnwick> levels = [] {
        std::vector<LevelProblemTarnwick> problems;
        return LevelScenesTarnwick::LoadAll(LevelScenesTarnwick::DefaultDirectory(), problems);
    }();
    return levels;
}

// Build and tear down one level scene: colliders, data objects and the
// navigation mesh (built afresh each time: the first load of a level file);
// with dressed = 1 also the renderers a drawn game adds as the scene loads
// (LevelDressingTarnwick).
void BM_LevelSceneLoad(benchmark::State& state) {
    const LevelFileTarnwick& level = Levels().at(static_cast<std::size_t>(state.range(0)));
    const bool dressed = state.range(1) != 0;
    engine::Engine engine;
    engine::SceneManager::RegisterScene(1, level.name, [&level, dressed](engine::Scene&) {
        engine::GameObject* root = LevelSceneBuilderTarnwick::Build(level);
        if (dressed) LevelDressingTarnwick::Dress(*root, false);
    });
    for (auto _ : state) {
        engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);
        state.PauseTiming();
        engine.scenes().UnloadAll();
        engine::NavMeshData::ForgetBuilds();
        state.ResumeTiming();
    }
    state.SetLabel(level.name);
}
// Every shipped level file, bare and dressed.
BENCHMARK(BM_LevelSceneLoad)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int level = 0; level < static_cast<int>(Levels().size()); ++level)
            for (int dressed : {0, 1}) b->Args({level, dressed});
    })
    ->ArgNames({"level", "dressed"})
    ->Unit(benchmark::kMillisecond);

// A load of a level after its first (the next game on the same level, or a
// level the content check already built): the kept navigation mesh is
// copied, not built. mesh_builds counts builds per load (0 expected).
void BM_LevelSceneReload(benchmark::State& state) {
    const LevelFileTarnwick& level = Levels().at(static_cast<std::size_t>(state.range(0)));
    const bool dressed = state.range(1) != 0;
    engine::Engine engine;
    engine::SceneManager::RegisterScene(1, level.name, [&level, dressed](engine::Scene&) {
        engine::GameObject* root = LevelSceneBuilderTarnwick::Build(level);
        if (dressed) LevelDressingTarnwick::Dress(*root, false);
    });
    engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);  // the first load
    engine.scenes().UnloadAll();
    const long long builds = engine::NavMeshData::BuildCount();
    std::int64_t loads = 0;
    for (auto _ : state) {
        engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);
        ++loads;
        state.PauseTiming();
        engine.scenes().UnloadAll();
        state.ResumeTiming();
    }
    state.counters["mesh_builds"] = static_cast<double>(engine::NavMeshData::BuildCount() - builds) / static_cast<double>(loads);
    state.SetLabel(level.name);
}
BENCHMARK(BM_LevelSceneReload)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"level", "dressed"})->Unit(benchmark::kMillisecond);

// A world with the largest level loaded.
struct LoadedLevel {
    engine::Engine engine;
    LevelMapDataTarnwick* map = nullptr;
    explicit LoadedLevel(std::size_t index) {
        const LevelFileTarnwick& level = Levels().at(index);
        engine::SceneManager::RegisterScene(1, level.name, [&level](engine::Scene&) { LevelSceneBuilderTarnwick::Build(level); });
        engine::Scene* scene = engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);
        map = scene->GetRootGameObjects().front()->GetComponent<LevelMapDataTarnwick>();
    }
};

// 20 m rays across the grounds at head height, every layer, in eight directions.
void BM_Raycast20m(benchmark::State& state) {
    LoadedLevel w(2);
    const glm::vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0, 0.7f}, {-0.7f, 0, 0.7f}, {0.7f, 0, -0.7f}, {-0.7f, -0.1f, -0.7f}};
    std::size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const auto& p = w.map->hiderAvailablePositions[i % w.map->hiderAvailablePositions.size()]->position();
        hits += engine::Physics::Raycast(p + glm::vec3(0, 1, 0), dirs[i % 8], 20, -1, &hit);
        ++i;
    }
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast20m);

// Paths with corners between spawn points of the two teams on the building (doors included).
void BM_CalculatePath(benchmark::State& state) {
    LoadedLevel w(1);
    const auto& from = w.map->hiderAvailablePositions;
    const auto& to = w.map->seekerAvailablePositions;
    engine::NavMeshPath path;
    std::size_t i = 0, corners = 0;
    for (auto _ : state) {
        engine::NavMesh::CalculatePath(from[i % from.size()]->position(), to[(i * 7) % to.size()]->position(),
                                       engine::NavMesh::AllAreas, &path);
        corners += path.corners.size();
        ++i;
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(i);
}
BENCHMARK(BM_CalculatePath);

// One navigation update (what FramePhase::Navigation runs each frame) with N agents crossing the grounds.
void BM_AgentStep(benchmark::State& state) {
    LoadedLevel w(2);
    const int n = static_cast<int>(state.range(0));
    const auto& spawns = w.map->hiderAvailablePositions;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Agent");
        g->transform().SetPosition(spawns[static_cast<std::size_t>(i) % spawns.size()]->position() +
                                   glm::vec3(0.5f * static_cast<float>(i / 12), 0, 0));
        auto* a = g->AddComponent<engine::NavMeshAgent>();
        agents.push_back(a);
    }
    auto replan = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(w.map->seekerAvailablePositions[(i * 5 + 3) % 12]->position());
    };
    replan();
    engine::NavigationWorld& nav = engine::NavigationWorld::Current();
    int frames = 0;
    for (auto _ : state) {
        nav.Update(1.0f / 60.0f);
        if (++frames % 300 == 0) {
            state.PauseTiming();
            replan();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(n) + " agents");
}
BENCHMARK(BM_AgentStep)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
