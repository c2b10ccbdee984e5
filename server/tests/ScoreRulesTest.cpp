/*
 * Pins down the scoring and naming rules, the parsing of Sentinel addresses and the token hash,
 * all without a running Redis. Most tests go through a table of inputs and expected results, with
 * the input in the failure message. The income test also reads the building table from the source
 * tree, so a change to that table can fail it.
 */
#include "server/ScoreRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>

#include "server/RedisLink.h"
#include "server/ScoreService.h"

namespace scores {
namespace {

// The limits follow rate * (elapsed seconds + 1): 100000 ms at 10 a second allows 10 * 101 = 1010,
// and 1011 is too high. The last case checks that values next to the int64 maximum do not
// overflow.
TEST(ScoreRules, ClimbIsNeverLowerAndNeverFasterThanTheBestTown) {
    struct Case {
        int64_t last, next, elapsedMs;
        double perSecond;
        Climb want;
    };
    const Case cases[] = {
        {100, 100, 0, 10, Climb::Ok},  // a resend of the same score
        {100, 99, 60000, 10, Climb::Lower},
        {0, 10, 0, 10, Climb::Ok},  // one second of slack for the clocks
        {0, 11, 0, 10, Climb::TooHigh},
        {0, 1010, 100000, 10, Climb::Ok},
        {0, 1011, 100000, 10, Climb::TooHigh},
        {0, 5, -5000, 10, Climb::Ok},  // a clock set back counts as no time
        {std::numeric_limits<int64_t>::max() - 1, std::numeric_limits<int64_t>::max(), 0, 10, Climb::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckClimb(c.last, c.next, c.elapsedMs, c.perSecond), c.want)
            << c.last << " -> " << c.next << " after " << c.elapsedMs << " ms";
}

TEST(ScoreRules, CeilingComesFromTheShippedBuildingTable) {
    std::string error;
    const double top = TopIncomeFromTable(BOROUGH_SOURCE_DIR "/assets/config/BuildInfo.xml", error);
    ASSERT_TRUE(error.empty()) << error;
    // The top building earns 903 x 1000^5 a second; every multiplier at its highest on 15 plots.
    EXPECT_DOUBLE_EQ(top, 903e15);
    EXPECT_DOUBLE_EQ(MaxEarnedPerSecond(top), 903e15 * 15 * 2.5 * 5 * 1.5 * 2 * 3);

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it.
    const std::string bad = testing::TempDir() + "/BuildInfo.xml";
    std::ofstream(bad) << "<BuildInfo><Build1><BuildLv>1</BuildLv></Build1></BuildInfo>";
    EXPECT_EQ(TopIncomeFromTable(bad, error), 0);
    EXPECT_NE(error.find("Build1"), std::string::npos) << error;
    // XML that breaks off must name the file in its error, whereas the incomplete building above
    // must name the building.
    std::ofstream(bad) << "<BuildInfo><Build1>";
    EXPECT_EQ(TopIncomeFromTable(bad, error), 0);
    EXPECT_NE(error.find(bad), std::string::npos) << error;
}

TEST(ScoreRules, Names) {
    const char* good[] = {"Mayor", "市长小王", "Zoë-the_2nd", "a.b", "xxxxxxxxxxxxxxxxxxxx"};
    for (const char* n : good) EXPECT_EQ(NameProblem(n), "") << n;
    struct Bad {
        std::string name;
        const char* says;
    };
    // Each entry pairs a name with a fragment of the expected message, so a name refused for the
    // wrong reason fails as well.
    const Bad bad[] = {
        {"", "empty"},
        {"xxxxxxxxxxxxxxxxxxxxx", "longer than 20"},
        {"市市市市市市市市市市市市市市市市市市市市市", "longer than 20"},
        {" lead", "space"},
        {"trail ", "ends with a space"},
        {"two  spaces", "space"},
        {"tab\there", "only letters"},
        {"bell\x07", "only letters"},
        {"shout!", "only letters"},
        {"\xF0\x9F\x98\x80", "only letters"},  // an emoji
        {"\xC0\xAF", "UTF-8"},                 // an overlong '/'
        {"\xED\xA0\x80", "UTF-8"},             // a surrogate
        {"cut\xE5\xB8", "UTF-8"},
        {"The ADMIN", "does not show"},
        {"superModerator", "does not show"},
    };
    for (const Bad& b : bad)
        EXPECT_NE(NameProblem(b.name).find(b.says), std::string::npos) << b.name << ": " << NameProblem(b.name);
}

TEST(ScoreRules, SentinelAddresses) {
    std::string error;
    const std::vector<HostPort> ok = ParseHostPorts("127.0.0.1:26379,redis-b:26380", error);
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[1].host, "redis-b");
    EXPECT_EQ(ok[1].port, 26380);
    // A single bad entry refuses the whole list, as "a:1," shows. The error is cleared each time
    // so that an earlier message cannot satisfy the check.
    for (const char* bad : {"", "host", ":1", "h:0", "h:70000", "h:12x", "a:1,"}) {
        error.clear();
        EXPECT_TRUE(ParseHostPorts(bad, error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The published test value for "abc". Stored tokens are compared through this function, so a
// different output would lock out registered players.
TEST(ScoreRules, TokenHashIsSha256) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace scores
