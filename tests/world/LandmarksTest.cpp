// Landmarks in the running game: what a purchase takes and refuses, what it makes of the road,
// which saved ids count, and where the models stand on every size of grid (clear of the plots,
// of the citizens' walk and of each other, and on screen).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/BlockSaveFile.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Landmark.h"
#include "world/Promenade.h"
#include "TownFixture.h"

namespace {

namespace fs = std::filesystem;

// Checks landmarks from three sides: buying and reading the saved list in a booted town, standing
// room on nine sizes of grid, and the rejection of bad table rows without a game. The town tests
// read expected prices and bonuses from the raw config cells through Cell, not from Landmarks, so
// they follow a change of the table; Cell gives -1 for a missing row or column. The log sink and
// the assets path are global, so a test that replaces them sets them back.
double Cell(int id, const char* column) {
    const ConfigTables::Row* row = ConfigTables::GetRow(Landmarks::kTable, "Landmark" + std::to_string(id));
    const std::string* text = row ? row->Find(column) : nullptr;
    return text ? std::stod(*text) : -1;
}
BigValue PriceOf(int id) { return BigValue(Cell(id, "Price"), static_cast<int>(Cell(id, "PriceUnit"))); }

class LandmarksTest : public TownFixture {
protected:
    /// A returning player with `plots` plots (each with a building), owning `landmarks`, on a
    /// phone's screen.
    void Start(int plots, const std::string& landmarks) {
        screenW = 390;
        screenH = 844;
        // The key is written in StartTown's first run, which ends before the plots are saved and
        // the game boots again, so the town under test loads the list as a returning player's.
        StartTown(plots, [&](borough::GameHost& h) { h.SetKey(Landmarks::kSavedKey, landmarks); });
        ASSERT_NE(grid->promenade, nullptr);
    }
};

TEST_F(LandmarksTest, BuyingTakesPathCoinsRefusesWhatItCannotAndRaisesTheRoad) {
    Start(4, "");
    ASSERT_GE(Landmarks::All().size(), 2u);
    const int citizens1 = static_cast<int>(Cell(1, "ExtraCitizens"));
    const double bonus2 = Cell(2, "PayBonus");
    ASSERT_GT(citizens1, 0);
    ASSERT_GT(bonus2, 0);
    ASSERT_EQ(Cell(1, "PayBonus"), 0) << "the table's first landmark is expected to add citizens only";
    const int capacity = Promenade::Capacity();
    const BigValue reward = Promenade::RewardOf(3);
    // Three coins over the first price, so one purchase passes and leaves 3; the next line makes
    // sure the same sum cannot pay for landmark 2.
    const BigValue held = PriceOf(1) + BigValue(3, 0);
    ASSERT_FALSE(held.AtLeast(PriceOf(2)));
    PlayerState::SetPathCoins(held);

    struct Step {
        const char* what;
        int id;
        Landmarks::BuyResult result;
        BigValue pathCoinsAfter;
    };
    // The order matters, since each step starts from what the one before left: the first two
    // refusals must leave the coins whole, and the repeat must not charge a second time.
    const Step steps[] = {
        {"an id the table does not have", 99, Landmarks::BuyResult::Unknown, held},
        {"one the path coins do not pay for", 2, Landmarks::BuyResult::TooFewPathCoins, held},
        {"one they pay for", 1, Landmarks::BuyResult::Bought, held - PriceOf(1)},
        {"the same one again", 1, Landmarks::BuyResult::AlreadyOwned, held - PriceOf(1)},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Landmarks::Buy(s.id), s.result) << s.what;
        EXPECT_EQ(PlayerState::pathCoins, s.pathCoinsAfter) << s.what;
    }
    EXPECT_EQ(Landmarks::Owned(), std::vector<int>{1});
    EXPECT_EQ(Promenade::Capacity(), capacity + citizens1);
    EXPECT_EQ(Promenade::RewardOf(3), reward) << "a landmark of citizens left the pay alone";

