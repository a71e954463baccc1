// Committing one frame's changes to the SQLite store (WAL, synchronous=NORMAL),
// and what opening the store costs with its full integrity check.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// A store file of `keys` values like the game's: ints for flags and counters, a few strings.
std::filesystem::path MakeStoreFile(int keys) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarnwick_bench_open_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
    for (int i = 0; i < keys; ++i) {
        if (i % 10 == 0)
            store->Set("SELECTED_SKIN" + std::to_string(i), std::string("{\"value\":-8584976547345318912}"));
        else
            store->Set("IS_UNLOCK_SKINSkins" + std::to_string(i), i % 2);
    }
    store->Commit();
    return dir;
}

// Opening as the game does at start: integrity check, checkpoint, size check, every value loaded.
// 100 keys is the game's store with its whole shop owned; 5000 a store fifty times that.
void BM_OpenStore(benchmark::State& state) {
    const auto dir = MakeStoreFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto store = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
        if (!store) {
            state.SkipWithError("cannot open the store");
            break;
        }
        benchmark::DoNotOptimize(store->size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStore)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The check alone on an open connection: the full one against the quick one.
void RunCheck(benchmark::State& state, const char* pragma) {
    const auto dir = MakeStoreFile(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "prefs.db").string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
void BM_IntegrityCheck(benchmark::State& state) { RunCheck(state, "PRAGMA integrity_check"); }
void BM_QuickCheck(benchmark::State& state) { RunCheck(state, "PRAGMA quick_check"); }
BENCHMARK(BM_IntegrityCheck)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickCheck)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
