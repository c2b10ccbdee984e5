// The rating package's answers as the game handles them: what each answer logs, whether it
// switches requests off, which link it opens and whether it pays.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../features/FeatureTestSupport.h"
#include "features/SystemRatingDialog.h"

using featuretest::FeatureTest;

namespace {

struct AnswerCase {
    int answer;
    std::vector<std::string> events;
    bool disabledAfter;
    const char* url;  // prefix of the link opened, "" for none
    bool diamonds;    // 30 diamonds a second later
    // GoogleTest finds this friend through the argument's type and prints "answer 3" for a failing
    // case instead of the struct's raw bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "answer " << c.answer; }
};

class RatingAnswer : public FeatureTest, public ::testing::WithParamInterface<AnswerCase> {};

size_t UrlCount() { return eng::Application::OpenedUrls().size(); }

// Supplies the suffix of each test's name, such as Rate for answer 3. The answer indexes the array
// directly, so it must stay within 0 to 3.
std::string AnswerName(const ::testing::TestParamInfo<AnswerCase>& info) {
    static const char* const names[] = {"Refuse", "Postpone", "Feedback", "Rate"};
    return names[info.param.answer];
}

}  // namespace

TEST_P(RatingAnswer, LogsOpensAndPaysAsTheAnswerSays) {
    const AnswerCase c = GetParam();
    Services::Install({.analytics = analytics, .rating = std::make_shared<SystemRatingDialog>()});
    // Starting from zero makes the final balance equal to the reward alone.
    PlayerState::diamonds = BigValue(0, 0);
    CanvasManager& cm = Canvas();
    // The list of opened links is static, so the test compares its size before and after the
    // callback rather than expecting an absolute count.
    const size_t urls = UrlCount();
    cm.RatingCallback(c.answer);
    EXPECT_EQ(analytics->events, c.events);
    EXPECT_EQ(Services::rating().CanRequest(), !c.disabledAfter);
    if (*c.url) {
        ASSERT_EQ(UrlCount(), urls + 1);
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the link open.
        EXPECT_EQ(eng::Application::OpenedUrls().back().rfind(c.url, 0), 0u);
    } else {
        EXPECT_EQ(UrlCount(), urls);
    }
    // Runs just past the one-second delay of the payment, so the unpaid answers are also checked
    // after the moment a reward would arrive.
    Run(1.1);
    EXPECT_EQ(PlayerState::diamonds, BigValue(c.diamonds ? 30 : 0, 0));
}

// Refusing and rating both end further requests, while postponing and feedback leave them on. Only
// rating pays.
INSTANTIATE_TEST_SUITE_P(Answers, RatingAnswer,
                         ::testing::Values(AnswerCase{0, {"rate_callback", "rate_refuse"}, true, "", false},
                                           AnswerCase{1, {"rate_callback", "rate_postpone"}, false, "", false},
                                           AnswerCase{2, {"rate_callback", "rate_feedback"}, false, "mailto:", false},
                                           AnswerCase{
                                               3, {"rate_callback", "rate_rate"}, true, "market://details?id=", true}),
                         AnswerName);
