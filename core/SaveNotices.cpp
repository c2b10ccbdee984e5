/*
 * Keeps one list of notices in memory and mirrors it to a text file in the profile. Load replaces
 * the list with what the file holds, so it has to run before the first Add of a start, or that
 * notice drops out of memory. Add drops or replaces repeats and then rewrites the whole file from
 * the list; Clear empties both. Transient notices stay in the list but are left out of the file.
 */
#include "core/SaveNotices.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

eng::FileSystem& Files() { return eng::Platform::Files(); }
std::string NoticePath() { return eng::Application::PersistentDataPath() + "/" + SaveNotices::kFile; }

// The notice file: one notice a line, its key and arguments separated by tabs; a tab, a line
// break or a backslash inside an argument is escaped with a backslash.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::vector<std::string> SplitEscaped(const std::string& line) {
    // One part exists from the start, so Load can take front() as the key whatever the line holds.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            out.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            // Taking the escaped character here keeps it from being read again: two backslashes
            // and a t give a backslash and a t, not a tab. A lone backslash at the end of the line
            // is kept as it is.
            const char e = line[++i];
            out.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e;
        } else {
            out.back() += c;
        }
    }
    return out;
}

struct NoticeState {
    std::vector<SaveNotices::Notice> list;
};

NoticeState& Notes() {
    static NoticeState s;
    return s;
}

// Told only for this run: it is what the profile is now, not something that happened to it.
bool Transient(const SaveNotices::Notice& n) { return n.key == "SaveNoticeReadOnly"; }

void PersistNotices() {
    std::string text;
    for (const SaveNotices::Notice& n : Notes().list) {
        if (Transient(n)) continue;
        text += Escape(n.key);
        for (const std::string& a : n.args) text += "\t" + Escape(a);
        text += "\n";
    }
    // With nothing but transient notices left the file goes away, so the next Load finds none.
    if (text.empty()) {
        Files().RemoveAll(NoticePath());
        return;
    }
    std::string problem;
    if (!Files().Replace(NoticePath(), text, true, problem))
        eng::Log::Error("the notice for the player cannot be kept in the profile (" + problem +
                        "); it is shown in this run only");
}

}  // namespace

void SaveNotices::Load() {
    Notes().list.clear();
    const std::optional<std::string> text = Files().Read(NoticePath());
    if (!text) return;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::vector<std::string> parts = SplitEscaped(line);
        SaveNotices::Notice n{parts.front(), {parts.begin() + 1, parts.end()}};
        // A line found twice in the file is listed once, as Add would do.
        if (std::find(Notes().list.begin(), Notes().list.end(), n) == Notes().list.end()) Notes().list.push_back(n);
    }
}

const std::vector<SaveNotices::Notice>& SaveNotices::All() { return Notes().list; }

void SaveNotices::Clear() {
    Notes().list.clear();
    Files().RemoveAll(NoticePath());
}

void SaveNotices::Add(Notice notice) {
    std::vector<Notice>& list = Notes().list;
    if (std::find(list.begin(), list.end(), notice) != list.end()) return;
    // A repair repeated after a kill tells where the damaged files are now, once.
    const bool repeatable = notice.key == "SaveNoticeRepaired" || notice.key == "SaveNoticeRolledBack" ||
                            notice.key == "SaveNoticeRolledBackUntimed";
    // For a key that is not repeatable this finds nothing, so two restores with different
    // arguments are both told.
    auto same = std::find_if(list.begin(), list.end(), [&](const Notice& n) { return repeatable && n.key == notice.key; });
    // Read before the notice is moved into the list, because its key cannot be relied on
    // afterwards.
    const bool persist = !Transient(notice);
    if (same != list.end())
        *same = std::move(notice);
    else
        list.push_back(std::move(notice));
    if (persist) PersistNotices();
}
