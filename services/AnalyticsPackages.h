#pragma once
// The two outside analytics services, as their platform packages offer them: an
// install-attribution service and an app-analytics service. The null packages drop every
// call; the platform installs real ones (platform/services).
#include <map>
#include <memory>
#include <string>

/// The install-attribution service.
class AttributionPackage {
public:
    virtual ~AttributionPackage() = default;
    /// The service reports install data to an object of this name (created before start).
    virtual void CreateCallbacksObject(const std::string& /*name*/) {}
    virtual void SetDevKey(const std::string& /*key*/) {}
    virtual void SetDebugLog(bool /*on*/) {}
    virtual void SetAppId(const std::string& /*appId*/) {}
    virtual void Start(const std::string& /*devKey*/, const std::string& /*callbacksObject*/) {}
    virtual void ReportAppLaunch() {}
    /// A rich event: its name and a table of values.
    virtual void ReportEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*values*/) {}
};

/// The app-analytics service.
class AppAnalyticsPackage {
public:
    virtual ~AppAnalyticsPackage() = default;
    virtual void SetCollectionEnabled(bool /*on*/) {}
    /// The service's own predefined events.
    virtual void LogAppOpen() {}
    virtual void LogLogin() {}
    /// An event with its name only.
    virtual void LogEvent(const std::string& /*name*/) {}
};

/// What the analytics sinks talk to; an empty slot means the null package.
struct AnalyticsPackages {
    std::shared_ptr<AttributionPackage> attribution;
    std::shared_ptr<AppAnalyticsPackage> appAnalytics;
};