    // Exactly the price is enough and leaves zero. Landmark 1 has no bonus, so the reward grows by
    // landmark 2's share alone: a bonus of 0.1 would make it 1.1 times the first reward.
    PlayerState::SetPathCoins(PriceOf(2));
    EXPECT_EQ(Landmarks::Buy(2), Landmarks::BuyResult::Bought);
    EXPECT_TRUE(PlayerState::pathCoins.IsZero());
    EXPECT_EQ(Promenade::RewardOf(3), reward * (1 + bonus2));
    EXPECT_EQ(Promenade::Capacity(), capacity + citizens1);
    Frames(2);
    EXPECT_EQ(grid->promenade->LandmarksShown(), (std::vector<int>{1, 2}));
}

TEST_F(LandmarksTest, ASavedListKeepsOnlyTheTablesLandmarksOnceEach) {
    Start(4, "");
    // Empty parts, spaces around a number and repeats are dropped without a warning, and the order
    // of the text is kept. The last case warns four times, for x, 99, -2 and 2.5, and still keeps
    // the 1.
    const struct {
        const char* saved;
        std::vector<int> owned;
        int warnings;
    } cases[] = {
        {"", {}, 0},
        {",1,3", {1, 3}, 0},
        {",3,1", {3, 1}, 0},
        {"1,,2", {1, 2}, 0},
        {" 2 , 4 ", {2, 4}, 0},
        {",1,1,2", {1, 2}, 0},
        {",1,x,99,-2,2.5", {1}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("saved \"") + c.saved + "\"");
        int warnings = 0;
        // The sink holds a reference to this pass's counter, so it has to be removed before the
        // pass ends. Filtering on the key keeps other warnings of the running game out of the
        // count.
        eng::Log::SetSink([&warnings](eng::LogLevel level, std::string_view msg) {
            if (level == eng::LogLevel::Warning && msg.find(Landmarks::kSavedKey) != std::string_view::npos) ++warnings;
        });
        SaveStore::Set(Landmarks::kSavedKey, std::string(c.saved));
        EXPECT_EQ(Landmarks::Owned(), c.owned);
        EXPECT_EQ(Landmarks::Owned(), c.owned);  // told once, not on every look
        eng::Log::SetSink(nullptr);
        EXPECT_EQ(warnings, c.warnings);
        double factor = 1;
        // Bonuses add up rather than multiply: 0.1 and 0.2 together would give 1.3, not 1.32. An
        // empty list gives 1.
        for (int id : c.owned) factor += Cell(id, "PayBonus");
        EXPECT_DOUBLE_EQ(Landmarks::PayFactor(), factor);
    }
}

TEST_F(LandmarksTest, EveryLandmarkStandsClearOfPlotsWalkAndEachOtherOnEveryGrid) {
    const std::string all = Landmarks::ToText({1, 2, 3, 4, 5, 6});
    const float lotHalf = 0.65f * BlocksManager::plotScale;
    for (int plots : {2, 3, 4, 7, 8, 10, 11, 13, 15}) {
        SCOPED_TRACE(std::to_string(plots) + " plots");
        Start(plots, all);
        ASSERT_EQ(grid->promenade->LandmarksShown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        std::vector<eng::Vec3> placed;
        for (int id = 1; id <= 6; ++id) {
            eng::GameObject* obj = host->engine()->scene().Find("Landmark" + std::to_string(id));
            ASSERT_NE(obj, nullptr) << id;
            auto* r = obj->GetComponent<eng::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh);
            const auto [lo, hi] = r->mesh->Bounds();
            const eng::Vec3 at = obj->WorldPosition();
            // Its footprint keeps off every lot and off the promenade's paving (the walk).
            for (int i = 0; i < plots; ++i) {
                const eng::Vec3 p = grid->BlockAt(i)->gameObject()->WorldPosition();
                // Two upright rectangles on the ground are apart as soon as a gap shows along x or
                // along z, so one true comparison is enough; height plays no part.
                const bool apart = at.x + hi.x < p.x - lotHalf || at.x + lo.x > p.x + lotHalf ||
                                   at.z + hi.z < p.z - lotHalf || at.z + lo.z > p.z + lotHalf;
                EXPECT_TRUE(apart) << "landmark " << id << " stands on the lot of plot " << i;
            }
            const float walkHalf = 1.6f;  // the promenade's paving
            // The walk is taken as an endless strip along z, 1.6 to each side of x0, so the model
            // must lie wholly to one side of it.
            EXPECT_TRUE(at.x + lo.x > BlocksManager::x0 + walkHalf || at.x + hi.x < BlocksManager::x0 - walkHalf)
                << "landmark " << id << " stands on the promenade";
            for (const eng::Vec3& q : placed)
                EXPECT_GT((at - q).Length(), hi.x - lo.x) << "landmark " << id << " crowds another";
            placed.push_back(at);
            // The player sees it.
            const eng::Vec3 s = cam->WorldToScreenPoint(at);
            EXPECT_TRUE(s.x > 0 && s.x < 390 && s.y > 0 && s.y < 844) << "landmark " << id << " is off screen";
        }
        // TearDown runs once per test, not per size, so the town is taken down by hand; the folder
        // goes after the host has stopped, and the next size starts with an empty profile.
        host->Stop(true);
        host.reset();
        fs::remove_all(dir);
    }
}

}  // namespace

