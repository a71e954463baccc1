// One animation update of 12 kit characters: full bodies running with a
// strike on the attack layer (two states cross-fading on some of them), as
// in play. Run with --benchmark_repetitions and quote the median.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/models/ModelKitTarnwick.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace {

void BM_AnimateTwelveCharacters(benchmark::State& state) {
    engine::Engine engine;
    ModelKitTarnwick::RegisterAll();
    const char* models[] = {"HiderFullBody", "SeekerPumpkinFullBody", "SeekerSlimeFullBody", "SeekerStalkerFullBody",
                            "SeekerWraithFullBody", "HiderFullBody"};
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* g = engine::Instantiate(*engine::PrefabRegistry::Get(models[i % 6]));
        auto* a = g->GetComponent<engine::Animator>();
        if (i % 6 == 0) a->SetController(i < 6 ? "FullBodyPistol" : "FullBodyRifle");
        a->SetInteger("StateType", 1);
        a->SetTrigger("OnChangeState");
        animators.push_back(a);
    }
    engine.Frame();  // Awake, Start, first poses
    auto& world = engine::AnimationWorld::Current();
    constexpr float kDt = 1.0f / 60.0f;
    int frame = 0;
    long events = 0;
    for (auto* a : animators) a->animationEvent.Add([&events](const std::string&) { ++events; });
    for (auto _ : state) {
        // Every character strikes twice a second, staggered, so strikes and fades overlap.
        for (std::size_t i = 0; i < animators.size(); ++i)
            if ((frame + static_cast<int>(i) * 5) % 30 == 0) {
                animators[i]->SetInteger("AttackType", (frame / 30 + static_cast<int>(i)) % 3);
                animators[i]->SetInteger("StateType", 2);
                animators[i]->SetTrigger("OnChangeState");
            }
        world.Update(kDt);
        ++frame;
    }
    benchmark::DoNotOptimize(events);
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimateTwelveCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
