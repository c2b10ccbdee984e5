/*
 * Offers two ways to log an event, a line in the game's log or a hand-over to the process-wide
 * Analytics list.
 */
#include "services/AnalyticsService.h"

#include "engine/Log.h"
#include "services/Analytics.h"

void LogOnlyAnalytics::LogEvent(const std::string& name, const std::string&) {
    eng::Log::Info("analytics: " + name + " = 1");
}

void SinkAnalytics::Init() { Analytics::Init(packages_); }

void SinkAnalytics::LogEvent(const std::string& name, const std::string& value) { Analytics::LogEvent(name, value); }
