// The rating package's answers as the game handles them, the never-ask-again switch on the
// system dialog, and the dialog's own buttons.
#include <ostream>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Button.h"
#include "features/SystemRatingDialog.h"

using featuretest::FeatureTest;

namespace {

struct AnswerCase {
    int answer;
    std::vector<std::string> events;
    bool disabledAfter;
    const char* url;  // prefix of the link opened, "" for none
    bool diamonds;    // 30 diamonds a second later
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "answer " << c.answer; }
};

class RatingAnswer : public FeatureTest, public ::testing::WithParamInterface<AnswerCase> {};

size_t UrlCount() { return eng::Application::OpenedUrls().size(); }

std::string AnswerName(const ::testing::TestParamInfo<AnswerCase>& info) {
    static const char* const names[] = {"Refuse", "Postpone", "Feedback", "Rate"};
    return names[info.param.answer];
}

}  // namespace

TEST_P(RatingAnswer, LogsOpensAndPaysAsTheAnswerSays) {
    const AnswerCase c = GetParam();
    Services::Install({.analytics = analytics, .rating = std::make_shared<SystemRatingDialog>()});
    PlayerState::diamonds = BigValue(0, 0);
    CanvasManager& cm = Canvas();
    const size_t urls = UrlCount();
    cm.RatingCallback(c.answer);
    EXPECT_EQ(analytics->events, c.events);
    EXPECT_EQ(Services::rating().CanRequest(), !c.disabledAfter);
    if (*c.url) {
        ASSERT_EQ(UrlCount(), urls + 1);
        EXPECT_EQ(eng::Application::OpenedUrls().back().rfind(c.url, 0), 0u);
    } else {
        EXPECT_EQ(UrlCount(), urls);
    }
    Run(1.1);
    EXPECT_EQ(PlayerState::diamonds, BigValue(c.diamonds ? 30 : 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Answers, RatingAnswer,
                         ::testing::Values(AnswerCase{0, {"rate_callback", "rate_refuse"}, true, "", false},
                                           AnswerCase{1, {"rate_callback", "rate_postpone"}, false, "", false},
                                           AnswerCase{2, {"rate_callback", "rate_feedback"}, false, "mailto:", false},
                                           AnswerCase{
                                               3, {"rate_callback", "rate_rate"}, true, "market://details?id=", true}),
                         AnswerName);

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
