// Two game processes on one profile: the second hands a plain start or an opened reminder to
// the game already running and ends with 0, refuses every other start with 1 naming the folder
// and the process, and the profile afterwards holds the first game's play alone. A killed
// game's lock blocks nothing; a running game that never answers makes a start give up.
#include "platform/host/ProfileLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ScenarioHarness.h"

extern char** environ;

namespace {

using scenario::Json;
using scenario::Profile;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<Json> DumpsIn(const std::string& text) {
    std::vector<Json> dumps;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        Json j;
        if (!line.empty() && line[0] == '{' && scenario::JsonReader(line).Parse(j)) dumps.push_back(std::move(j));
    }
    return dumps;
}

// The game with `args`, with no display and no desktop notification service (a start that
// should hand over but went on would fail to open a window rather than show one).
struct Game {
    pid_t pid = -1;
    fs::path out;

    void Start(const Profile& p, const std::vector<std::string>& args, const std::string& name) {
        out = p.dir().parent_path() / (p.dir().filename().string() + "-" + name + ".txt");
        std::vector<std::string> all = {
            "/usr/bin/env", "-u",         "DISPLAY",       "-u", "WAYLAND_DISPLAY", "-u", "DBUS_SESSION_BUS_ADDRESS",
            BOROUGH_BINARY, "--data-dir", p.dir().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
    }
    std::string Output() const { return ReadFile(out); }
    // The exit status (128 + signal for a signal), -1 when it did not end within `seconds`.
    int Wait(double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int st = 0;
        while (waitpid(pid, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &st, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
    }
    // Waits until the game printed `n` dumps.
    bool WaitForDumps(size_t n) {
        for (int i = 0; i < 3000; ++i) {
            if (DumpsIn(Output()).size() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    ~Game() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove(out, ec);
    }
};

int RunGame(const Profile& p, const std::vector<std::string>& args, std::string& output, const std::string& name) {
    Game g;
    g.Start(p, args, name);
    const int status = g.Wait();
    output = g.Output();
    return status;
}

fs::path WriteScript(const Profile& p, const std::string& name, const std::string& text) {
    const fs::path path = p.dir().parent_path() / (p.dir().filename().string() + "-" + name);
    std::ofstream(path) << text;
    return path;
}

// A game that buys three buildings, prints its state, then plays on for days of game time
// (some seconds of real time) until it is stopped.
std::string LongPlay() {
    std::string s = std::string(scenario::kStart) + scenario::kBuy + "frames 5\n" + scenario::kBuy + "frames 5\n" +
                    scenario::kBuy + "frames 5\ndump\n";
    for (int i = 0; i < 10; ++i) s += "wait 86400\n";
    return s;
}

TEST(OneGamePerProfile, ASecondStartHandsOverOrIsRefusedAndTheFirstGameAloneIsSaved) {
    Profile p;
    const fs::path longPlay = WriteScript(p, "long.txt", LongPlay());
    const fs::path shortPlay =
        WriteScript(p, "short.txt", std::string(scenario::kStart) + scenario::kBuy + "frames 30\ndump\n");
    Game first;
    first.Start(p, {"--headless", "--script", longPlay.string()}, "first");
    ASSERT_TRUE(first.WaitForDumps(1)) << first.Output();
    const Json bought = DumpsIn(first.Output()).at(0);
    const std::string inUse = "the profile folder " + p.dir().string() + " is in use by the game running as process " +
                              std::to_string(first.pid) + " (borough)";

    struct Second {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string says;
        std::string firstLogs;  // what the running game logs on taking the request
    };
    const Second seconds[] = {
        {"a script",
         {"--headless", "--script", shortPlay.string()},
         1,
         inUse + ": one game plays a profile at a time",
         ""},
        {"the bot", {"--headless", "--bot", "--simulate", "1"}, 1, inUse, ""},
        {"a screenshot", {"--screenshot", (p.dir() / "shot.png").string()}, 1, inUse, ""},
        {"a plain start", {}, 0, "it was asked to come to the front", "asked for the game: coming to the front"},
        {"a reminder",
         {"--notification", "5_1"},
         0,
         "the reminder was handed to it",
         "reminder 5_1 opened while the game runs"},
    };
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.name);
        std::string out;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(RunGame(p, s.args, out, "second"), s.status) << out;
        EXPECT_NE(out.find(s.says), std::string::npos) << out;
        EXPECT_TRUE(DumpsIn(out).empty()) << "it played nothing: " << out;
        if (!s.firstLogs.empty()) {
            EXPECT_NE(ReadFile(p.dir() / "borough.log").find(s.firstLogs), std::string::npos);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
                << "taken within about a second";
        }
    }
    EXPECT_FALSE(fs::exists(p.dir() / "shot.png"));
    const std::string analytics = ReadFile(p.dir() / "analytics" / "app_analytics.jsonl");
    EXPECT_NE(analytics.find("\"event\":\"push_open_\""), std::string::npos)
        << "the opening counts as a start from it did";

    kill(first.pid, SIGTERM);
    ASSERT_EQ(first.Wait(), 128 + SIGTERM) << first.Output();

    // The next start finds the first game's play: its buildings, the coins it earned, and no
    // coins that production does not account for (coins - income earned only falls).
    auto r = scenario::RunScript(p, "frames 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 1u);
    const Json& now = r.dumps[0];
    for (size_t i = 0; i < bought["plots"].items.size(); ++i) {
        const Json& was = bought["plots"].at(i);
        if (was["occupant"].str != "building") continue;
        ASSERT_LT(i, now["plots"].items.size());
        EXPECT_EQ(now["plots"].at(i)["occupant"].str, "building") << "plot " << i;
        EXPECT_EQ(now["plots"].at(i)["level"].num, was["level"].num) << "plot " << i;
    }
    const double coins = scenario::Amount(now["coins"]), earned = scenario::Amount(now["incomeAll"]);
    const double coinsThen = scenario::Amount(bought["coins"]), earnedThen = scenario::Amount(bought["incomeAll"]);
    EXPECT_GT(earned, earnedThen) << "the first game's days of income were saved";
    EXPECT_LE(coins - earned, coinsThen - earnedThen + 1e-6 * std::max(1.0, earned)) << "coins out of nothing";
}

TEST(OneGamePerProfile, AKilledGamesLockBlocksNoStart) {
    Profile p;
    const fs::path longPlay = WriteScript(p, "long.txt", LongPlay());
    Game first;
    first.Start(p, {"--headless", "--script", longPlay.string()}, "first");
    ASSERT_TRUE(first.WaitForDumps(1)) << first.Output();
    const pid_t killed = first.pid;
    kill(first.pid, SIGKILL);
    first.Wait();
    EXPECT_EQ(ReadFile(p.dir() / borough::ProfileLock::kLockFile).rfind(std::to_string(killed) + "\n", 0), 0u)
        << "the file still names the killed game";
    auto r = scenario::RunScript(p, "frames 3\ndump\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.dumps.size(), 1u);
}

// This test holds the profile itself, as a game whose loop does not run.
TEST(OneGamePerProfile, AStartGivesUpOnAGameThatNeverTakesItsRequestAndTakesItBack) {
    Profile p;
    auto lock = borough::MakeProfileLock();
    ASSERT_EQ(lock->Take(p.dir().string()), borough::ProfileLock::Claim::Taken);
    std::string out;
    EXPECT_EQ(RunGame(p, {"--notification", "5_1"}, out, "second"), 1) << out;
    EXPECT_NE(out.find("process " + std::to_string(getpid())), std::string::npos) << out;
    EXPECT_NE(out.find("which did not take this start's request within 4 seconds"), std::string::npos) << out;
    EXPECT_TRUE(lock->TakeRequests().empty()) << "the request was taken back";
    EXPECT_FALSE(fs::exists(p.dir() / "settings.db")) << "nothing was opened";

    // Taken in time, it is handed over.
    Game second;
    second.Start(p, {"--notification", "5_1"}, "third");
    std::vector<std::string> got;
    for (int i = 0; i < 300 && got.empty(); ++i) {
        got = lock->TakeRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(got, std::vector<std::string>{"reminder 5_1"});
    EXPECT_EQ(second.Wait(), 0) << second.Output();
}

}  // namespace
