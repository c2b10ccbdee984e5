#pragma once
// PushManager: reminds the player through local notifications to come back when the offline
// earnings storage is full. One reminder is scheduled at start and another every 7 minutes
// while the game runs; opening a notification logs "push_open_".
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Signal.h"

class NotificationService;

class PushManager : public eng::Component {
public:
    /// Reminder kinds, as their numbers appear in the reminder keys.
    enum class Kind { Hours = 1, EveryNoon = 2, ThreeDays = 3, SevenDays = 4, OverOffLine = 5 };
    /// Text variants per kind (indexed by kind - 1).
    static constexpr int kVariants[] = {0, 3, 2, 1, 1};
    static constexpr const char* kOpenEvent = "push_open_";
    static constexpr const char* kTextPrefix = "Pushmessage";
    static constexpr double kReschedulePeriod = 420.0;

    /// "kind_variant", the variant drawn from 1 up to the kind's count (1 when it has 0 or 1).
    static std::string ReminderKey(Kind kind);
    /// Whole hours of the offline cap plus one, in seconds.
    static int64_t ReminderDelaySeconds();

    /// Clears the delivered notifications and schedules the offline-full reminder.
    void ScheduleReminders();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    double timer = 0;
    /// A due reminder that the game shows itself (its text); the scene shows it as a notice.
    eng::Signal<const std::string&> reminderShownInGame;

private:
    NotificationService* subscribed_ = nullptr;
    int openedListener_ = 0;
    int shownListener_ = 0;
};
