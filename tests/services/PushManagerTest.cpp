// The reminder scheduler: the delay from the offline cap, one reminder at start and one
// every 7 minutes, and the event when the player opens one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/PushManager.h"
#include "services/Services.h"

namespace {

// The length of one simulated frame in seconds; fifteen minutes of play take about 27000 steps and
// no real waiting.
constexpr double kFrame = 1.0 / 30;

struct Scheduled {
    double at;  // game time of the call
    LocalNotification n;
};

// Keeps two views of the same traffic: calls holds the order of clearing and scheduling, and
// scheduled holds the contents with their times. Init is only counted, so it does not appear in
// calls.
class RecordingNotifications : public NotificationService {
public:
    void Init() override { ++inits; }
    void ClearDelivered() override { calls.push_back("clear"); }
    void Schedule(const LocalNotification& n) override {
        calls.push_back("schedule");
        // The engine's clock is read at the moment of the call, so a test can compare it with the
        // seconds it has stepped through.
        scheduled.push_back({eng::Time::time(), n});
    }
    int inits = 0;
    std::vector<std::string> calls;
    std::vector<Scheduled> scheduled;
};

class RecordingAnalytics : public AnalyticsService {
public:
    void Init() override {}
    void LogEvent(const std::string& name, const std::string&) override { events.push_back(name); }
    std::vector<std::string> events;
};

class PushManagerTest : public ::testing::Test {
protected:
    // The saved cap is removed so that a test starts from the default, and the recorders are
    // installed before a test adds the manager, which reaches them through Services.
    void SetUp() override {
        SaveStore::DeleteKey("MaxOffLineTime");
        Services::Set set;
        set.notifications = notifications = std::make_shared<RecordingNotifications>();
        set.analytics = analytics = std::make_shared<RecordingAnalytics>();
        Services::Install(set);
    }
    void TearDown() override {
        Services::Install({});
        SaveStore::DeleteKey("MaxOffLineTime");
    }
    void Run(double seconds) {
        // The small slack absorbs the rounding that builds up in t over many additions, which
        // could otherwise run one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }
    PushManager* AddManager() { return engine.scene().CreateObject("PushManager")->AddComponent<PushManager>(); }

    eng::Engine engine;
    std::shared_ptr<RecordingNotifications> notifications;
    std::shared_ptr<RecordingAnalytics> analytics;
};

struct DelayCase {
    float capHours;
    int64_t dueSeconds;
};

TEST_F(PushManagerTest, TheReminderIsDueTheWholeHoursOfTheOfflineCapPlusOne) {
    // The cap is turned into seconds, cut to whole hours, and one hour is added. 2.5 h is 9000 s,
    // so 2 whole hours and a delay of 3 h; 0.25 h has no whole hour and gives 1 h; 2.9999 h is
    // 10799.64 s, which rounds to 10800 s, so 3 whole hours and a delay of 4 h.
    for (const DelayCase& c : {DelayCase{2.0f, 3 * 3600}, DelayCase{2.5f, 3 * 3600}, DelayCase{0.25f, 3600},
                               DelayCase{2.9999f, 4 * 3600} /* rounded to whole seconds first: 3 h */, DelayCase{6.0f, 7 * 3600}}) {
        SaveStore::Set("MaxOffLineTime", c.capHours);
        EXPECT_EQ(PushManager::ReminderDelaySeconds(), c.dueSeconds) << "cap " << c.capHours << " h";
    }
    SaveStore::DeleteKey("MaxOffLineTime");
    EXPECT_EQ(PushManager::ReminderDelaySeconds(), 3 * 3600) << "the default cap of 2 hours";
}

TEST_F(PushManagerTest, FifteenMinutesOfPlayScheduleThreeRemindersEachAfterClearingTheDelivered) {
    SaveStore::Set("MaxOffLineTime", 2.5f);
    AddManager();
    Run(15 * 60);
    EXPECT_EQ(notifications->inits, 1);
    ASSERT_EQ(notifications->scheduled.size(), 3u);
    // One at the start and then one each 420 s; the fourth would fall at 1260 s, past the 900 s
    // that were run.
    const double expectedAt[] = {0, 420, 840};
    for (size_t i = 0; i < 3; ++i) {
        const Scheduled& s = notifications->scheduled[i];
        // Calls happen only on frames, so a time can land slightly after the exact second; two
        // frames of tolerance cover that.
        EXPECT_NEAR(s.at, expectedAt[i], 2 * kFrame) << "reminder " << i;
        EXPECT_EQ(s.n.delaySeconds, 3 * 3600) << "each due its delay after its own scheduling";
        EXPECT_EQ(s.n.category, "5_1");
        EXPECT_EQ(s.n.body, Localization::Get("Pushmessage5_1"));
    }
    EXPECT_EQ(notifications->calls, (std::vector<std::string>{"clear", "schedule", "clear", "schedule", "clear", "schedule"}));
}

TEST_F(PushManagerTest, OpeningANotificationLogsTheEventOnlyWhileTheManagerIsEnabled) {
    PushManager* pm = AddManager();
    Run(kFrame);
    notifications->NotificationOpened.Invoke();
    EXPECT_EQ(analytics->events, std::vector<std::string>{"push_open_"});
    // Deactivating the object must end the subscription: the count below stays at the one event
    // from before.
    pm->gameObject()->SetActive(false);
    notifications->NotificationOpened.Invoke();
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(PushManagerTest, AReminderShownInGameReachesTheScene) {
    PushManager* pm = AddManager();
    std::vector<std::string> shown;
    pm->reminderShownInGame.AddListener([&](const std::string& text) { shown.push_back(text); });
    // No frame has run since AddManager, so the manager has to be listening as soon as the
    // component is added. Only the body is passed on to the scene.
    notifications->ShownInGame.Invoke(LocalNotification{"Your vault is full!", "5_1", 0});
    EXPECT_EQ(shown, std::vector<std::string>{"Your vault is full!"});
}

TEST(PushManagerKeys, EachKindDrawsAVariantWithinItsCount) {
    for (auto [kind, count] : {std::pair{PushManager::Kind::Hours, 1}, {PushManager::Kind::EveryNoon, 3},
                               {PushManager::Kind::ThreeDays, 2}, {PushManager::Kind::SevenDays, 1},
                               {PushManager::Kind::OverOffLine, 1}}) {
        // Variants are numbered from 1, so there is one extra slot and index 0 stays unused.
        std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
        const std::string prefix = std::to_string(static_cast<int>(kind)) + "_";
        // If the draws are even, 200 of them miss a given variant out of three with a chance of
        // (2/3)^200, below 1e-35, so the check that each one was seen does not fail by bad luck.
        for (int i = 0; i < 200; ++i) {
            const std::string key = PushManager::ReminderKey(kind);
            // Searching backwards from position 0 can only match at the very start, so this tests
            // that the key begins with the prefix; what follows it is read as the variant number.
            ASSERT_EQ(key.rfind(prefix, 0), 0u) << key;
            const int v = std::stoi(key.substr(prefix.size()));
            ASSERT_GE(v, 1);
            ASSERT_LE(v, count) << key;
            seen[static_cast<size_t>(v)] = true;
        }
        for (int v = 1; v <= count; ++v) EXPECT_TRUE(seen[static_cast<size_t>(v)]) << prefix << v << " never drawn";
    }
}

}  // namespace
