#pragma once
// The real game, booted by its host on the scripted clock in a profile folder of the test's own
// (removed afterwards), as the tests that play it through its windows and buttons need it.
// `StartReturningPlayer` skips the story and the guide: the first run (a new player's) sets the
// keys the test asks for and quits, the second run is the one the test plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

template <class Base = ::testing::Test>
class GameHostFixtureOf : public Base {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';  // parameterised names
        dir = std::filesystem::temp_directory_path() / ("borough-host-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (host) host->Stop(true);
        host.reset();
        std::filesystem::remove_all(dir);
    }

    /// What every such test starts from: this test's folder, the shipped tables, the scripted
    /// clock, English.
    borough::HostOptions Options() const {
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.language = "en";
        return o;
    }

    /// Boots a returning player's game; `before` sets keys in the first run, before it quits.
    void StartReturningPlayer(const std::function<void(borough::GameHost&)>& before = {},
                              const borough::HostOptions& options = {}, int frames = 5) {
        host = std::make_unique<borough::GameHost>(options.dataDir.empty() ? Options() : options);
        host->Boot();
        host->SetKey("NewPlayer", "1");  // no story, no guide
        if (before) before(*host);
        Restart(frames);
    }
    /// Quits the game as a player would and starts it again on the same profile.
    void Restart(int frames = 5) {
        host->Stop(true);
        host->Boot();
        Frames(frames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 30);
    }
    /// Presses a button through the pointer ("Parent/Button"); a press that cannot happen fails
    /// the test with the host's reason.
    void Press(const std::string& path) {
        std::string error;
        EXPECT_TRUE(host->Press(path, error)) << path << ": " << error;
    }
    eng::GameObject* Find(const std::string& name) { return host->engine()->scene().FindDeep(name); }
    std::string TextOf(const std::string& name) {
        eng::GameObject* o = Find(name);
        auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }

    std::filesystem::path dir;
    std::unique_ptr<borough::GameHost> host;
};

using GameHostFixture = GameHostFixtureOf<>;
