#pragma once
// Local notifications of this platform. The schedule is kept in the profile folder
// (notifications.xml, replaced atomically on each change). Due reminders go to the desktop
// notification service when one answers; a delivered one carries the command line that
// starts the game with --notification KEY, and a game started so reports it opened.
// With no desktop service, reminders that came due while the game was closed are shown in game
// at the next start; one that came due while the player was in the game is dropped. A reminder
// shows the text of its key in the language played when it is shown. A damaged schedule is
// kept in damaged/<time>/ beside the damaged saves, and a new one begins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/NotificationService.h"

namespace borough {

/// A desktop notification service, found at run time.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    /// Whether a notification service answers now.
    virtual bool Available() = 0;
    /// Shows `body`; when the player opens it, runs `openCommand` (program and arguments).
    virtual bool Send(const std::string& body, const std::vector<std::string>& openCommand) = 0;
};

/// notify-send on the session bus; the bus is asked with gdbus whether a service answers.
class NotifySendNotifier : public DesktopNotifier {
public:
    bool Available() override;
    bool Send(const std::string& body, const std::vector<std::string>& openCommand) override;

private:
    int answered_ = -1;  // asked once per run: -1 not yet, 0 no, 1 yes
};

class ProfileNotifications : public NotificationService {
public:
    struct Entry {
        int64_t id = 0;
        int64_t due = 0;  // wall-clock seconds
        std::string category;
        std::string body;
        bool delivered = false;
        std::string via;  // "desktop", "game" or "none" (came due during play) once delivered
    };
    static constexpr const char* kFile = "notifications.xml";

    /// `openedKey`: the reminder key the game was started from ("" when it was not);
    /// `gameCommand`: the program a delivered notification starts (with its --data-dir).
    ProfileNotifications(std::unique_ptr<DesktopNotifier> desktop, std::string openedKey,
                         std::vector<std::string> gameCommand);

    /// Loads the schedule, delivers what is due (in game when no desktop service answers)
    /// and reports a start from a notification once.
    void Init() override;
    void ClearDelivered() override;
    void Schedule(const LocalNotification& notification) override;

    /// The player opened reminder `key` while the game runs (a later start on the profile
    /// handed it over): reported as an opening, and its text shown in game.
    void OpenedWhileRunning(const std::string& key);
    /// Hands every due reminder to the desktop service. With none, `atStart` shows in game
    /// those that came due after the game was last seen running; while the game runs (not
    /// `atStart`) a due one came due during play and is dropped, and the time is noted.
    void DeliverDue(bool atStart);
    /// The text `e` shows now: its key's text in the current language, else its own.
    static std::string TextNow(const Entry& e);
    const std::vector<Entry>& entries() const { return entries_; }
    static std::string FilePath();

private:
    void Load();
    void Save();
    std::unique_ptr<DesktopNotifier> desktop_;
    std::string openedKey_;
    std::vector<std::string> gameCommand_;
    std::vector<Entry> entries_;
    int64_t runningSeen_ = 0;  // wall-clock seconds the running game last delivered (0: never)
    bool loaded_ = false;
    bool openReported_ = false;
};

}  // namespace borough
