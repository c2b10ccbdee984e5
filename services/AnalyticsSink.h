#pragma once
// One outside analytics service as the fan-out sees it. The base sink does nothing in each
// operation; a sink overrides what its service offers.
#include <string>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Starts the sink's service.
    virtual void Init() {}
    /// Forwards one named event with its value.
    virtual void LogEvent(const std::string& /*name*/, const std::string& /*value*/) {}
    /// In-app purchases; the game sells nothing, so no caller.
    virtual void LogPurchase(const std::string& /*productId*/, const std::string& /*currency*/, double /*price*/) {}
};
