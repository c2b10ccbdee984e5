/*
 * Sends each message to stderr, to an optional file and to an optional sink. Write first escapes
 * control characters and cuts overlong text, so a message stays on one line, and then hands the
 * same text to all three under one lock.
 */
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
// Built on first use, so logging works even from another file's static initialisers.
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
// Appends `c` to `out`, escaped when it is a control character.
void AppendEscaped(std::string& out, char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    if (u >= 0x20 && u != 0x7f) {
        out += c;
        return;
    }
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // One hex digit per half byte: 0x1b gives 1 and 11, written as \x1b.
    out += kHex[u >> 4];
    out += kHex[u & 15];
}

// The escaped text of `text`, cut after about `max` bytes of it at a UTF-8 character boundary.
std::string Shape(std::string_view text, size_t max) {
    size_t keep = text.size();
    if (keep > max) {
        // Steps back over continuation bytes. If a two-byte character fills bytes 4 and 5 of a
        // 6-byte text and max is 5, keep drops to 4 and the whole character is left out.
        keep = max;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string out;
    out.reserve(keep + 16);
    for (size_t i = 0; i < keep; ++i) AppendEscaped(out, text[i]);
    if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes, cut)";
    return out;
}

bool NeedsShaping(std::string_view text) {
    if (text.size() > Log::kMaxLineBytes) return true;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

std::string Log::Quote(std::string_view value, size_t max) { return Shape(value, max); }

void Log::Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::Error, msg); }

void Log::Write(LogLevel level, std::string_view msg) {
    std::string shaped;
    if (NeedsShaping(msg)) {
        shaped = Shape(msg, kMaxLineBytes);
        // msg now points into shaped, which therefore has to live until the end of Write.
        msg = shaped;
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(msg.size()), msg.data());
    if (s.file.is_open()) {
        s.file << '[' << Prefix(level) << "] " << msg << '\n';
        s.file.flush();
    }
    // Runs with the mutex held, so a sink must not log itself. The stderr level does not filter
    // what the sink or the file receives.
    if (s.sink) s.sink(level, msg);
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // An empty path just closes the current file.
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace eng
