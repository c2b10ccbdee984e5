// Game frame (without drawing) while the building shop scrolls through its fifty levels, beside
// the same frame with the shop closed. The list keeps a handful of entries whatever its length,
// so scrolling costs one rebinding of an entry now and then, not a list of fifty.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"
#include "ui/UIScrollRect.h"

namespace {

void BM_ShopFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("borough-bench-shop-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        borough::GameHost host(o);
        host.Boot();
        host.SetKey("NewPlayer", "1");
        host.Stop(true);
        host.Boot();
        for (int i = 0; i < 5; ++i) host.Frame(1.0 / 30);
        PlayerState::SetMaxBuildLv(12);
        auto* cm = canvasManager();
        cm->InitBtn();
        const bool open = state.range(0) == 1;
        UIScrollRect* list = nullptr;
        if (open) {
            std::string error;
            host.Press("shopBtn/ShowShop", error);
            list = cm->store->GetComponent<ShopManager>()->list();
        }
        float y = 0, dir = 1;
        const float bottom = list ? list->itemsHeight + list->topSpaceing - list->totalHeight : 0;
        int rebinds = 0;
        for (auto _ : state) {
            if (list) {
                // About a screen a second, back and forth between the ends.
                y += dir * 37;
                if (y > bottom || y < 0) {
                    dir = -dir;
                    y += 2 * dir * 37;
                }
                const int before = list->startIndex + list->lastIndex;
                list->SetScrollOffset(y);
                host.Frame(1.0 / 30);
                rebinds += list->startIndex + list->lastIndex != before;
            } else {
                host.Frame(1.0 / 30);
            }
        }
        state.counters["frames_with_a_rebind"] = benchmark::Counter(rebinds, benchmark::Counter::kAvgIterations);
        state.SetLabel(open ? "shop open, scrolling" : "shop closed");
        host.Stop(true);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
