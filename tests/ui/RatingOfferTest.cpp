// When the unlock window closes, the game's rating window is offered at some highest building
// levels only: every even level from 6, and every level from 16.
#include <gtest/gtest.h>

#include "ui/BuildingUnlockVIew.h"

namespace {

TEST(RatingOffer, ComesAtEvenLevelsFromSixAndAtEveryLevelFromSixteen) {
    const struct {
        int level;
        bool offered;
    } cases[] = {{1, false},  {4, false}, {5, false}, {6, true},  {7, false}, {8, true},  {14, true},
                 {15, false}, {16, true}, {17, true}, {40, true}, {0, false}, {-2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildingUnlockVIew::RatingOfferedAt(c.level), c.offered) << "highest building level " << c.level;
}

}  // namespace
