/*
 * Starts the attribution package with a key and identifier from the save store or their defaults,
 * then reports events to it; a null package becomes the do-nothing base.
 */
#include "services/AttributionSink.h"

#include "core/SaveStore.h"

AttributionSink::AttributionSink(std::shared_ptr<AttributionPackage> package)
    : package_(package ? std::move(package) : std::make_shared<AttributionPackage>()) {}

std::string AttributionSink::DevKey() {
    std::string key = SaveStore::GetString(kDevKeySetting);
    return key.empty() ? kDefaultDevKey : key;
}

std::string AttributionSink::AppId() {
    std::string id = SaveStore::GetString(kAppIdSetting);
    return id.empty() ? kDefaultAppId : id;
}

void AttributionSink::Init() {
    // Read once, so SetDevKey and Start receive the same key.
    devKey = DevKey();
    package_->CreateCallbacksObject(callbacksObjectName);
    package_->SetDevKey(devKey);
    package_->SetDebugLog(true);
    package_->SetAppId(AppId());
    package_->Start(devKey, callbacksObjectName);
    package_->ReportAppLaunch();
}

void AttributionSink::LogEvent(const std::string& name, const std::string& value) {
    // The name doubles as the table's key: "rate_open" with "1" sends {"rate_open": "1"}.
    package_->ReportEvent(name, {{name, value}});
}
