// A merge with its durable writes: the drag of one building onto its twin, the frame it
// completes in, and the save point that writes the plot file and the settings before the game
// goes on. Runs the real game headless in a scratch profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>
#include <string>

#include "app/GameHost.h"
#include "core/PlayerState.h"
#include "core/SavePoint.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    fs::path dir;
    borough::GameHost host;
    std::string error;

    static borough::HostOptions Options(const fs::path& dir) {
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = std::string(BOROUGH_SOURCE_DIR) + "/assets";
        o.scriptedClock = true;
        o.seeded = true;
        o.seed = 1;
        return o;
    }
    explicit Game(fs::path d) : dir(std::move(d)), host(Options(dir)) {
        fs::create_directories(dir);
        host.Boot();
        host.SetKey("NewPlayer", "1");  // no tutorial from the next start on
        host.Stop(true);
        host.Boot();
        Frames(10);
    }
    ~Game() {
        host.Stop(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // "building L", "box" or "none" for each plot, from the game's own dump.
    std::vector<std::string> Occupants() {
        const std::string dump = host.DumpJson();
        const std::string occupant = "\"occupant\":\"", level = "\"level\":";
        std::vector<std::string> out;
        for (size_t at = dump.find(occupant); at != std::string::npos; at = dump.find(occupant, at + 1)) {
            const size_t kindStart = at + occupant.size();
            const std::string kind = dump.substr(kindStart, dump.find('"', kindStart) - kindStart);
            const size_t lv = dump.find(level, kindStart) + level.size();
            out.push_back(kind == "building" ? "building " + dump.substr(lv, dump.find_first_of(",}", lv) - lv) : kind);
        }
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 30.0);
    }
};

void BM_MergeWithDurableWrites(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    std::random_device rd;
    Game g(fs::temp_directory_path() / ("borough-bench-save-" + std::to_string(rd())));
    int64_t files = 0, saves = 0, missed = 0, writeNs = 0, cpuNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Two level-1 buildings somewhere on the grid: sell the rest, buy what is missing.
        std::vector<int> ones;
        for (int attempt = 0; attempt < 4 && ones.size() < 2; ++attempt) {
            const std::vector<std::string> plots = g.Occupants();
            ones.clear();
            for (int i = 0; i < static_cast<int>(plots.size()); ++i) {
                if (plots[i] == "building 1") ones.push_back(i);
                else if (plots[i].rfind("building", 0) == 0) g.host.DragTrash(i, g.error);
            }
            if (ones.size() >= 2) break;
            PlayerState::SetCoins(BigValue(1, 30));  // each purchase of a level costs more
            g.host.Press("showBuild/GetBuildByCoin", g.error);
            g.Frames(2);
        }
        const int64_t f0 = SavePoint::FileWriteCount(), s0 = SavePoint::WriteCount(), t0 = SavePoint::WriteNanoseconds(),
                      c0 = SavePoint::WriteCpuNanoseconds();
        state.ResumeTiming();
        const bool merged = ones.size() >= 2 && g.host.Drag(ones[0], ones[1], g.error);
        state.PauseTiming();
        if (!merged && missed++ < 3) {
            std::string plots;
            for (const std::string& o : g.Occupants()) plots += o + "; ";
            eng::Log::Error("merge missed: " + g.error + " [" + plots + "]");
        }
        files += SavePoint::FileWriteCount() - f0;
        saves += SavePoint::WriteCount() - s0;
        writeNs += SavePoint::WriteNanoseconds() - t0;
        cpuNs += SavePoint::WriteCpuNanoseconds() - c0;
        g.host.Show("buildingUnlock", false, g.error);
        g.host.Show("lvUpView", false, g.error);
        state.ResumeTiming();
    }
    state.counters["save_point_ms"] =
        benchmark::Counter(static_cast<double>(writeNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["save_point_cpu_ms"] =
        benchmark::Counter(static_cast<double>(cpuNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["missed_merges"] = static_cast<double>(missed);
    state.counters["save_points"] = benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kAvgIterations);
    state.counters["record_files_written"] =
        benchmark::Counter(static_cast<double>(files), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MergeWithDurableWrites)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
