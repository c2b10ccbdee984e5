// What the main scene hands its scripts: the grid, the interface, the session controller and the
// grid's own pieces are the ones in the scene, and a stopped game takes them back, so no script
// reaches a manager of a scene that is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "engine/Engine.h"
#include "features/Guide.h"
#include "session/PlaneGameManager.h"
#include "ui/CanvasManager.h"
#include "world/Balloon.h"
#include "world/BlocksManager.h"
#include "world/Promenade.h"

namespace {

namespace fs = std::filesystem;
using borough::GameHost;

class SceneReferences : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("borough-refs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.language = "en";
        host = std::make_unique<GameHost>(o);
    }
    void TearDown() override {
        if (host) host->Stop(true);
        host.reset();
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 30);
    }
    /// Each handed-in reference is the scene's one object of its kind.
    void ExpectTheScenesOwn() {
        ASSERT_NE(canvasManager(), nullptr);
        ASSERT_NE(blocksManager(), nullptr);
        ASSERT_NE(planeGameManager(), nullptr);
        EXPECT_EQ(planeGameManager(), eng::FindObjectOfType<PlaneGameManager>(true));
        EXPECT_EQ(canvasManager(), eng::FindObjectOfType<CanvasManager>(true));
        EXPECT_EQ(blocksManager(), eng::FindObjectOfType<BlocksManager>(true));
        EXPECT_EQ(blocksManager()->promenade, eng::FindObjectOfType<Promenade>(true));
        EXPECT_EQ(blocksManager()->balloon, eng::FindObjectOfType<Balloon>(true));
        EXPECT_NE(blocksManager()->promenade, nullptr);
        EXPECT_NE(blocksManager()->balloon, nullptr);
    }

    fs::path dir;
    std::unique_ptr<GameHost> host;
};

TEST_F(SceneReferences, TheMainSceneHandsInItsOwnAndAStopTakesThemBack) {
    host->Boot();
    Frames(5);
    ExpectTheScenesOwn();
    // A new player meets the tutorial: its layer is the one the steps reach while it shows.
    Guide* layer = eng::FindObjectOfType<Guide>(true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Guide::Active(), layer->gameObject()->activeInHierarchy() ? layer : nullptr);

    host->Stop(true);
    EXPECT_EQ(canvasManager(), nullptr);
    EXPECT_EQ(blocksManager(), nullptr);
    EXPECT_EQ(planeGameManager(), nullptr);
    EXPECT_EQ(Guide::Active(), nullptr);

    // The next start hands in the new scene's pieces, not the old ones.
    host->Boot();
    Frames(5);
    ExpectTheScenesOwn();
}

}  // namespace
