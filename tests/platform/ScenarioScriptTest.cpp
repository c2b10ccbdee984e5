// The scenario driver: parsing errors name the line and commands reach the target in order
// (the game host it drives is tested in tests/app/GameHostTest.cpp).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/ScenarioScript.h"

using namespace borough;

namespace {

// Records what the script asks of the game.
class FakeTarget : public ScenarioTarget {
public:
    std::vector<std::string> calls;
    int frames = 0;
    bool refuse = false;
    void Boot() override { calls.push_back("boot"); }
    void Stop(bool flush) override { calls.push_back(flush ? "stop flush" : "stop crash"); }
    void Frame(double) override { ++frames; }
    void Pause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    std::string DumpJson() override { return "{\"frames\":" + std::to_string(frames) + "}"; }
    bool Show(const std::string& r, bool s, std::string& e) override { return Note((s ? "show " : "hide ") + r, e); }
    bool Press(const std::string& p, std::string& e) override { return Note("press " + p, e); }
    bool PressDirect(const std::string& p, std::string& e) override { return Note("press-direct " + p, e); }
    bool Tap(int p, std::string& e) override { return Note("tap " + std::to_string(p), e); }
    bool Drag(int a, int b, std::string& e) override { return Note("drag " + std::to_string(a) + " " + std::to_string(b), e); }
    bool DragTrash(int a, std::string& e) override { return Note("trash " + std::to_string(a), e); }
    bool Ads(const std::string& m, std::string& e) override { return Note("ads " + m, e); }
    void SetKey(const std::string& k, const std::string& v) override { calls.push_back("set " + k + "=" + v); }
    void Seed(unsigned s) override { calls.push_back("seed " + std::to_string(s)); }
    bool Screenshot(const std::string& p, std::string& e) override { return Note("shot " + p, e); }

private:
    bool Note(const std::string& c, std::string& e) {
        if (refuse) {
            e = "no such thing";
            return false;
        }
        calls.push_back(c);
        return true;
    }
};

}  // namespace

TEST(ScenarioScript, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"frames 3\njump 4\n", "s.txt:2: unknown command 'jump'"},
        {"frames\n", "s.txt:1: 'frames' takes: frames N"},
        {"frames -1\n", "s.txt:1: frame count"},
        {"# comment\n\nwait soon\n", "s.txt:3: seconds must be a number"},
        {"clock 5\n", "s.txt:1: clock takes +SECONDS"},
        {"drag 1 x\n", "s.txt:1: plot must be a number"},
        {"ads maybe\n", "s.txt:1: unknown ad answer 'maybe'"},
        {"press store\n", "s.txt:1: press needs ROOT/BUTTON"},
        {"press-direct store\n", "s.txt:1: press needs ROOT/BUTTON"},
        {"dump extra\n", "s.txt:1: 'dump' takes: dump"},
        // numbers out of range would wrap or overflow where they are used
        {"frames 1\ntap 4294967296\n", "s.txt:2: plot must be a number from 0 to 2147483647"},
        {"drag 0 4294967297\n", "s.txt:1: plot must be a number from 0"},
        {"drag-trash 99999999999\n", "s.txt:1: plot must be a number from 0"},
        {"wait 1e18\n", "s.txt:1: seconds must be a number from 0 to 86400"},
        {"wait 86400.5\n", "s.txt:1: seconds must be a number from 0 to 86400"},
        {"frames 2592001\n", "s.txt:1: frame count must be a whole number from 0 to 2592000"},
        {"frames 99999999999999999999\n", "s.txt:1: frame count"},
        {"clock +9223372036854775807\n", "s.txt:1: clock takes +SECONDS or -SECONDS in whole seconds up to"},
        {"seed 4294967296\n", "s.txt:1: seed must be a whole number from 0 to 4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioScript s;
        ScenarioError err;
        EXPECT_FALSE(s.Parse(c.script, "s.txt", err));
        EXPECT_NE(err.message.find(c.expected), std::string::npos) << err.message;
    }
}

TEST(ScenarioScript, CommandsReachTheTargetInOrderWithFramesBetween) {
    ScenarioScript s;
    ScenarioError err;
    ASSERT_TRUE(s.Parse("seed 7\nframes 2\nwait 0.1  # three frames\nclock -60\npause\nresume\n"
                        "press store/CloseCallBack\npress-direct store/Bg\ntap 0\ndrag 0 1\ndrag-trash 2\nads fail\n"
                        "set Coins 5\nrestart\nkill\ndump\n",
                        "s.txt", err))
        << err.message;
    FakeTarget t;
    std::ostringstream out;
    long long shifted = 0;
    ASSERT_TRUE(s.Run(t, out, err, [&](long long sec) { shifted += sec; })) << err.message;
    EXPECT_EQ(t.frames, 5);
    EXPECT_EQ(shifted, -60);
    std::vector<std::string> expected = {"seed 7", "pause", "resume", "press store/CloseCallBack",
                                         "press-direct store/Bg", "tap 0", "drag 0 1", "trash 2", "ads fail",
                                         "set Coins=5", "stop flush", "boot", "stop crash", "boot"};
    EXPECT_EQ(t.calls, expected);
    EXPECT_EQ(out.str(), "{\"frames\":5}\n");
}

TEST(ScenarioScript, TheLargestNumbersInRangeAreTaken) {
    ScenarioScript s;
    ScenarioError err;
    EXPECT_TRUE(
        s.Parse("frames 2592000\nwait 86400\ntap 2147483647\nclock -3155760000\nseed 4294967295\n", "s.txt", err))
        << err.message;
}

TEST(ScenarioScript, WhilePausedFramesAndWaitMoveOnlyTheWallClock) {
    ScenarioScript s;
    ScenarioError err;
    ASSERT_TRUE(s.Parse("frames 1\npause\nframes 60\nwait 1.5\nwait 0.5\nresume\nframes 2\n"
                        "pause\nwait 10\nrestart\nframes 3\n",
                        "s.txt", err))
        << err.message;
    FakeTarget t;
    std::ostringstream out;
    std::vector<long long> shifts;
    ASSERT_TRUE(s.Run(t, out, err, [&](long long sec) { shifts.push_back(sec); })) << err.message;
    EXPECT_EQ(t.frames, 1 + 2 + 3) << "no game frame runs in the background; a restart starts in the foreground";
    // 2 s of frames, then 1.5 s (1 s moved, 0.5 s kept), then 0.5 s: the half seconds add up.
    EXPECT_EQ(shifts, (std::vector<long long>{2, 1, 1, 10}));
    EXPECT_EQ(t.calls, (std::vector<std::string>{"pause", "resume", "pause", "stop flush", "boot"}));
}

TEST(ScenarioScript, AMissingTargetStopsTheRunNamingTheLine) {
    ScenarioScript s;
    ScenarioError err;
    ASSERT_TRUE(s.Parse("frames 1\n\nshow nowhere\nframes 10\n", "s.txt", err));
    FakeTarget t;
    t.refuse = true;
    std::ostringstream out;
    EXPECT_FALSE(s.Run(t, out, err, [](long long) {}));
    EXPECT_EQ(err.message, "s.txt:3: show nowhere: no such thing");
    EXPECT_EQ(t.frames, 1);  // nothing after the failing line ran
}
