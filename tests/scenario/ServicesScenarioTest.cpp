// The services in the running game: a start from a reminder, a reminder shown in game at
// the next start, and the analytics lines the game writes.
#include <gtest/gtest.h>

#include "ScenarioHarness.h"

namespace {

using scenario::Json;
using scenario::Profile;

// A file that cannot be opened reads as an empty string: the failed stream leaves `ss` with
// nothing in it. A search for expected text then fails with an empty message instead of crashing
// the test.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game headless with `extra` arguments and no desktop notification service.
scenario::RunResult RunWith(const Profile& profile, const std::string& script, const std::string& extra) {
    auto path = profile.dir() / "script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game is started to read it.
    std::ofstream(path) << script;
    std::string cmd = std::string("env -u DBUS_SESSION_BUS_ADDRESS \"") + BOROUGH_BINARY + "\" --headless --script \"" +
                      path.string() + "\" --data-dir \"" + profile.dir().string() + "\" " + extra + " 2>&1";
    scenario::RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    const int st = pclose(pipe);
    // A game killed by a signal has no exit code; -1 keeps it apart from the codes 0 to 255 a
    // normal exit can give.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // Dumps are picked out of the mixed output: a line counts when it starts with '{' and parses,
    // and other lines are passed over. A last line without a newline is still read, because `pos`
    // then jumps to the end.
    for (size_t pos = 0; pos < r.output.size();) {
        size_t nl = r.output.find('\n', pos);
        std::string line = r.output.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? r.output.size() : nl + 1;
        Json j;
        if (!line.empty() && line[0] == '{' && scenario::JsonReader(line).Parse(j)) r.dumps.push_back(std::move(j));
    }
    return r;
}

TEST(Reminders, AGameStartedFromAReminderLogsTheOpenEventToBothSinks) {
    Profile p;
    auto r = RunWith(p, std::string(scenario::kStart) + "frames 5\n", "--notification 5_1");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string app = ReadFile(p.dir() / "analytics" / "app_analytics.jsonl");
    const std::string attribution = ReadFile(p.dir() / "analytics" / "attribution.jsonl");
    EXPECT_NE(app.find("\"sink\":\"app_analytics\",\"event\":\"push_open_\",\"value\":null"), std::string::npos) << app;
    EXPECT_NE(attribution.find("\"event\":\"push_open_\",\"value\":\"1\""), std::string::npos) << attribution;
}

TEST(Reminders, AnOrdinaryStartSchedulesTheReminderAndLogsNoOpening) {
    Profile p;
    // The second reminder comes 420 s after the start, so 430 s leaves ten to spare.
    auto r = RunWith(p, std::string(scenario::kStart) + "wait 430\n", "");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadFile(p.dir() / "analytics" / "app_analytics.jsonl").find("push_open_"), std::string::npos);
    const std::string schedule = ReadFile(p.dir() / "notifications.xml");
    // One at start (2026-01-01 00:00 UTC) and one 7 minutes later, each due 3 hours on.
    size_t count = 0;
    for (size_t at = schedule.find("<notification "); at != std::string::npos; at = schedule.find("<notification ", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << schedule;
    // 1767225600 is the start of the scripted clock; 3 hours (10800 s) make 1767236400, and 420 s
    // more make the 1767236820 below.
    EXPECT_NE(schedule.find("due=\"1767236400\""), std::string::npos) << schedule;
    EXPECT_NE(schedule.find("due=\"1767236820\""), std::string::npos) << schedule;
    EXPECT_NE(schedule.find("category=\"5_1\""), std::string::npos);
}

// A reminder set at the start is due after 10800 s, so a clock moved by 11000 s is past it when
// the game restarts.
TEST(Reminders, ADueReminderWithNoDesktopServiceIsShownInGameAtTheNextStart) {
    Profile p;
    // The offline window that opens after the time away says so first; the reminder follows
    // once it is closed, not over it.
    auto r = RunWith(p,
                     std::string(scenario::kStart) +
                         "clock +11000\nrestart\nframes 5\ndump\npress OfflineWindow/CloseCallBack\nframes 2\ndump\n",
                     "");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(scenario::WindowShown(r.dumps[0], "OfflineWindow"));
    EXPECT_TRUE(r.dumps[0]["warning"].isNull()) << "the reminder lies over the offline window";
    EXPECT_EQ(r.dumps[1]["warning"].str, "Your vault is full! Collect your offline coins before they stop piling up.");
}

TEST(Reminders, ABadReminderKeyOnTheCommandLineIsRefusedByName) {
    Profile p;
    auto r = RunWith(p, "frames 1\n", "--notification five");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--notification needs a reminder key such as 5_1, got 'five'"), std::string::npos) << r.output;
}

}  // namespace
