// The base income per second is the sum over the counted buildings of a grid.
#include <gtest/gtest.h>

#include <vector>

#include "core/ConfigTables.h"
#include "core/PlayerState.h"
#include "engine/Application.h"

namespace {

// Runs on the tables in the source tree's assets folder, so the expected numbers below follow the
// shipped BuildInfo table.
class IncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = eng::Application::AssetsPath();
        eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
        ConfigTables::ClearCache();
        PlayerState::buildRows.clear();
        // Levels start at 1, so level n ends up at index n - 1. The row pointer is used unchecked,
        // so the table has to name its rows Build1, Build2 and so on without a gap.
        for (size_t lv = 1; lv <= ConfigTables::GetTable("BuildInfo").size(); ++lv)
            PlayerState::buildRows.push_back(*ConfigTables::GetRow("BuildInfo", "Build" + std::to_string(lv)));
    }
    void TearDown() override {
        ConfigTables::ClearCache();
        eng::Application::SetAssetsPath(saved);
    }
    std::string saved;
};

// The last field marks a building as counted. With 0 there, a plot adds nothing to the income.
BlockRecord Counted(int id, int level) { return {id, "1", level, 1}; }

TEST_F(IncomeTest, SumOverCountedBuildingsOfTheGrid) {
    const BigValue one = PlayerState::IncomeOfLevel(1);
    const BigValue two = PlayerState::IncomeOfLevel(2);
    const BigValue top = PlayerState::IncomeOfLevel(50);
    ASSERT_EQ(one, BigValue(5));     // "ProfitSec" 5 at "Units" 0
    // 903 x 1000^5, the second argument being the power of 1000.
    ASSERT_EQ(top, BigValue(903, 5));
    struct Case {
        const char* name;
        std::vector<BlockRecord> plots;
        BigValue income;
    };
    // With 5 for level 1 and 11.2 for level 2, the merge case gives 11.2 + 5 = 16.2 and the full
    // grid 15 x 5 = 75. A level without a row adds zero.
    const Case cases[] = {
        {"empty grid", {{0, "0", 0, 0}, {1, "0", 0, 0}}, BigValue()},
        {"two level-1 buildings", {Counted(0, 1), Counted(1, 1)}, one + one},
        {"the big one sold: two level-1 stand and earn", {{0, "0", 0, 0}, Counted(1, 1), Counted(2, 1)}, BigValue(10)},
        {"level 50 beside level 1", {Counted(0, 50), Counted(1, 1), Counted(2, 1)}, top + one + one},
        {"a merge: level 2 beside level 1", {Counted(0, 2), Counted(1, 1)}, BigValue(16.2)},
        {"a building not yet counted earns nothing yet", {Counted(0, 1), {1, "1", 1, 0}}, one},
        {"a gift box earns nothing", {{0, "1", 3, 0}}, BigValue()},
        {"a removed plot", {{0, "-1", -1, -1}}, BigValue()},
        {"a level without a row", {Counted(0, 99999)}, BigValue()},
        {"full grid after a crash", std::vector<BlockRecord>(15, Counted(0, 1)), BigValue(75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerState::CountedIncome(c.plots), c.income);
    }
    EXPECT_EQ(two, BigValue(11.2));
}

}  // namespace
