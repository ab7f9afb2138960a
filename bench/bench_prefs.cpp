/*
 * Times integer and float writes and an integer read on an SQLite preference store, with a store
 * in its own temp directory for each run of a benchmark function, so no run sees another's data.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/SqlitePrefStore.hpp"

namespace {

// A store in a fresh temp directory, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefhunt-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's writable buffer;
        // afterwards pattern holds the real directory name.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        auto opened = rh::SqlitePrefStore::open(dir_ / "prefs.sqlite3");
        if (!opened) std::abort();
        store_ = opened.take();
    }
    ~TempStore() {
        // The store goes before the directory that holds its file, and the error_code overload
        // keeps a failed removal from throwing out of the destructor.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    rh::SqlitePrefStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<rh::SqlitePrefStore> store_;
};

void BM_PrefSetInt(benchmark::State& state) {
    TempStore store;
    int value = 0;
    for (auto _ : state) (*store).set_int("unlockLevel", ++value);
}
BENCHMARK(BM_PrefSetInt);

void BM_PrefSetFloat(benchmark::State& state) {
    TempStore store;
    float value = 0.0f;
    for (auto _ : state) {
        // Climbs by 0.001 and drops to 0 once it reaches 1, so consecutive writes differ.
        value = value < 1.0f ? value + 0.001f : 0.0f;
        (*store).set_float("savedVolume", value);
    }
}
BENCHMARK(BM_PrefSetFloat);

void BM_PrefGetInt(benchmark::State& state) {
    TempStore store;
    (*store).set_int("Selected_level", 3);
    for (auto _ : state) benchmark::DoNotOptimize((*store).get_int("Selected_level", 1));
}
BENCHMARK(BM_PrefGetInt);

}  // namespace
