// Cost of one settings flush: 200 changed keys written in one transaction to a file on disk.
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void BM_FlushChangedKeys(benchmark::State& state) {
    const auto changed = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("borough-bench-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        eng::SettingsStore store;
        if (!store.Open((dir / "settings.db").string())) {
            state.SkipWithError("cannot open the settings database");
            return;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < changed; ++i) keys.push_back("Key" + std::to_string(i));
        int64_t round = 0;
        for (auto _ : state) {
            // Setting in memory costs next to nothing beside the flush; it stays inside the timing.
            ++round;
            for (int i = 0; i < changed; ++i) {
                if (i % 3 == 0) store.SetLong(keys[i], round + i);
                else if (i % 3 == 1) store.SetDouble(keys[i], 0.5 * static_cast<double>(round + i));
                else store.SetString(keys[i], "value " + std::to_string(round + i));
            }
            if (!store.Flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * changed);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushChangedKeys)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
