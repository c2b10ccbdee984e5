#pragma once
// Analytics: the game logs a named event once and every registered sink forwards it to its
// outside service, always with the value "1". Before Init there is no sink and logging does
// nothing. An error thrown by a sink ends the walk and reaches the caller.
#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsPackages.h"
#include "services/AnalyticsSink.h"

class Analytics {
public:
    /// Registers an attribution sink and an app-analytics sink over `packages`, in that
    /// order, then starts each. A second Init replaces the sinks (a restarted game must not
    /// report every event twice).
    static void Init(const AnalyticsPackages& packages = {});
    /// Every sink in list order gets `name` with the value "1"; `value` is not passed on.
    static void LogEvent(const std::string& name, const std::string& value = "1");
    /// Forgets every sink (as before Init).
    static void Reset();
    static const std::vector<std::unique_ptr<AnalyticsSink>>& sinks();
    /// Puts `sink` at the end of the list (tests; Init clears the list first).
    static void AddSink(std::unique_ptr<AnalyticsSink> sink);
};
