// Cost of one headless frame with 1,000 behaviours that have an empty Update
// and 100 coroutines that wait a frame at a time.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
struct Empty : engine::Behaviour {
    void Update() override {}
};
struct Looper : engine::Behaviour {
    static engine::Coroutine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine world;
    const int behaviours = static_cast<int>(state.range(0));
    const int coroutines = static_cast<int>(state.range(1));
    for (int i = 0; i < behaviours; ++i) engine::GameObject::Create("b")->AddComponent<Empty>();
    auto* host = engine::GameObject::Create("host")->AddComponent<Looper>();
    for (int i = 0; i < coroutines; ++i) host->StartCoroutine(Looper::Loop());
    world.Frame();  // Start runs once, outside the measurement
    for (auto _ : state) world.Frame();
    state.counters["behaviours"] = behaviours;
    state.counters["coroutines"] = coroutines;
}
BENCHMARK(BM_FrameLoop)->Args({1000, 100})->Args({0, 0})->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
