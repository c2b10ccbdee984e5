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
    cm.CongratulationViewDisableActionBack(0);
    ASSERT_NE(scene.Find("SystemRatingDialog"), nullptr) << "a postponed dialog comes again";
    scene.Find("SystemRatingDialog")->FindDeep("SysNever")->GetComponent<eng::Button>()->Click();
    engine.Step(featuretest::kFrame);
    EXPECT_FALSE(Services::rating().CanRequest());
    cm.CongratulationViewDisableActionBack(0);
    EXPECT_EQ(scene.Find("SystemRatingDialog"), nullptr) << "never asked again";
}
