// The game host: a restart keeps flushed settings while a kill loses unflushed ones, and the
// scripted wall clock moves with frames and with clock shifts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "engine/Application.h"

using namespace borough;

namespace {

TEST(GameHost, RestartKeepsSettingsWhileKillLosesUnflushedOnes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("borough-host-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    HostOptions o;
    o.dataDir = dir.string();
    o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
    o.scriptedClock = true;
    GameHost host(o);
    host.Boot();
    host.SetKey("Kept", "1");
    host.Stop(true);  // quit flushes
    host.Boot();
    host.Frame(1.0 / 30);
    host.SetKey("Lost", "2.5");
    host.Stop(false);  // crash
    host.Boot();
    EXPECT_EQ(host.engine()->settings().GetInt("Kept"), 1);
    EXPECT_FALSE(host.engine()->settings().HasKey("Lost"));
    // the scripted wall clock moves with frames and with clock shifts
    int64_t before = eng::Application::WallClockSeconds();
    for (int i = 0; i < 60; ++i) host.Frame(1.0 / 30);
    host.ShiftClock(-100);
    EXPECT_EQ(eng::Application::WallClockSeconds(), before + 2 - 100);
    host.Stop(true);
    fs::remove_all(dir);
}

}  // namespace
