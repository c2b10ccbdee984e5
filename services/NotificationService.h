#pragma once
// The phone's local notifications: reminders scheduled some time ahead, and the report that
// the player opened one.
#include <cstdint>
#include <string>

#include "engine/ui/Signal.h"

struct LocalNotification {
    /// The localised text shown.
    std::string body;
    /// The reminder key ("5_1").
    std::string category;
    /// Due this many seconds after scheduling; never repeated.
    int64_t delaySeconds = 0;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Init() = 0;
    /// Forgets the notifications already delivered; scheduled ones stay.
    virtual void ClearDelivered() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    /// The player opened a notification (local or remote).
    eng::Signal<> NotificationOpened;
    /// A due notification that no outside service could show, shown by the game itself.
    eng::Signal<const LocalNotification&> ShownInGame;
};

/// No notification service: nothing is scheduled, nothing is ever opened.
class NullNotifications : public NotificationService {
public:
    void Init() override {}
    void ClearDelivered() override {}
    void Schedule(const LocalNotification&) override {}
};
