#pragma once
// The app-analytics sink: switches collection on, logs the service's app-open and login
// events, then each event by its name only.
#include <memory>

#include "services/AnalyticsPackages.h"
#include "services/AnalyticsSink.h"

class AppAnalyticsSink : public AnalyticsSink {
public:
    explicit AppAnalyticsSink(std::shared_ptr<AppAnalyticsPackage> package);
    void Init() override;
    void LogEvent(const std::string& name, const std::string& value) override;

private:
    std::shared_ptr<AppAnalyticsPackage> package_;
};
