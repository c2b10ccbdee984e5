// Costs of the encrypted plot file (the amount type has its own, bench_bigvalue).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/SecureXmlFile.h"
#include "engine/Application.h"

namespace {

// A full grid: 15 plot records, as the plot file holds them.
std::string PlotFile() {
    std::string xml = "<BlockInfo>\n";
    // Levels run 1 to 9 and start again: plot 0 gets 1, plot 8 gets 9, plot 9 gets 1 and plot 14
    // gets 6.
    for (int i = 0; i < 15; ++i) {
        const std::string id = std::to_string(i);
        xml += "  <Block" + id + ">\n    <BlockId>" + id + "</BlockId>\n    <BuildId>1</BuildId>\n    <BuildLv>" +
               std::to_string(i % 9 + 1) + "</BuildLv>\n    <BuildState>1</BuildState>\n  </Block" + id + ">\n";
    }
    return xml + "</BlockInfo>\n";
}

// Owns a temporary data folder for one benchmark. Each benchmark makes it before asking for the
// plot file's path, and its destructor deletes the folder with its contents.
class Profile {
public:
    Profile() {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer rather than a
        // literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "borough-bench-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        eng::Application::SetPersistentDataPath(path_);
    }
    ~Profile() {
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, and while the other object still used it.
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

private:
    std::string path_;
};

// Includes the flush to disk that makes every save durable.
void BM_PlotFileWrite(benchmark::State& state) {
    Profile profile;
    const std::string path = SecureXmlFile::PathFor("BlockInfoXML");
    const std::string xml = PlotFile();
    for (auto _ : state) {
        if (!SecureXmlFile::WriteText(xml, path)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PlotFileWrite)->Unit(benchmark::kMicrosecond);

void BM_PlotFileRead(benchmark::State& state) {
    Profile profile;
    const std::string path = SecureXmlFile::PathFor("BlockInfoXML");
    SecureXmlFile::WriteText(PlotFile(), path);
    for (auto _ : state) {
        auto doc = SecureXmlFile::ReadRoot(path);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_PlotFileRead)->Unit(benchmark::kMicrosecond);

void BM_PlotRecordEdit(benchmark::State& state) {
    Profile profile;
    const std::string path = SecureXmlFile::PathFor("BlockInfoXML");
    SecureXmlFile::WriteText(PlotFile(), path);
    auto doc = SecureXmlFile::ReadRoot(path);
    // The text written changes at every step (1, 2, up to 49, then 0), and the first one differs
    // from the 8 that plot 7 starts with.
    int lv = 0;
    for (auto _ : state)
        SecureXmlFile::SetChildValue(path, doc->document_element(), "Block7", "BuildLv", std::to_string(++lv % 50));
}
BENCHMARK(BM_PlotRecordEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
