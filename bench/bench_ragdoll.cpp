// The physics step of the largest level with a dozen ragdolls: all lying at
// rest, one of them falling again and again, and for comparison all alive
// (ragdolls off). Each runs the level's own colliders too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/RagDollTarnwick.h"
#include "content/LevelFileTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/LevelSceneBuilderTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kCharacters = 12;
const glm::vec3 kDeathImpulse{0, 5, -5};

// The largest level with twelve full bodies of every kind on its spawn points.
struct RagdollLevel {
    engine::Engine engine;
    std::vector<RagDollTarnwick*> ragdolls;
    explicit RagdollLevel(bool fallen) {
        static const std::vector<LevelFileTarnwick> levels = [] {
            std::vector<LevelProblemTarnwick> problems;
            return LevelScenesTarnwick::LoadAll(LevelScenesTarnwick::DefaultDirectory(), problems);
        }();
        const LevelFileTarnwick& level = levels.back();
        engine::SceneManager::RegisterScene(1, level.name, [&level](engine::Scene&) { LevelSceneBuilderTarnwick::Build(level); });
        engine::Scene* scene = engine.scenes().LoadNow(1, engine::LoadSceneMode::Additive);
        auto* map = scene->GetRootGameObjects().front()->GetComponent<LevelMapDataTarnwick>();
        ModelKitTarnwick::RegisterAll();
        const char* kinds[] = {"HiderFullBody", "SeekerPumpkinFullBody", "SeekerSlimeFullBody", "SeekerStalkerFullBody",
                               "SeekerWraithFullBody", "HiderFullBody"};
        std::vector<engine::Transform*> points = map->hiderAvailablePositions;
        points.insert(points.end(), map->seekerAvailablePositions.begin(), map->seekerAvailablePositions.end());
        for (int i = 0; i < kCharacters; ++i) {
            engine::GameObject* model = engine::Instantiate(*engine::PrefabRegistry::Get(kinds[i % 6]));
            // Spread round the spawn points so that no two start inside each other.
            model->transform().SetPosition(points[i % points.size()]->position() + glm::vec3(1.2f * (i / points.size()), 0, 0));
            ragdolls.push_back(model->GetComponent<RagDollTarnwick>());
        }
        engine.RunFrames(2);
        if (!fallen) return;
        for (RagDollTarnwick* r : ragdolls) {
            r->TurnOnOff(true);
            r->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
        }
        engine.RunFrames(600);  // ten seconds: lying still, asleep
    }
    void Step() { engine::PhysicsWorld::Current().Step(engine::Time::fixedDeltaTime()); }
    // "asleep/bodies", to see the state measured.
    std::string Sleepers() const {
        int asleep = 0, all = 0;
        for (RagDollTarnwick* r : ragdolls)
            for (engine::Rigidbody* rb : r->rigids) {
                ++all;
                asleep += rb->isSleeping() ? 1 : 0;
            }
        return std::to_string(asleep) + "/" + std::to_string(all) + " asleep";
    }
};

void BM_PhysicsStep12Alive(benchmark::State& state) {
    RagdollLevel w(false);
    for (auto _ : state) w.Step();
}
BENCHMARK(BM_PhysicsStep12Alive)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PhysicsStep12RagdollsAtRest(benchmark::State& state) {
    RagdollLevel w(true);
    state.SetLabel(w.Sleepers());
    for (auto _ : state) w.Step();
}
BENCHMARK(BM_PhysicsStep12RagdollsAtRest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Eleven at rest, one dying again every 1.5 s of steps: it stands up in its
// pose (off) and falls again (on, pushed); the switch is not timed.
void BM_PhysicsStep12RagdollsOneFalling(benchmark::State& state) {
    RagdollLevel w(true);
    RagDollTarnwick* faller = w.ragdolls.front();
    int step = 0;
    for (auto _ : state) {
        if (step++ % 75 == 0) {
            state.PauseTiming();
            faller->TurnOnOff(false);
            faller->TurnOnOff(true);
            faller->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
            state.ResumeTiming();
        }
        w.Step();
    }
}
BENCHMARK(BM_PhysicsStep12RagdollsOneFalling)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
