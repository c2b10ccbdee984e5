/*
 * Turns analytics calls into JSON lines appended to files under the profile folder. Each of the
 * two services has a Write that drops the event while its gate is closed (attribution not started,
 * collection off) and otherwise calls AppendAnalyticsLine. That function opens the file anew for
 * each event, so no handle stays open between calls.
 */
#include "platform/services/JsonLineAnalytics.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "core/JsonWriter.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace borough {

namespace fs = std::filesystem;

std::string AnalyticsFilePath(const std::string& file) {
    return (fs::path(eng::Application::PersistentDataPath()) / "analytics" / file).string();
}

bool AppendAnalyticsLine(const std::string& file, const std::string& sink, const std::string& event,
                         const std::optional<std::string>& value) {
    const std::string path = AnalyticsFilePath(file);
    JsonWriter j;
    j.BeginObject();
    j.Key("time").Number(static_cast<double>(eng::Application::WallClockSeconds()));
    j.Key("sink").String(sink);
    j.Key("event").String(event);
    if (value) j.Key("value").String(*value);
    else j.Key("value").Null();
    j.EndObject();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {  // the folder is made at the first line only: no directory walk per event
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        out.open(path, std::ios::app | std::ios::binary);
    }
    if (out) out << j.str() << '\n';
    // Flushing pushes the buffered text out now, so that a failing write is noticed here and not
    // lost when the stream closes.
    if (out && out.flush()) return true;
    static std::set<std::string> told;
    if (told.insert(path).second) eng::Log::Warning("analytics: cannot write " + path + "; events are dropped");
    return false;
}

void JsonLineAttribution::Start(const std::string& devKey, const std::string& callbacksObject) {
    // CreateCallbacksObject must have been called with the same name before; otherwise the service
    // stays stopped.
    if (devKey.empty() || callbacksObject.empty() || callbacksObject != callbacks_) {
        eng::Log::Warning("attribution: not started (no developer key or no callbacks object)");
        return;
    }
    devKey_ = devKey;
    // Set before the Write below, which would drop the "start" line itself.
    started_ = true;
    Write("start", callbacksObject);
}

void JsonLineAttribution::ReportAppLaunch() { Write("app_launch", std::nullopt); }

void JsonLineAttribution::ReportEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    // Only the value stored under the event's own name is written: "level" with {level: 5, coins:
    // 9} gives 5, and without a "level" entry the line holds null.
    auto it = values.find(name);
    Write(name, it == values.end() ? std::nullopt : std::optional<std::string>(it->second));
}

void JsonLineAttribution::Write(const std::string& event, const std::optional<std::string>& value) {
    if (!started_) return;  // the service drops what comes before its start
    if (debug_) eng::Log::Info("attribution: " + event);
    AppendAnalyticsLine(kFile, "attribution", event, value);
}

void JsonLineAppAnalytics::Write(const std::string& event) {
    if (!collecting_) return;
    AppendAnalyticsLine(kFile, "app_analytics", event, std::nullopt);
}

}  // namespace borough
