// Committing one frame's changes to the SQLite store (WAL, synchronous=NORMAL).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"

namespace {

void BM_CommitFrame(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("tarnwick_bench_store_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        // A realistic file: a few hundred keys already stored.
        for (int i = 0; i < 300; ++i) store->Set("existing_" + std::to_string(i), i);
        store->Commit();
        int value = 0;
        for (auto _ : state) {
            ++value;
            for (int k = 0; k < keys; ++k) store->Set("key_" + std::to_string(k), value);
            benchmark::DoNotOptimize(store->Commit());
        }
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
