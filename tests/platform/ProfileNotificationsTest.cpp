// Local notifications over the profile folder: the schedule survives restarts, due reminders
// go to the desktop service when one answers or are shown in game at the next start, and a
// start from a reminder is reported once.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "core/Localization.h"
#include "engine/Application.h"
#include "platform/services/ProfileNotifications.h"

namespace {

using borough::ProfileNotifications;
namespace fs = std::filesystem;

constexpr int64_t kNow = 1767225600;

struct Sent {
    std::string body;
    std::vector<std::string> command;
};

class FakeDesktop : public borough::DesktopNotifier {
public:
    FakeDesktop(bool answers, std::vector<Sent>& sent) : answers_(answers), sent_(sent) {}
    bool Available() override { return answers_; }
    bool Send(const std::string& body, const std::vector<std::string>& command) override {
        sent_.push_back({body, command});
        return true;
    }

private:
    bool answers_;
    std::vector<Sent>& sent_;
};

class ProfileNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath_ = eng::Application::PersistentDataPath();
        eng::Application::SetPersistentDataPath(dir.Path());
        eng::Application::SetFixedWallClock(kNow);
    }
    void TearDown() override {
        eng::Application::SetFixedWallClock(0);
        eng::Application::SetPersistentDataPath(oldPath_);
    }
    // A new start of the game: a fresh service over the same profile folder.
    std::unique_ptr<ProfileNotifications> Start(bool desktopAnswers, const std::string& openedKey = "") {
        auto s = std::make_unique<ProfileNotifications>(std::make_unique<FakeDesktop>(desktopAnswers, sent), openedKey,
                                                        std::vector<std::string>{"/opt/borough", "--data-dir", "/p"});
        s->ShownInGame.AddListener([this](const LocalNotification& n) { inGame.push_back(n.body); });
        s->NotificationOpened.AddListener([this] { ++opened; });
        s->Init();
        return s;
    }
    static LocalNotification Reminder(int64_t delay) { return {"Your vault is full!", "5_1", delay}; }

    coretest::TempDir dir;
    std::vector<Sent> sent;
    std::vector<std::string> inGame;
    int opened = 0;

private:
    std::string oldPath_;
};

TEST_F(ProfileNotificationsTest, TheScheduleIsKeptInTheProfileFolderAcrossStarts) {
    auto first = Start(false);
    first->Schedule(Reminder(3 * 3600));
    eng::Application::SetFixedWallClock(kNow + 420);
    first->Schedule(Reminder(3 * 3600));
    first.reset();
    auto second = Start(false);
    ASSERT_EQ(second->entries().size(), 2u);
    EXPECT_EQ(second->entries()[0].due, kNow + 3 * 3600);
    EXPECT_EQ(second->entries()[1].due, kNow + 420 + 3 * 3600);
    EXPECT_EQ(second->entries()[1].body, "Your vault is full!");
    EXPECT_EQ(second->entries()[1].category, "5_1");
    EXPECT_FALSE(second->entries()[0].delivered);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(inGame.empty()) << "nothing was due yet";
}

TEST_F(ProfileNotificationsTest, ADueReminderGoesToTheDesktopCarryingTheCommandThatOpensTheGame) {
    Start(true)->Schedule(Reminder(3600));
    eng::Application::SetFixedWallClock(kNow + 3600);
    auto s = Start(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "Your vault is full!");
    EXPECT_EQ(sent[0].command,
              (std::vector<std::string>{"/opt/borough", "--data-dir", "/p", "--notification", "5_1"}));
    EXPECT_TRUE(inGame.empty());
    ASSERT_EQ(s->entries().size(), 1u);
    EXPECT_TRUE(s->entries()[0].delivered);
    s->ClearDelivered();
    EXPECT_TRUE(s->entries().empty()) << "a delivered reminder is cleared";
    EXPECT_TRUE(Start(true)->entries().empty()) << "and stays cleared";
    EXPECT_EQ(sent.size(), 1u) << "delivered once";
}

TEST_F(ProfileNotificationsTest, WithoutADesktopServiceADueReminderWaitsForTheNextStartAndShowsInGame) {
    auto s = Start(false);
    s->Schedule(Reminder(3600));
    s->Schedule(Reminder(7200));
    eng::Application::SetFixedWallClock(kNow + 60);
    s->ClearDelivered();  // the running game's last look, a minute before it quits
    s.reset();
    eng::Application::SetFixedWallClock(kNow + 5000);  // over an hour away
    auto next = Start(false);
    EXPECT_EQ(inGame, std::vector<std::string>{"Your vault is full!"}) << "only the one that is due";
    ASSERT_EQ(next->entries().size(), 2u);
    EXPECT_EQ(next->entries()[0].via, "game");
    EXPECT_FALSE(next->entries()[1].delivered);
}

// A long session with no time away: the reminders that came due while the player was in the
// game are not shown as stale news at the next start, whether the game saw them come due or
// quit soon after.
TEST_F(ProfileNotificationsTest, AReminderThatCameDueDuringPlayIsNeverShown) {
    auto s = Start(false);
    s->Schedule(Reminder(3600));
    s->Schedule(Reminder(4000));
    eng::Application::SetFixedWallClock(kNow + 3700);
    s->ClearDelivered();  // the first came due while the game ran
    EXPECT_TRUE(inGame.empty());
    eng::Application::SetFixedWallClock(kNow + 4100);  // the second, after the last look
    s.reset();
    auto next = Start(false);
    EXPECT_TRUE(inGame.empty()) << "nothing stale at a start with no time away";
    next->ClearDelivered();
    EXPECT_TRUE(next->entries().empty()) << "both are done with";
}

