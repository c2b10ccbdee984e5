// The never-ask-again switch on the system rating dialog, and the dialog's own buttons (the
// game's handling of the answers is tested in tests/ui/RatingAnswerTest.cpp).
#include <memory>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Button.h"
#include "features/SystemRatingDialog.h"

using featuretest::FeatureTest;

TEST_F(FeatureTest, SystemDialogIsAskedForOnlyWhileRequestsAreAllowedAndAnswersOnce) {
    Services::Install({.analytics = analytics, .rating = std::make_shared<SystemRatingDialog>()});
    CanvasManager& cm = Canvas();
    eng::Scene& scene = engine.scene();
    cm.CongratulationViewDisableActionBack(0);
    eng::GameObject* dialog = scene.Find("SystemRatingDialog");
    ASSERT_NE(dialog, nullptr);
    // "Later": the dialog closes, and it may be asked for again.
    eng::GameObject* later = dialog->FindDeep("SysLater");
    ASSERT_NE(later, nullptr);
    later->GetComponent<eng::Button>()->Click();
    later->GetComponent<eng::Button>()->Click();  // a second press finds the dialog gone
    engine.Step(featuretest::kFrame);
    EXPECT_EQ(scene.Find("SystemRatingDialog"), nullptr);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"rate_callback", "rate_postpone"}));
    // Postponed: the next rewards close without asking, until enough of them came by.
    for (int reward = 1; reward < CanvasManager::kRateLaterRewards; ++reward) {
        cm.CongratulationViewDisableActionBack(0);
        EXPECT_EQ(scene.Find("SystemRatingDialog"), nullptr) << "asked again at reward " << reward << " after later";
    }
    cm.CongratulationViewDisableActionBack(0);
    ASSERT_NE(scene.Find("SystemRatingDialog"), nullptr) << "a postponed dialog comes again";
    scene.Find("SystemRatingDialog")->FindDeep("SysNever")->GetComponent<eng::Button>()->Click();
    engine.Step(featuretest::kFrame);
    EXPECT_FALSE(Services::rating().CanRequest());
    cm.CongratulationViewDisableActionBack(0);
    EXPECT_EQ(scene.Find("SystemRatingDialog"), nullptr) << "never asked again";
}

// How long "Later" holds: a number of rewards or a day, whichever comes first; a clock set back
// does not bring the dialog early.
TEST(RatingPostponed, WaitsForEnoughRewardsOrADay) {
    const int64_t at = 1'800'000'000, day = CanvasManager::kRateLaterSeconds;
    const int enough = CanvasManager::kRateLaterRewards;
    const struct {
        int rewards;
        int64_t laterAt, now;
        bool waits;
    } cases[] = {
        {1, 0, at, false},       // never postponed
        {1, at, at + 60, true},  // the next reward, a minute later
        {enough - 1, at, at + day - 1, true},
        {enough, at, at + 60, false},  // enough rewards
        {1, at, at + day, false},      // a day gone by
        {1, at, at - 3 * day, true},   // the clock set back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewards) + " rewards, " + std::to_string(c.now - c.laterAt) + " s");
        EXPECT_EQ(CanvasManager::RatingStillPostponed(c.rewards, c.laterAt, c.now), c.waits);
    }
}
