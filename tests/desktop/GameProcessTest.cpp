// The game in its window as a process: a termination signal saves and ends it with 128 +
// signal in whatever state the window is (focused, unfocused, hidden, the game paused, an ad
// video playing), and a later start on its profile is handed to it: a reminder shows in the
// running game, a plain start brings its window back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a command (no shell) and returns what it printed; `status` gets its exit status.
std::string RunCommand(const std::vector<std::string>& args, int* status = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int st = 0;
    if (rc == 0) waitpid(pid, &st, 0);
    if (status) *status = rc == 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// A game in a window on its own profile, playing `script` on fixed frames at the window's
// pace (so its dumps come in real time), then staying open.
class WindowGame {
public:
    explicit WindowGame(const std::string& script) {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("borough-window-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_ / "profile");
        std::ofstream(dir_ / "script.txt") << script;
        const std::string bin = BOROUGH_BINARY, out = (dir_ / "out.txt").string();
        const std::vector<std::string> args = {bin, "--data-dir", profile().string(), "--script",
                                               (dir_ / "script.txt").string()};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, bin.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~WindowGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path profile() const { return dir_ / "profile"; }
    pid_t pid() const { return pid_; }
    std::string Output() const { return ReadFile(dir_ / "out.txt"); }
    std::string Log() const { return ReadFile(profile() / "borough.log"); }

    std::vector<std::string> Dumps() const {
        std::vector<std::string> dumps;
        std::istringstream in(Output());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '{') dumps.push_back(line);
        return dumps;
    }
    bool WaitForDumps(size_t n, double seconds = 60) {
        return WaitFor(seconds, [&] { return Dumps().size() >= n; });
    }
    // The window's X id, once it is there ("" when it never came).
    std::string Window() {
        std::string id;
        WaitFor(20, [&] {
            id = RunCommand({"xdotool", "search", "--pid", std::to_string(pid_)});
            return !id.empty();
        });
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id.substr(0, id.find('\n'));
    }
    bool Visible() {
        return !RunCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)}).empty();
    }
    // The exit status (128 + signal when a signal ended it), -1 when it did not end in time.
    int Wait(double seconds) {
        int st = 0;
        const bool ended = WaitFor(seconds, [&] { return waitpid(pid_, &st, WNOHANG) == pid_; });
        if (!ended) return -1;
        pid_ = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
    }
    static bool WaitFor(double seconds, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
};

constexpr const char* kStart = "set NewPlayer 1\nrestart\nframes 5\n";

// The root window (the only window at depth 0).
std::string RootWindow() {
    std::string id = RunCommand({"xdotool", "search", "--maxdepth", "0", "--name", ""});
    return id.substr(0, id.find('\n'));
}

struct SignalCase {
    const char* name;
    std::string script;                           // after the start; then a dump
    std::function<void(const std::string&)> act;  // on the window, once the game dumped
    int sig;
    std::string dumped = "";  // what the dump shows of the state
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalInEveryState : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        if (!desktest::Display().ok()) GTEST_SKIP() << desktest::Display().error();
    }
};

TEST_P(SignalInEveryState, SavesAndEndsTheGame) {
    const SignalCase& c = GetParam();
    WindowGame game(std::string(kStart) + c.script + "dump\n");
    ASSERT_TRUE(game.WaitForDumps(1)) << game.Output();
    EXPECT_NE(game.Dumps().back().find(c.dumped), std::string::npos) << c.dumped;
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty());
    RunCommand({"xdotool", "windowfocus", "--sync", window});
    if (c.act) c.act(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the game sees the change
    kill(game.pid(), c.sig);
    EXPECT_EQ(game.Wait(5), 128 + c.sig) << game.Output();
    const std::string log = game.Log();
    const size_t said = log.find("signal " + std::to_string(c.sig) + " received: saving and quitting");
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_NE(log.find("backup made", said), std::string::npos) << "saved, with the backup of a quit: " << log;
}

INSTANTIATE_TEST_SUITE_P(
    Window, SignalInEveryState,
    ::testing::Values(SignalCase{"focused", "", nullptr, SIGTERM},
                      SignalCase{"unfocused", "",
                                 [](const std::string&) {
                                     RunCommand({"xdotool", "windowfocus", "--sync", RootWindow()});
                                 },
                                 SIGINT},
                      SignalCase{"hidden", "",
                                 [](const std::string& w) {
                                     RunCommand({"xdotool", "windowunmap", "--sync", w});
                                 },
                                 SIGTERM},
                      SignalCase{"hiddenHangUp", "",
                                 [](const std::string& w) {
                                     RunCommand({"xdotool", "windowunmap", "--sync", w});
                                 },
                                 SIGHUP},
                      SignalCase{"paused", "pause\n", nullptr, SIGTERM},
                      SignalCase{"duringAVideo",
                                 "set AdsVideoSeconds 120\nads ready\npress dailyBtn/ShowDailyRewardWindow1\n"
                                 "press DailyRewardWindow1/BtnAdCallBack\nframes 3\n",
                                 nullptr, SIGTERM, "\"ads\":{\"answer\":\"ready\",\"state\":\"showing\""}),
    [](const ::testing::TestParamInfo<SignalCase>& i) { return std::string(i.param.name); });

TEST(LaterStartOnTheProfile, IsHandedToTheGameInItsWindow) {
    if (!desktest::Display().ok()) GTEST_SKIP() << desktest::Display().error();
    std::string script = kStart;
    for (int i = 0; i < 40; ++i) script += "wait 0.5\ndump\n";
    WindowGame game(script);
    ASSERT_TRUE(game.WaitForDumps(1)) << game.Output();
    const std::string bin = BOROUGH_BINARY, profile = game.profile().string();

    int status = -1;
    std::string said = RunCommand(
        {"/usr/bin/env", "-u", "DBUS_SESSION_BUS_ADDRESS", bin, "--data-dir", profile, "--notification", "5_1"},
        &status);
    EXPECT_EQ(status, 0) << said;
    const size_t before = game.Dumps().size();
    ASSERT_TRUE(game.WaitForDumps(before + 2)) << game.Output();
    EXPECT_NE(game.Dumps().back().find(
                  "\"warning\":\"Your vault is full! Collect your offline coins before they stop piling up.\""),
              std::string::npos)
        << "the running game shows the reminder: " << game.Dumps().back().substr(0, 200);
    EXPECT_NE(game.Log().find("reminder 5_1 opened while the game runs"), std::string::npos);

    const std::string window = game.Window();
    ASSERT_FALSE(window.empty());
    RunCommand({"xdotool", "windowunmap", "--sync", window});
    ASSERT_TRUE(WindowGame::WaitFor(5, [&] { return !game.Visible(); }));
    said = RunCommand({bin, "--data-dir", profile}, &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(WindowGame::WaitFor(5, [&] { return game.Visible(); })) << "a plain start brings the window back";

    said = RunCommand({bin, "--data-dir", profile, "--screenshot", (game.profile() / "shot.png").string()}, &status);
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(
        said.find("is in use by the game running as process " + std::to_string(game.pid()) + " (borough-desktop)"),
        std::string::npos)
        << said;
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.Wait(5), 128 + SIGTERM);
}

}  // namespace
