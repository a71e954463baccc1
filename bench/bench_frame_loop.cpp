// Cost of one headless frame with 1,000 behaviours that have an empty Update
// and 100 coroutines that wait a frame at a time; and of reading handles among
// many objects (it should not grow with their number).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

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

// Reads 64 handles spread over state.range(0) live objects, per iteration.
void BM_HandleGet(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine world;
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::Handle<engine::GameObject>> handles;
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* g = engine::GameObject::Create("o");
        if (i % (objects / 64) == 0 && handles.size() < 64) handles.emplace_back(g);
    }
    for (auto _ : state)
        for (const auto& h : handles) benchmark::DoNotOptimize(h.Get());
    state.counters["objects"] = objects;
}
BENCHMARK(BM_HandleGet)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);
}  // namespace

BENCHMARK_MAIN();
