// Loading a large configuration table: the parse, the row index and the load-time cell checks
// must stay linear in the number of rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/ConfigTables.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

// A "BuildInfo" table of `rows` rows in a fresh assets folder; returns the folder.
std::string WriteTable(int rows) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("borough-bench-config-" + std::to_string(rd()));
    std::filesystem::create_directories(dir / "config");
    std::ofstream out(dir / "config" / "BuildInfo.xml", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BuildInfo>\n";
    for (int i = 1; i <= rows; ++i) {
        out << "  <Build" << i << "><UnlockLv>" << i << "</UnlockLv><ProfitSec>" << (i % 997) + 1
            << ".5</ProfitSec><Units>" << i % 200 << "</Units><Price>" << (i % 991) + 1
            << "</Price><PriceUnit>" << i % 200 << "</PriceUnit><CircleTime>5.8</CircleTime><MergeExp>" << i
            << "</MergeExp></Build" << i << ">\n";
    }
    out << "</BuildInfo>\n";
    return dir.string();
}

void BM_LoadTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string dir = WriteTable(rows);
    const std::string saved = eng::Application::AssetsPath();
    eng::Application::SetAssetsPath(dir);
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    for (auto _ : state) {
        ConfigTables::ClearCache();
        benchmark::DoNotOptimize(ConfigTables::GetTable("BuildInfo").size());
    }
    state.SetComplexityN(rows);
    state.counters["rows"] = rows;
    eng::Log::SetSink(nullptr);
    ConfigTables::ClearCache();
    eng::Application::SetAssetsPath(saved);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTable)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
