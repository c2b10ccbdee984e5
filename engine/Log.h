#pragma once
// Game log: info, warning and error lines to stderr and, once opened, to a log file.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    static void Write(LogLevel level, std::string_view msg);
    /// Also appends every line to `path` from now on (empty path closes the file).
    static void OpenFile(const std::string& path);
    /// Lines below this level are not printed to stderr (the file gets everything).
    static void SetStderrLevel(LogLevel level);
    /// Observer for tests: receives every line; pass nullptr to remove.
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
};

}  // namespace eng