namespace {

// A table with mistakes: each bad row is left out with an error naming its row and column, and
// the good ones stay.
TEST(LandmarkTable, UnsoundRowsAreLeftOutNamingRowAndColumn) {
    const fs::path dir = fs::temp_directory_path() / ("borough-landmark-table-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    {
        // The stream lives in its own block so that it is closed, and the file complete, before
        // the table is read.
        std::ofstream f(dir / "config" / "LandmarkInfo.xml");
        auto row = [&f](int n, const char* id, const char* price, const char* unit, const char* pay,
                        const char* citizens) {
            f << "<Landmark" << n << "><LandmarkId>" << id << "</LandmarkId><Price>" << price << "</Price><PriceUnit>"
              << unit << "</PriceUnit><PayBonus>" << pay << "</PayBonus><ExtraCitizens>" << citizens
              << "</ExtraCitizens></Landmark" << n << ">\n";
        };
        f << "<LandmarkInfo>\n";
        row(1, "1", "20", "0", "0", "1");     // sound
        row(2, "1", "30", "0", "0.1", "0");   // the id again
        row(3, "3", "-5", "0", "0.1", "0");   // a price below 0
        row(4, "4", "5", "0", "50", "0");     // an absurd bonus
        row(5, "5", "5", "0", "0", "999");    // absurd citizens
        row(6, "6", "2.5", "1", "0.2", "0");  // sound: 2 500
        f << "</LandmarkInfo>\n";
    }
    const std::string savedAssets = eng::Application::AssetsPath();
    eng::Application::SetAssetsPath(dir.string());
    // Without clearing the cache, a table loaded earlier from the real assets could be served in
    // place of this one; the same is done at the end so that later tests do not see the bad rows.
    ConfigTables::ClearCache();
    std::vector<std::string> errors;
    eng::Log::SetSink([&errors](eng::LogLevel level, std::string_view msg) {
        if (level == eng::LogLevel::Error) errors.emplace_back(msg);
    });
    std::vector<int> ids;
    for (const LandmarkInfo& l : Landmarks::All()) ids.push_back(l.id);
    Landmarks::All();  // told once
    eng::Log::SetSink(nullptr);
    EXPECT_EQ(ids, (std::vector<int>{1, 6}));
    EXPECT_EQ(Landmarks::Find(6)->price, BigValue(2500, 0));
    const struct {
        const char* row;
        const char* column;
    } told[] = {
        {"Landmark2", "LandmarkId"}, {"Landmark3", "Price"}, {"Landmark4", "PayBonus"}, {"Landmark5", "ExtraCitizens"}};
    // Stops here on a wrong count, since told is indexed by the number of errors. Four errors also
    // prove that the second call to All logged none.
    ASSERT_EQ(errors.size(), std::size(told));
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(Landmarks::kTable), std::string::npos) << errors[i];
        // The comma closes the name, so that Landmark20 would not pass for Landmark2.
        EXPECT_NE(errors[i].find(std::string("row ") + told[i].row + ","), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(std::string("column ") + told[i].column), std::string::npos) << errors[i];
    }
    eng::Application::SetAssetsPath(savedAssets);
    ConfigTables::ClearCache();
    fs::remove_all(dir);
}

}  // namespace
