// The JSON-line analytics backends that write to the profile folder, behind the analytics
// fan-out: one line per call, nothing before their start, and never a key in a line or the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../core/CoreTestSupport.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "platform/services/JsonLineAnalytics.h"
#include "services/Analytics.h"
#include "services/AttributionSink.h"
#include "services/Services.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Reset();
        for (const char* k : {AttributionSink::kDevKeySetting, AttributionSink::kAppIdSetting}) SaveStore::DeleteKey(k);
    }
    void TearDown() override {
        Analytics::Reset();
        Services::Install({});
        for (const char* k : {AttributionSink::kDevKeySetting, AttributionSink::kAppIdSetting}) SaveStore::DeleteKey(k);
    }
};

TEST_F(AnalyticsTest, BackendsWriteOneLinePerCallAndNeverTheKeyOrTheApplicationId) {
    coretest::TempDir dir;
    coretest::LogCapture captured;
    const std::string oldPath = eng::Application::PersistentDataPath();
    eng::Application::SetPersistentDataPath(dir.Path());
    eng::Application::SetFixedWallClock(1767225600);
    SaveStore::Set(AttributionSink::kDevKeySetting, "Zq9SecretDevKey0000042");
    SaveStore::Set(AttributionSink::kAppIdSetting, "org.example.hidden.appid");

    SinkAnalytics analytics({std::make_shared<borough::JsonLineAttribution>(), std::make_shared<borough::JsonLineAppAnalytics>()});
    analytics.LogEvent("before_init");  // reaches no sink, writes nothing
    analytics.Init();
    eng::Application::SetFixedWallClock(1767225700);
    analytics.LogEvent("userlevel_5", "42");

    const std::string attribution = coretest::ReadBytes(borough::AnalyticsFilePath("attribution.jsonl"));
    const std::string app = coretest::ReadBytes(borough::AnalyticsFilePath("app_analytics.jsonl"));
    eng::Application::SetFixedWallClock(0);
    eng::Application::SetPersistentDataPath(oldPath);

    EXPECT_EQ(attribution,
              "{\"time\":1767225600,\"sink\":\"attribution\",\"event\":\"start\",\"value\":\"AttributionCallbacks\"}\n"
              "{\"time\":1767225600,\"sink\":\"attribution\",\"event\":\"app_launch\",\"value\":null}\n"
              "{\"time\":1767225700,\"sink\":\"attribution\",\"event\":\"userlevel_5\",\"value\":\"1\"}\n");
    EXPECT_EQ(app,
              "{\"time\":1767225600,\"sink\":\"app_analytics\",\"event\":\"app_open\",\"value\":null}\n"
              "{\"time\":1767225600,\"sink\":\"app_analytics\",\"event\":\"login\",\"value\":null}\n"
              "{\"time\":1767225700,\"sink\":\"app_analytics\",\"event\":\"userlevel_5\",\"value\":null}\n");
    for (const std::string& secret : {std::string("Zq9SecretDevKey0000042"), std::string("org.example.hidden.appid")}) {
        EXPECT_EQ(attribution.find(secret), std::string::npos);
        EXPECT_EQ(captured.All().find(secret), std::string::npos) << "the game's log";
    }
}

TEST_F(AnalyticsTest, ServicesDropWhatComesBeforeTheirStart) {
    coretest::TempDir dir;
    const std::string oldPath = eng::Application::PersistentDataPath();
    eng::Application::SetPersistentDataPath(dir.Path());
    borough::JsonLineAttribution attribution;
    borough::JsonLineAppAnalytics app;
    attribution.ReportEvent("early", {{"early", "1"}});
    app.LogEvent("early");
    attribution.CreateCallbacksObject("AttributionCallbacks");
    attribution.Start("", "AttributionCallbacks");  // no developer key: not started
    attribution.ReportAppLaunch();
    EXPECT_FALSE(attribution.started());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()) / "analytics"));
    eng::Application::SetPersistentDataPath(oldPath);
}

}  // namespace
