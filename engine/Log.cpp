#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    std::function<void(LogLevel, std::string_view)> sink;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::Error, msg); }

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(msg.size()), msg.data());
    if (s.file.is_open()) {
        s.file << '[' << Prefix(level) << "] " << msg << '\n';
        s.file.flush();
    }
    if (s.sink) s.sink(level, msg);
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace eng
