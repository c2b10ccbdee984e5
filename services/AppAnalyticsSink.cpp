/*
 * Forwards event names to the app-analytics package, with a do-nothing base package standing in
 * for null so calls need no check.
 */
#include "services/AppAnalyticsSink.h"

AppAnalyticsSink::AppAnalyticsSink(std::shared_ptr<AppAnalyticsPackage> package)
    : package_(package ? std::move(package) : std::make_shared<AppAnalyticsPackage>()) {}

void AppAnalyticsSink::Init() {
    package_->SetCollectionEnabled(true);
    package_->LogAppOpen();
    package_->LogLogin();
}

void AppAnalyticsSink::LogEvent(const std::string& name, const std::string&) { package_->LogEvent(name); }
