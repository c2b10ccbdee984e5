#pragma once
// Named events for the analytics services ("userlevel_7", "rate_open", ...). Every event
// reaches the services with the value "1", whatever the caller passes.
#include <string>

#include "services/AnalyticsPackages.h"

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Prepares the sinks; the launcher calls it at start.
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& name, const std::string& value = "1") = 0;
};

/// No outside service: each event becomes a line "analytics: NAME = 1" in the game's log.
class LogOnlyAnalytics : public AnalyticsService {
public:
    void Init() override {}
    void LogEvent(const std::string& name, const std::string& value = "1") override;
};

/// The fan-out over the two sinks (`Analytics`), whose services are `packages`. The sink list
/// is the process's own: a scene that gets a new one of these still reaches the sinks the
/// launcher registered.
class SinkAnalytics : public AnalyticsService {
public:
    explicit SinkAnalytics(AnalyticsPackages packages) : packages_(std::move(packages)) {}
    void Init() override;
    void LogEvent(const std::string& name, const std::string& value = "1") override;

private:
    AnalyticsPackages packages_;
};
