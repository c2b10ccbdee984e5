// A new player in the real game, everything pressed through the pointer: presses that
// something else covers.
#include <ostream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"

using scenario::Profile;
using scenario::RunScript;

namespace {

const std::string kReadTheStory = "wait 100\n";  // its pages move on by themselves

}  // namespace

// [SECTION] Presses go through the pointer

TEST(Press, ACoveredButtonIsRefusedNamingWhatCoversItAndPressDirectStillCallsIt) {
    struct Case {
        const char* name;
        std::string script;
        const char* cover;  // in the message; nullptr: the press goes through
    };
    const Case cases[] = {
        {"the story covers the quick-buy", "frames 5\npress showBuild/GetBuildByCoin\n", "blackGuideView"},
        {"the guide covers the daily reward button",
         "frames 5\n" + kReadTheStory + "press dailyBtn/ShowDailyRewardWindow1\n", "GuideLayer"},
        {"an open window covers the HUD",
         "set NewPlayer 1\nrestart\nframes 5\nshow store\nframes 10\n"
         "press showBuild/GetBuildByCoin\n",
         "store"},
        {"the same button called directly", "frames 5\npress-direct showBuild/GetBuildByCoin\nframes 2\ndump\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        auto r = RunScript(p, c.script);
        if (!c.cover) {
            ASSERT_EQ(r.status, 0) << r.output;
            ASSERT_FALSE(r.dumps.empty());
            EXPECT_EQ(r.dumps.back()["plots"].at(0)["BuildLv"].num, 1) << "nothing bought";
            continue;
        }
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("is covered by"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.cover), std::string::npos) << r.output;
    }
}
