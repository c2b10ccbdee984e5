// A frame of the town allocates nothing, the frames of a payout included: the game's updates
// format a text only when its value changes, resolve clips and widgets once, and keep their
// buffers between frames; the payout's coin pop-up is a pooled one, shown and hidden again, and
// so is the citizen who walks the promenade and pays at its end. Only a frame that makes a new
// object (a citizen of a level the pool has none of to spare) may allocate; those are counted
// and printed, and must be few.
// This program replaces the global operator new to count every allocation.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "platform/headless/ScenarioScript.h"
#include "ui/CanvasManager.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Where the allocations come from while counting: distinct call stacks with their counts, so a
// failure says which code allocates (the test runs on one thread).
constexpr int kSites = 24;
constexpr int kStackDepth = 10;
struct Site {
    void* stack[kStackDepth];
    int depth = 0;
    long count = 0;
};
Site g_sites[kSites];  // over the steady frames
int g_siteCount = 0;
Site g_frame[kSites];  // this frame's
int g_frameCount = 0;

void Add(Site* sites, int& count, void* const* stack, int depth, long n) {
    for (int i = 0; i < count; ++i) {
        Site& s = sites[i];
        if (s.depth == depth && std::equal(stack, stack + depth, s.stack)) {
            s.count += n;
            return;
        }
    }
    if (count == kSites) return;
    Site& s = sites[count++];
    std::copy(stack, stack + depth, s.stack);
    s.depth = depth;
    s.count = n;
}

void Remember() {
    g_counting = false;  // backtrace may allocate the first time
    void* stack[kStackDepth];
    const int depth = ::backtrace(stack, kStackDepth);
    g_counting = true;
    Add(g_frame, g_frameCount, stack, depth, 1);
}

// Ends a frame: its allocation sites join the steady frames' when `steady`.
void EndFrame(bool steady) {
    if (steady)
        for (int i = 0; i < g_frameCount; ++i)
            Add(g_sites, g_siteCount, g_frame[i].stack, g_frame[i].depth, g_frame[i].count);
    g_frameCount = 0;
}

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        Remember();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace borough;

// The benchmarks' town (bench/make_town.sh): a player levels up to 25, one merge per plot
// added, then fills every plot with a bought building.
std::string GrowTownScript() {
    std::ostringstream s;
    s << "set NewPlayer 1\nset Coins 900\nset CoinsUnit 3\nset GetMaxBuildLv 3\nrestart\nframes 5\n";
    const int levels[][2] = {{2, 60},    {4, 200},   {6, 370},   {8, 540},   {11, 990},
                             {14, 1800}, {17, 3300}, {20, 5900}, {24, 13000}};
    int plots = 6;
    std::vector<bool> occupied(16, false);
    for (const auto& [level, need] : levels) {
        int free[2], found = 0;
        for (int i = 0; i < plots && found < 2; ++i)
            if (!occupied[static_cast<size_t>(i)]) free[found++] = i;
        s << "set Level " << level << "\nset Exp " << need - 5 << "\nrestart\nframes 5\n";
        s << "press showBuild/GetBuildByCoin\npress showBuild/GetBuildByCoin\nframes 2\n";
        s << "drag " << free[1] << " " << free[0] << "\nframes 30\n";
        occupied[static_cast<size_t>(free[0])] = true;
        ++plots;
    }
    s << "restart\nframes 5\n";
    for (int i = 0; i < 15; ++i) s << "press showBuild/GetBuildByCoin\n";
    s << "frames 30\n";
    return s.str();
}

struct Case {
    const char* name;
    const char* prologue;  // script run after the town is grown, before counting
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SteadyFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, ThousandFramesAllocateNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("borough-alloc-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    eng::Mesh::SetDeferred(true);
    HostOptions o;
    o.dataDir = dir.string();
    o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
    o.scriptedClock = true;
    o.seed = 1;
    o.seeded = true;
    GameHost host(o);
    host.Boot();
    ScenarioScript script;
    ScenarioError error;
    // A minute of play first: the pools fill, and what happens once (the head's bubble starts,
    // the merge hint comes up after half a minute without a merge) is behind.
    const std::string source = GrowTownScript() + GetParam().prologue + "frames 1800\n";
    ASSERT_TRUE(script.Parse(source, "town.txt", error)) << error.message;
    std::ostringstream dumps;
    ASSERT_TRUE(script.Run(host, dumps, error, [&](long long s) { host.ShiftClock(s); })) << error.message;

    // Every building pays out several times in 1,000 frames (33 s of play).
    eng::Scene& scene = host.engine()->scene();
    CanvasManager* hud = scene.FindObjectOfType<CanvasManager>();
    ASSERT_NE(hud, nullptr);
    const long shownBefore = hud->PayoutTextsShown();
    int counted = 0, treeChanges = 0;
    long countedAllocations = 0, otherAllocations = 0;
    for (int i = 0; i < 1000; ++i) {
        const uint64_t made = scene.CreatedCount(), tree = scene.StructureVersion();
        g_allocations = 0;
        g_counting = true;
        host.Frame(ScenarioScript::kFrameTime);
        g_counting = false;
        const bool madeObjects = scene.CreatedCount() != made;
        treeChanges += scene.StructureVersion() != tree;
        EndFrame(!madeObjects);
        if (!madeObjects) {
            ++counted;
            countedAllocations += g_allocations;
        } else {
            otherAllocations += g_allocations;
        }
    }
    const long payoutTexts = hud->PayoutTextsShown() - shownBefore;
    std::printf("%d frames that made no object, %ld allocations (%d frames changed the lists); %d frames made "
                "objects, %ld allocations; %ld payout texts shown\n",
                counted, countedAllocations, treeChanges, 1000 - counted, otherAllocations, payoutTexts);
    EXPECT_GE(payoutTexts, 20) << "the town should pay out and show its texts while counted";
    EXPECT_GE(treeChanges, 20) << "citizens should set off and arrive while counted";
    EXPECT_GE(counted, 990) << "the pools should make almost every object once, before the count";
    std::sort(g_sites, g_sites + g_siteCount, [](const Site& x, const Site& y) { return x.count > y.count; });
    std::string where;
    for (int n = 0; n < g_siteCount && n < 8; ++n) {
        char** names = ::backtrace_symbols(g_sites[n].stack, g_sites[n].depth);
        where += std::to_string(g_sites[n].count) + " from:\n";
        for (int f = 2; names && f < g_sites[n].depth; ++f) where += std::string("  ") + names[f] + "\n";
        std::free(names);
    }
    g_siteCount = 0;
    EXPECT_EQ(countedAllocations, 0) << "allocations in frames that made no object; where the most come from:\n"
                                     << where;
    host.Stop(true);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Town, SteadyFrame,
                         ::testing::Values(Case{"AtRest", ""},
                                           Case{"BoostsRunningShopOpen",
                                                "set SpeedBuffTime 43200\nset BuffIncomeTime 43200\nrestart\n"
                                                "frames 5\nshow store\nframes 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
