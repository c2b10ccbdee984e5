#pragma once
// Game log: info, warning and error lines to stderr and, once opened, to a log file.
//
// Messages often carry text read from the player's files. Every message stays one line of
// bounded length: control characters are written as escapes (a newline in a stored value
// cannot forge a line) and a message longer than kMaxLineBytes is cut. Quote() shapes a single
// value for a message the same way, shorter.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Longest message written; the rest is replaced by a note of how much was cut.
    static constexpr size_t kMaxLineBytes = 4096;
    /// Longest value Quote() keeps.
    static constexpr size_t kMaxValueBytes = 200;

    /// `value` fit for a message: control characters and DEL escaped ("\n", "\t", "\x1b"),
    /// cut after `max` bytes (at a character boundary) with a note of its whole length.
    static std::string Quote(std::string_view value, size_t max = kMaxValueBytes);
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