TEST_F(ProfileNotificationsTest, AReminderShowsTheTextOfItsKeyInTheLanguagePlayedWhenItShows) {
    const std::string oldAssets = eng::Application::AssetsPath();
    eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
    ASSERT_TRUE(Localization::SetLanguage("en"));
    const std::string english = Localization::Get("Pushmessage5_1");
    Start(false)->Schedule({english, "5_1", 3600});
    ASSERT_TRUE(Localization::SetLanguage("zh"));
    eng::Application::SetFixedWallClock(kNow + 7200);
    Start(false);
    Start(true);  // a desktop service would show the same
    ASSERT_EQ(inGame.size(), 1u);
    EXPECT_EQ(inGame[0], Localization::Get("Pushmessage5_1"));
    EXPECT_NE(inGame[0], english);
    Localization::Reset();
    eng::Application::SetAssetsPath(oldAssets);
}

TEST_F(ProfileNotificationsTest, AStartFromAReminderIsReportedOnce) {
    auto s = Start(false, "5_1");
    EXPECT_EQ(opened, 1);
    s->Init();  // the game restarted inside the same run
    EXPECT_EQ(opened, 1);
    Start(false);
    EXPECT_EQ(opened, 1) << "an ordinary start reports nothing";
}

TEST_F(ProfileNotificationsTest, AReminderOpenedWhileTheGameRunsIsReportedAndShownWithItsText) {
    auto s = Start(true);
    s->Schedule(Reminder(3600));
    s->OpenedWhileRunning("5_1");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(inGame, std::vector<std::string>{"Your vault is full!"});
    s->OpenedWhileRunning("9_9");  // a key with no text anywhere
    EXPECT_EQ(opened, 2) << "still an opening";
    EXPECT_EQ(inGame.size(), 1u) << "but nothing to show";
}

TEST_F(ProfileNotificationsTest, ADamagedScheduleIsMovedAsideWithAMessageAndANewOneBegins) {
    dir.Write(ProfileNotifications::kFile, "<notifications><notification id='1' due='");
    coretest::LogCapture log;
    auto s = Start(false);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {ProfileNotifications::FilePath(), "damaged", "moved aside"}), 1)
        << log.All();
    s->Schedule(Reminder(3600));
    EXPECT_EQ(Start(false)->entries().size(), 1u);
    // A second damage at the same second is kept beside the first, not over it.
    dir.Write(ProfileNotifications::kFile, "<notifications><notification id='2' due='");
    Start(false);
    std::vector<std::string> kept;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(dir.Path()) / "damaged"))
        if (e.path().filename() == ProfileNotifications::kFile) {
            std::ifstream in(e.path());
            kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"<notifications><notification id='1' due='",
                                              "<notifications><notification id='2' due='"}));
}

TEST_F(ProfileNotificationsTest, ABadEntryIsDroppedByNumberAndTheOthersKept) {
    dir.Write(ProfileNotifications::kFile,
              "<notifications>"
              "<notification id='1' due='soon' state='scheduled' category='5_1'>a</notification>"
              "<notification id='2' due='1767229200' state='scheduled' category='5_1'>b</notification>"
              "</notifications>");
    coretest::LogCapture log;
    auto s = Start(false);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"notification 1", "bad id, due time or state"}), 1) << log.All();
    ASSERT_EQ(s->entries().size(), 1u);
    EXPECT_EQ(s->entries()[0].body, "b");
}

// [SECTION] The desktop service found at run time

class PathGuard {
public:
    explicit PathGuard(const std::string& front) {
        old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        hadBus_ = bus != nullptr;
        if (bus) oldBus_ = bus;
        setenv("PATH", (front + ":" + old_).c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    }
    ~PathGuard() {
        setenv("PATH", old_.c_str(), 1);
        if (hadBus_) setenv("DBUS_SESSION_BUS_ADDRESS", oldBus_.c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::string old_, oldBus_;
    bool hadBus_ = false;
};

void Script(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

std::string WaitForFile(const fs::path& path) {
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return coretest::ReadBytes(path.string());
}

TEST(NotifySendNotifier, AnOpenedDesktopNotificationStartsTheGameWithItsKey) {
    coretest::TempDir dir;
    const fs::path bin = fs::path(dir.Path()) / "bin";
    fs::create_directories(bin);
    // A notification service that answers, shows the text and is opened at once.
    Script(bin / "gdbus", "exit 0\n");
    Script(bin / "notify-send", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dir.Path() +
                                    "/shown\"\necho open\n");
    Script(bin / "game", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dir.Path() + "/started\"\n");
    PathGuard path(bin.string());
    borough::NotifySendNotifier notifier;
    ASSERT_TRUE(notifier.Available());
    ASSERT_TRUE(notifier.Send("Vault full; it's time", {(bin / "game").string(), "--data-dir", "/p q", "--notification", "5_1"}));
    EXPECT_EQ(WaitForFile(fs::path(dir.Path()) / "started"), "--data-dir\n/p q\n--notification\n5_1\n");
    const std::string shown = coretest::ReadBytes(dir.Path() + "/shown");
    EXPECT_NE(shown.find("Vault full; it's time\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("--action=open=Open"), std::string::npos) << shown;
}

TEST(NotifySendNotifier, NoServiceAnsweringMeansNoDesktop) {
    coretest::TempDir dir;
    const fs::path bin = fs::path(dir.Path()) / "bin";
    fs::create_directories(bin);
    Script(bin / "gdbus", "exit 1\n");
    Script(bin / "notify-send", "exit 0\n");
    PathGuard path(bin.string());
    borough::NotifySendNotifier notifier;
    EXPECT_FALSE(notifier.Available());
}

}  // namespace
