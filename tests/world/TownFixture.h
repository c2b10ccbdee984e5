#pragma once
// Shared by the world tests that need a running game on a town of their own: a returning player
// whose plot file holds `plots` plots, each with a building whose level alternates 1, 2, 1, ...
// (no two neighbours in a row equal), on a screen of the test's size, in a profile folder of the
// test's own that is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/BlockSaveFile.h"
#include "core/OrvaneHelper.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "world/BlocksManager.h"

class TownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("borough-town-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (host) host->Stop(true);
        host.reset();
        std::filesystem::remove_all(dir);
    }

    /// Boots the town; `before` sets keys of the first (new player's) run, which then quits.
    void StartTown(int plots, const std::function<void(borough::GameHost&)>& before = {}) {
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.seeded = true;
        o.seed = 3;
        host = std::make_unique<borough::GameHost>(o);
        const int w = screenW, h = screenH;
        host->onBoot = [w, h](eng::Engine& e) { e.SetScreenSize(w, h); };
        host->Boot();
        host->SetKey("NewPlayer", "1");
        if (before) before(*host);
        host->Stop(true);
        std::vector<BlockRecord> records;
        for (int i = 0; i < plots; ++i) records.push_back({i, "1", 1 + i % 2, 0});
        eng::Application::SetPersistentDataPath(dir.string());
        BlockSaveFile::Close();
        BlockSaveFile::Open(plots);
        BlockSaveFile::SaveAll(records);
        SaveStore::Save();
        BlockSaveFile::Close();
        host->Boot();
        Frames(5);
        grid = blocksManager();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(static_cast<int>(grid->Blocks.size()), plots);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 30);
    }

    std::filesystem::path dir;
    std::unique_ptr<borough::GameHost> host;
    BlocksManager* grid = nullptr;
    int screenW = 540, screenH = 960;  // the screen the game boots on
};
