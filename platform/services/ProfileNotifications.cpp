/*
 * Keeps a list of reminders in memory and in an XML file, and delivers each one when it falls due.
 * Init loads the file, delivers what is due and then reports a start from a reminder; the other
 * entry points that need the list load it themselves if Init has not run. Changes are made in
 * entries_ first and then written by Save, which rewrites the whole file. The time the game was
 * last seen running is stored with them, so that the next start can tell reminders that fell due
 * during play from those that fell due afterwards.
 */
#include "platform/services/ProfileNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "core/Localization.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "services/PushManager.h"

extern char** environ;

namespace borough {

namespace fs = std::filesystem;

namespace {

// Looks through PATH folder by folder for a file this process may execute. Empty PATH elements are
// skipped, and without PATH nothing is found.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// Runs `args` with no input or output; waits for it when `wait`. Returns the exit status
// (-1 when it could not start).
int Run(const std::vector<std::string>& args, bool wait) {
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn; the
    // null after the loop ends the list for the system.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    // Without waiting, 0 says only that the program was started, not how it ended.
    if (!wait) return 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    // A program ended by a signal has no exit status and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole text must be a number: "12" is accepted, "12x" and "" are not. A missing XML attribute
// reads as "" and so is refused as well.
int64_t ParseInt(const char* text, bool& ok) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    ok = *text && end && *end == 0;
    return v;
}

}  // namespace

// [SECTION] Desktop service

bool NotifySendNotifier::Available() {
    // The answer is kept for the whole run, so a service that appears or goes away later is not
    // noticed.
    if (answered_ < 0) {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        bool yes = bus && *bus && OnPath("notify-send");
        // Ask the bus whether a notification service answers (without gdbus, trust the bus).
        if (yes && OnPath("gdbus"))
            yes = Run({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                       "/org/freedesktop/Notifications", "--method",
                       "org.freedesktop.Notifications.GetServerInformation", "--timeout", "2"},
                      true) == 0;
        answered_ = yes ? 1 : 0;
        eng::Log::Info(yes ? "notifications: the desktop notification service answers"
                           : "notifications: no desktop notification service; reminders show in game");
    }
    return answered_ == 1;
}

bool NotifySendNotifier::Send(const std::string& body, const std::vector<std::string>& openCommand) {
    // A shell in the background waits for the player's answer; "open" starts the game with
    // the command the notification carries. The game does not wait for it.
    std::vector<std::string> args = {
        "/bin/sh", "-c",
        "( a=$(notify-send --app-name='Merge Borough' --action=open=Open --wait -- \"$1\"); "
        "[ \"$a\" = open ] && shift && exec \"$@\" ) >/dev/null 2>&1 &",
        "sh", body};
    // In the script "sh" is $0 and the body is $1; the command follows from $2, so after the shift
    // "$@" is exactly the command. Passed as arguments, none of these texts is parsed as shell
    // code.
    args.insert(args.end(), openCommand.begin(), openCommand.end());
    // This waits only for the outer shell, which ends at once because the rest runs in the
    // background. Success therefore means the shell ran, not that the player saw the reminder.
    return Run(args, true) == 0;
}

// [SECTION] Schedule

namespace {

// A new folder <profile>/damaged/<time>[-n] for a damaged file, named as the save's are.
fs::path NewDamagedFolder() {
    const std::time_t t = static_cast<std::time_t>(eng::Application::WallClockSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const fs::path base = fs::path(eng::Application::PersistentDataPath()) / "damaged";
    fs::path folder = base / stamp;
    std::error_code ec;
    // A second damage within the same second gets the suffix -2, a third -3. The folder is only
    // named here; the caller creates it.
    for (int i = 2; fs::exists(folder, ec); ++i) folder = base / (std::string(stamp) + "-" + std::to_string(i));
    return folder;
}

}  // namespace

std::string ProfileNotifications::TextNow(const Entry& e) {
    // The text of its key in the language played now; the text it was scheduled with when the
    // key has none.
    const std::string key = PushManager::kTextPrefix + e.category;
    return !e.category.empty() && Localization::Has(key) ? Localization::Get(key) : e.body;
}

ProfileNotifications::ProfileNotifications(std::unique_ptr<DesktopNotifier> desktop, std::string openedKey,
                                           std::vector<std::string> gameCommand)
    : desktop_(std::move(desktop)), openedKey_(std::move(openedKey)), gameCommand_(std::move(gameCommand)) {}

std::string ProfileNotifications::FilePath() {
    return (fs::path(eng::Application::PersistentDataPath()) / kFile).string();
}

void ProfileNotifications::Load() {
    // Set before reading, so a missing or damaged file also counts as loaded and is not tried
    // again by later calls.
    loaded_ = true;
    entries_.clear();
    const std::string path = FilePath();
    std::error_code ec;
    // No file is the normal state of a new profile: an empty schedule without a warning.
    if (!fs::exists(path, ec)) return;
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(path.c_str());
    if (!r || !doc.child("notifications")) {
        // Kept in a folder of its own under damaged/, as a damaged save is: a second damage
        // never overwrites the first.
        const fs::path folder = NewDamagedFolder();
        const std::string aside = (folder / kFile).string();
        fs::create_directories(folder, ec);
        if (!ec) fs::rename(path, aside, ec);
        if (ec) {
            eng::Log::Error("notifications: " + path + " is damaged and cannot be moved aside to " + aside + " (" +
                            ec.message() + "); starting a new schedule");
            return;
        }
        eng::Log::Warning("notifications: " + path + " is damaged (" + (r ? "no <notifications> element" : r.description()) +
                          " at byte " + std::to_string(r.offset) + "); moved aside to " + aside + ", starting a new schedule");
        return;
    }
    bool okSeen = false;
    runningSeen_ = ParseInt(doc.child("notifications").attribute("running").value(), okSeen);
    // Zero stands for "never seen running", which makes DeliverDue treat no reminder as due during
    // play.
    if (!okSeen) runningSeen_ = 0;
    int index = 0;
    for (pugi::xml_node n : doc.child("notifications").children("notification")) {
        ++index;
        Entry e;
        bool okId = false, okDue = false;
        e.id = ParseInt(n.attribute("id").value(), okId);
        e.due = ParseInt(n.attribute("due").value(), okDue);
        const std::string state = n.attribute("state").value();
        // One bad entry costs only itself. It is also gone from the file after the next Save,
        // which writes just what was kept in memory.
        if (!okId || !okDue || (state != "scheduled" && state != "delivered")) {
            eng::Log::Warning("notifications: " + path + ": notification " + std::to_string(index) +
                              " has a bad id, due time or state; it is dropped");
            continue;
        }
        e.delivered = state == "delivered";
        e.via = n.attribute("via").value();
        e.category = n.attribute("category").value();
        e.body = n.text().get();
        entries_.push_back(std::move(e));
    }
}

void ProfileNotifications::Save() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("notifications");
    if (runningSeen_ > 0) root.append_attribute("running") = static_cast<long long>(runningSeen_);
    for (const Entry& e : entries_) {
        pugi::xml_node n = root.append_child("notification");
        n.append_attribute("id") = static_cast<long long>(e.id);
        n.append_attribute("due") = static_cast<long long>(e.due);
        n.append_attribute("state") = e.delivered ? "delivered" : "scheduled";
        if (e.delivered) n.append_attribute("via") = e.via.c_str();
        n.append_attribute("category") = e.category.c_str();
        n.text().set(e.body.c_str());
    }
    // The schedule is written to a file beside the real one and then renamed over it, so a failed
    // write leaves the previous file in place. The list in memory keeps its changes either way,
    // and the next Save tries them again.
    const std::string path = FilePath(), tmp = path + ".tmp";
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    bool ok = doc.save_file(tmp.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        eng::Log::Warning("notifications: cannot write " + path + "; the schedule stays as it was");
    }
}

void ProfileNotifications::Init() {
    Load();
    // Runs before the opening is reported, so listeners of NotificationOpened find the overdue
    // reminders already handled.
    DeliverDue(true);
    if (!openedKey_.empty() && !openReported_) {
        // Marked before the listeners run, so a repeated Init reports the opening no second time.
        openReported_ = true;
        eng::Log::Info("notifications: started from reminder " + openedKey_);
        NotificationOpened.Invoke();
    }
}

void ProfileNotifications::OpenedWhileRunning(const std::string& key) {
    if (!loaded_) Load();
    eng::Log::Info("notifications: reminder " + key + " opened while the game runs");
    NotificationOpened.Invoke();
    // The text of its key in the language played now (else the text it was sent with).
    std::string body;
    for (const Entry& e : entries_)
        if (e.category == key) body = TextNow(e);
    // The entry may be gone, since ClearDelivered erases delivered ones; the key alone can still
    // give a text.
    if (body.empty() && Localization::Has(PushManager::kTextPrefix + key)) body = Localization::Get(PushManager::kTextPrefix + key);
    if (!body.empty()) ShownInGame.Invoke(LocalNotification{body, key, 0});
}

void ProfileNotifications::DeliverDue(bool atStart) {
    if (!loaded_) Load();
    const int64_t now = eng::Application::WallClockSeconds();
    bool changed = false;
    // Since the running game last looked (every reschedule period), at most that period of
    // play may have passed before it quit.
    const int64_t playedUntil =
        runningSeen_ > 0 ? runningSeen_ + static_cast<int64_t>(PushManager::kReschedulePeriod) : 0;
    for (Entry& e : entries_) {
        // A reminder due exactly now is delivered; delivered ones stay in the list until
        // ClearDelivered, and this test keeps them from going out twice.
        if (e.delivered || e.due > now) continue;
        if (desktop_ && desktop_->Available()) {
            std::vector<std::string> command = gameCommand_;
            // Opening the reminder starts the game with its key, which comes back as the openedKey
            // of that run.
            command.push_back("--notification");
            command.push_back(e.category);
            // A failed send leaves the entry undelivered, so the next call tries it again.
            if (!desktop_->Send(TextNow(e), command)) continue;
            e.via = "desktop";
        } else if (!atStart || e.due <= playedUntil) {
            // It came due while the player was in the game: shown later it would be stale (a
            // full vault the player has long since emptied).
            e.via = "none";
        } else {
            e.via = "game";
            ShownInGame.Invoke(LocalNotification{TextNow(e), e.category, 0});
        }
        e.delivered = true;
        changed = true;
    }
    if (!atStart) {
        // Noted even when nothing was due, so each call during play rewrites the file; the next
        // start relies on this time.
        runningSeen_ = now;
        changed = true;
    }
    if (changed) Save();
}

void ProfileNotifications::ClearDelivered() {
    if (!loaded_) Load();
    // Due reminders go out first, so that they are marked and removed below in the same call. It
    // also saves, which is why the second Save is needed only when something was erased.
    DeliverDue(false);
    const size_t before = entries_.size();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.delivered; }),
                   entries_.end());
    if (entries_.size() != before) Save();
}

void ProfileNotifications::Schedule(const LocalNotification& notification) {
    if (!loaded_) Load();
    Entry e;
    // The new id is one above the highest in the list: 3 and 7 give 8, and an empty list gives 1.
    // An id can return once its entry has been erased.
    for (const Entry& o : entries_) e.id = std::max(e.id, o.id);
    ++e.id;
    // The delay becomes a wall-clock time, so it keeps running while the game is closed.
    e.due = eng::Application::WallClockSeconds() + notification.delaySeconds;
    e.category = notification.category;
    e.body = notification.body;
    entries_.push_back(std::move(e));
    Save();
}

}  // namespace borough
