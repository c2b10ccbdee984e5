/*
 * Holds the process's one list of sinks, which Init rebuilds and starts and LogEvent walks in
 * order.
 */
#include "services/Analytics.h"

#include "services/AppAnalyticsSink.h"
#include "services/AttributionSink.h"

namespace {
std::vector<std::unique_ptr<AnalyticsSink>>& List() {
    static std::vector<std::unique_ptr<AnalyticsSink>> list;
    return list;
}
}  // namespace

void Analytics::Init(const AnalyticsPackages& packages) {
    auto& list = List();
    list.clear();
    list.push_back(std::make_unique<AttributionSink>(packages.attribution));
    list.push_back(std::make_unique<AppAnalyticsSink>(packages.appAnalytics));
    for (auto& sink : list) sink->Init();
}

void Analytics::LogEvent(const std::string& name, const std::string&) {
    for (auto& sink : List()) sink->LogEvent(name, "1");
}

void Analytics::Reset() { List().clear(); }

// This is the live list: Init and Reset destroy its sinks, so pointers taken from it must not be
// kept across them.
const std::vector<std::unique_ptr<AnalyticsSink>>& Analytics::sinks() { return List(); }

void Analytics::AddSink(std::unique_ptr<AnalyticsSink> sink) { List().push_back(std::move(sink)); }
