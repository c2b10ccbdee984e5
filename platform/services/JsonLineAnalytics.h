#pragma once
// The analytics services of this platform: each call the service would send becomes one
// JSON line {"time", "sink", "event", "value"} appended to a file in the profile folder
// (analytics/attribution.jsonl, analytics/app_analytics.jsonl). The developer key and the
// application identifier are kept in memory only: no line and no log line holds them.
#include <map>
#include <optional>
#include <string>

#include "services/AnalyticsPackages.h"

namespace borough {

/// Appends one line for `sink` to `file` (under the profile folder's analytics/); a value of
/// nullopt is written as null. Returns false (with one warning per file) when it cannot write.
bool AppendAnalyticsLine(const std::string& file, const std::string& sink, const std::string& event,
                         const std::optional<std::string>& value);
/// Where the lines of `file` go.
std::string AnalyticsFilePath(const std::string& file);

class JsonLineAttribution : public AttributionPackage {
public:
    static constexpr const char* kFile = "attribution.jsonl";
    void CreateCallbacksObject(const std::string& name) override { callbacks_ = name; }
    void SetDevKey(const std::string& key) override { devKey_ = key; }
    void SetDebugLog(bool on) override { debug_ = on; }
    void SetAppId(const std::string& appId) override { appId_ = appId; }
    /// Starts only with a developer key and the callbacks object it names.
    void Start(const std::string& devKey, const std::string& callbacksObject) override;
    void ReportAppLaunch() override;
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    bool started() const { return started_; }

private:
    void Write(const std::string& event, const std::optional<std::string>& value);
    std::string devKey_, appId_, callbacks_;
    bool debug_ = false;
    bool started_ = false;
};

class JsonLineAppAnalytics : public AppAnalyticsPackage {
public:
    static constexpr const char* kFile = "app_analytics.jsonl";
    /// Nothing is written while collection is off (the default).
    void SetCollectionEnabled(bool on) override { collecting_ = on; }
    void LogAppOpen() override { Write("app_open"); }
    void LogLogin() override { Write("login"); }
    void LogEvent(const std::string& name) override { Write(name); }

private:
    void Write(const std::string& event);
    bool collecting_ = false;
};

}  // namespace borough
