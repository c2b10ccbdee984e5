#include "services/AnalyticsService.h"

#include "engine/Log.h"

void LogOnlyAnalytics::LogEvent(const std::string& name, const std::string&) {
    eng::Log::Info("analytics: " + name + " = 1");
}
