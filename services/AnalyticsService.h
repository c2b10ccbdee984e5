#pragma once
// Named events for the analytics services ("userlevel_7", "rate_open", ...). Every event
// reaches the services with the value "1", whatever the caller passes.
#include <string>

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
