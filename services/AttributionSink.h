#pragma once
// The install-attribution sink: starts the attribution service with the developer key and
// the application identifier (settings, never logged) and reports each event as a rich
// event holding name -> value.
#include <memory>
#include <string>

#include "services/AnalyticsPackages.h"
#include "services/AnalyticsSink.h"

class AttributionSink : public AnalyticsSink {
public:
    /// Settings keys of the developer key and the application identifier.
    static constexpr const char* kDevKeySetting = "AttributionDevKey";
    static constexpr const char* kAppIdSetting = "AttributionAppId";
    /// Used while the settings are empty.
    static constexpr const char* kDefaultDevKey = "mB7q2XkR9vT4wLp3Zc8NdH";
    static constexpr const char* kDefaultAppId = "org.mergeborough.game";
    static constexpr const char* kCallbacksObject = "AttributionCallbacks";

    explicit AttributionSink(std::shared_ptr<AttributionPackage> package);
    void Init() override;
    void LogEvent(const std::string& name, const std::string& value) override;

    /// The developer key in use (the setting, else the default).
    static std::string DevKey();
    static std::string AppId();

    std::string devKey;
    std::string callbacksObjectName = kCallbacksObject;

private:
    std::shared_ptr<AttributionPackage> package_;
};
