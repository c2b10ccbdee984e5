// The lucky-upgrade roll shared by the shop and the quick-buy button: when it may fire at all,
// and that it fires on a draw from 1 to 99 of at most 5, adding the levels of its table row.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameRandom.h"
#include "core/PlayerState.h"
#include "services/Services.h"
#include "ui/BuildFreeUpView.h"

namespace {

// Tests BuildFreeUpView::RollFreeUpgrade, which returns the levels added, or 0 for no win, under
// conditions the fixture controls. videoReady answers for the ads service, and the two PlayerState
// levels are static, so they are saved before a test and put back after it. One test breaks a
// single condition at a time and counts wins; the other seeds GameRandom twice alike, so that
// recorded draws foretell each roll.
class FreeUpgradeRollTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {PlayerState::maxBuildLv, PlayerState::unlockLv};
        Services::Install({.ads = std::make_shared<ReadinessOnlyAds>([this] { return videoReady; })});
    }
    void TearDown() override {
        Services::Install({});
        PlayerState::maxBuildLv = saved_.first;
        PlayerState::unlockLv = saved_.second;
    }
    bool videoReady = true;

private:
    std::pair<int, int> saved_;
};

constexpr int kDraws = 400;

TEST_F(FreeUpgradeRollTest, NeverFiresOutsideItsConditions) {
    struct Case {
        const char* what;
        bool video;
        int payType, maxBuildLv, unlockLv, level;
    };
    const Case cases[] = {
        {"no video ready", false, 0, 12, 8, 8},
        {"a diamond purchase", true, 1, 12, 8, 8},
        {"a free building", true, 2, 12, 8, 8},
        {"below building level 6", true, 0, 5, 2, 2},
        {"ten levels below the highest sold", true, 0, 30, 26, 16},
        {"above the highest sold", true, 0, 12, 8, 9},
    };
    for (const Case& c : cases) {
        videoReady = c.video;
        PlayerState::maxBuildLv = c.maxBuildLv;
        PlayerState::unlockLv = c.unlockLv;
        GameRandom::Seed(11);
        int fired = 0;
        // At 5 winning draws in 99, 400 rolls would bring about 20 wins if the condition were not
        // checked, so a count of 0 is no accident.
        for (int i = 0; i < kDraws; ++i) fired += BuildFreeUpView::RollFreeUpgrade(c.level, c.payType) != 0;
        EXPECT_EQ(fired, 0) << c.what;
    }
}

TEST_F(FreeUpgradeRollTest, FiresOnDrawsUpToFiveWithTheLevelsOfItsRow) {
    // Levels added by (highest level sold - level bought), 0 to 9.
    const int added[10] = {1, 1, 1, 2, 2, 4, 4, 4, 4, 4};
    PlayerState::maxBuildLv = 6;
    PlayerState::unlockLv = 20;
    for (int index = 0; index < 10; ++index) {
        const unsigned seed = 100 + static_cast<unsigned>(index);
        GameRandom::Seed(seed);
        std::vector<int> draws;
        for (int i = 0; i < kDraws; ++i) draws.push_back(GameRandom::Range(1, 99));
        // Going back to the same seed lets roll i use draws[i], which holds only while a roll
        // takes exactly one number from GameRandom. In row 5, level 15, a draw of 5 gives 4 and a
        // draw of 6 gives 0.
        GameRandom::Seed(seed);
        int fired = 0;
        for (int i = 0; i < kDraws; ++i) {
            const int got = BuildFreeUpView::RollFreeUpgrade(20 - index, 0);
            EXPECT_EQ(got, draws[static_cast<size_t>(i)] <= 5 ? added[index] : 0) << "row " << index << " draw " << i;
            fired += got != 0;
        }
        EXPECT_GT(fired, 0) << "row " << index << ": about one press in twenty wins";
    }
}

}  // namespace
