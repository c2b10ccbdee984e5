// What a merge feels like in the running game: the new building squashes and comes to rest on
// its plot, confetti bursts from the plot and goes, and only a new tier nudges the camera,
// never while the player asks for less motion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Lookup.h"
#include "engine/ParticleEffect.h"
#include "world/BlocksManager.h"
#include "world/Build.h"
#include "world/BuildFeedback.h"
#include "world/WorldCommands.h"
#include "../GameHostFixture.h"

using namespace borough;

namespace {

struct FeedbackCase {
    const char* name;
    int maxBuildLv;     // the highest level made before the merge of two level-1 buildings
    int reducedMotion;  // the "ReducedMotion" setting
    bool nudged;
    friend void PrintTo(const FeedbackCase& c, std::ostream* os) { *os << c.name; }
};

class MergeFeedbackTest : public GameHostFixtureOf<::testing::TestWithParam<FeedbackCase>> {
protected:
    void SetUp() override {
        GameHostFixtureOf::SetUp();
        StartReturningPlayer(
            [](GameHost& h) {
                h.SetKey("GetMaxBuildLv", std::to_string(GetParam().maxBuildLv));
                h.SetKey("ReducedMotion", std::to_string(GetParam().reducedMotion));
            },
            {}, 10);
        grid = eng::FindObjectOfType<BlocksManager>(true);
        ASSERT_NE(grid, nullptr);
    }
    /// Plots holding a building of `level`, in plot order.
    std::vector<int> PlotsWith(int level) const {
        std::vector<int> out;
        for (size_t k = 0; k < grid->Blocks.size(); ++k) {
            Build* b = grid->Blocks[k] ? grid->Blocks[k]->GetComponentInChildren<Build>() : nullptr;
            if (b && b->level == level) out.push_back(static_cast<int>(k));
        }
        return out;
    }

    BlocksManager* grid = nullptr;
};

TEST_P(MergeFeedbackTest, SquashBurstAndANudgeOnlyForANewTier) {
    const FeedbackCase& c = GetParam();
    std::string error;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(host->Press("showBuild/GetBuildByCoin", error)) << error;
        Frames(3);
    }
    const std::vector<int> ones = PlotsWith(1);
    ASSERT_GE(ones.size(), 2u);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 camAtRest = cam->gameObject()->transform.localPosition;

    // The merge happens while the building is dragged over its twin: every frame of the drag
    // and after it is watched.
    eng::GameObject* plot = grid->Blocks[static_cast<size_t>(ones[1])];
    Build* made = nullptr;
    float lowest = 1, camFurthest = 0;
    auto watch = [&] {
        host->Frame(1.0 / 30);
        if (!made)
            if (Build* b = plot->GetComponentInChildren<Build>(); b && b->level == 2) made = b;
        if (made) lowest = std::min(lowest, made->transform().localScale.y);
        camFurthest = std::max(camFurthest, (cam->gameObject()->transform.localPosition - camAtRest).Length());
    };
    ASSERT_TRUE(DragPlot(ones[0], ones[1], error, watch)) << error;
    ASSERT_NE(made, nullptr);
    eng::GameObject* burst = plot->Find("MergeBurst");
    ASSERT_NE(burst, nullptr) << "confetti on the merged plot";
    ASSERT_NE(burst->GetComponent<eng::ParticleEffect>(), nullptr);
    EXPECT_GT(burst->GetComponent<eng::ParticleEffect>()->AliveCount(), 10);
    for (int i = 0; i < 30; ++i) watch();
    EXPECT_LT(lowest, 0.95f) << "the building squashed";
    EXPECT_EQ(made->transform().localScale, eng::Vec3::One()) << "and came to rest";
    EXPECT_NEAR((made->transform().localPosition - made->slotPosition).Length(), 0.0f, 1e-4f) << "on its slot";
    if (c.nudged)
        EXPECT_GT(camFurthest, merge_feedback::kNudge * 0.3f);
    else
        EXPECT_EQ(camFurthest, 0.0f);
    EXPECT_NEAR((cam->gameObject()->transform.localPosition - camAtRest).Length(), 0.0f, 1e-4f);
    Frames(static_cast<int>(merge_feedback::kBurstSeconds * 30) + 5);
    eng::ProbeLookups itShouldBeGone;
    EXPECT_EQ(plot->Find("MergeBurst"), nullptr) << "the burst goes";
}

INSTANTIATE_TEST_SUITE_P(Merges, MergeFeedbackTest,
                         ::testing::Values(FeedbackCase{"NewTier", 1, 0, true},
                                           FeedbackCase{"NewTierWithLessMotion", 1, 1, false},
                                           FeedbackCase{"TierMadeBefore", 4, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
