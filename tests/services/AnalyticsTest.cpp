// The analytics fan-out and its two sinks, over recording services (the JSON-line backends
// that write to the profile folder are tested in tests/platform/JsonLineAnalyticsTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "services/Analytics.h"
#include "services/AttributionSink.h"
#include "services/Services.h"

namespace {

// Both services write what they were asked, in order, into one shared list.
struct CallLog {
    // Both recorders append to this one list, so a whole-list comparison checks the order across
    // the two services as well as within each, and also fails on any extra call.
    std::vector<std::string> calls;
};

// Each override adds one line that starts with "attribution", which tells its calls apart from the
// other recorder's in the shared list. The log is held by reference and must outlive every holder
// of this object.
class RecordingAttribution : public AttributionPackage {
public:
    explicit RecordingAttribution(CallLog& log) : log_(log) {}
    void CreateCallbacksObject(const std::string& name) override { log_.calls.push_back("attribution callbacks " + name); }
    void SetDevKey(const std::string& key) override { log_.calls.push_back("attribution key " + key); }
    void SetDebugLog(bool on) override { log_.calls.push_back(std::string("attribution debug ") + (on ? "on" : "off")); }
    void SetAppId(const std::string& id) override { log_.calls.push_back("attribution app " + id); }
    void Start(const std::string& key, const std::string& obj) override {
        log_.calls.push_back("attribution start " + key + " " + obj);
    }
    void ReportAppLaunch() override { log_.calls.push_back("attribution launch"); }
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        std::string s = "attribution event " + name;
        // A std::map is walked in key order, so the text is the same on every run: the event
        // rate_open with the value 1 under its own name becomes "attribution event rate_open
        // rate_open=1".
        for (auto& [k, v] : values) s += " " + k + "=" + v;
        log_.calls.push_back(s);
    }

private:
    CallLog& log_;
};

class RecordingAppAnalytics : public AppAnalyticsPackage {
public:
    explicit RecordingAppAnalytics(CallLog& log) : log_(log) {}
    void SetCollectionEnabled(bool on) override { log_.calls.push_back(std::string("app collection ") + (on ? "on" : "off")); }
    void LogAppOpen() override { log_.calls.push_back("app open"); }
    void LogLogin() override { log_.calls.push_back("app login"); }
    void LogEvent(const std::string& name) override { log_.calls.push_back("app event " + name); }

private:
    CallLog& log_;
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The sinks are static state and the two settings are saved ones, so both are cleared here;
    // otherwise one test's sinks or key would show up in the next test's list.
    void SetUp() override {
        Analytics::Reset();
        for (const char* k : {AttributionSink::kDevKeySetting, AttributionSink::kAppIdSetting}) SaveStore::DeleteKey(k);
        packages = {std::make_shared<RecordingAttribution>(log), std::make_shared<RecordingAppAnalytics>(log)};
    }
    // The sinks and the installed services can still hold the recorders, which refer to this
    // fixture's log. Both are dropped here, before the members are destroyed.
    void TearDown() override {
        Analytics::Reset();
        Services::Install({});
        for (const char* k : {AttributionSink::kDevKeySetting, AttributionSink::kAppIdSetting}) SaveStore::DeleteKey(k);
    }
    CallLog log;
    AnalyticsPackages packages;
};

// [SECTION] Fan-out

TEST_F(AnalyticsTest, InitStartsTheAttributionSinkThenTheAppAnalyticsSink) {
    // The key is saved before Init because the expected calls contain it. No app id is saved, so
    // the id in the list below is the one used when that setting is absent.
    SaveStore::Set(AttributionSink::kDevKeySetting, "K3yK3yK3yK3yK3yK3yK3yK");
    Analytics::Init(packages);
    ASSERT_EQ(Analytics::sinks().size(), 2u);
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "attribution callbacks AttributionCallbacks",
                             "attribution key K3yK3yK3yK3yK3yK3yK3yK",
                             "attribution debug on",
                             "attribution app org.mergeborough.game",
                             "attribution start K3yK3yK3yK3yK3yK3yK3yK AttributionCallbacks",
                             "attribution launch",
                             "app collection on",
                             "app open",
                             "app login",
                         }));
}

TEST_F(AnalyticsTest, AnEventReachesBothSinksWithTheValueOneWhateverTheCallerPassed) {
    Services::Set set;
    set.analytics = std::make_shared<SinkAnalytics>(packages);
    Services::Install(set);
    Services::analytics().Init();
    // Drops the start-up calls, leaving only what the two events cause. The first passes "42" and
    // the second passes nothing, yet both arrive as 1 at attribution, while app analytics gets the
    // bare name.
    log.calls.clear();
    Services::analytics().LogEvent("houselevel_9", "42");
    Services::analytics().LogEvent("rate_open");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"attribution event houselevel_9 houselevel_9=1",
                                                   "app event houselevel_9",
                                                   "attribution event rate_open rate_open=1", "app event rate_open"}));
}

TEST_F(AnalyticsTest, LoggingBeforeInitReachesNoSink) {
    Analytics::LogEvent("userlevel_5", "42");
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(Analytics::sinks().empty());
}

TEST_F(AnalyticsTest, ASecondInitReplacesTheSinksSoNoEventIsReportedTwice) {
    Analytics::Init(packages);
    Analytics::Init(packages);
    // Cleared after both Inits, as each may start the services. Had the second Init added to the
    // sinks instead of replacing them, each line below would appear twice.
    log.calls.clear();
    Analytics::LogEvent("push_open_");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"attribution event push_open_ push_open_=1", "app event push_open_"}));
}

TEST_F(AnalyticsTest, ASinkThatFailsEndsTheWalkAndTheErrorReachesTheCaller) {
    struct Failing : AnalyticsSink {
        void LogEvent(const std::string&, const std::string&) override { throw std::runtime_error("service down"); }
    };
    // The order matters: sinks are walked as added, so the failing one must come first for the
    // second to be skipped. The empty log also shows that AddSink alone makes no start-up calls.
    Analytics::AddSink(std::make_unique<Failing>());
    Analytics::AddSink(std::make_unique<AttributionSink>(packages.attribution));
    EXPECT_THROW(Analytics::LogEvent("rate_rate"), std::runtime_error);
    EXPECT_TRUE(log.calls.empty()) << "the sink after the failing one heard nothing";
}

}  // namespace
