/*
 * Schedules the offline-full reminder and passes on what the notification service reports.
 * OnEnable connects two listeners, one logging an opened notification and one forwarding a
 * reminder's text to reminderShownInGame. Start and the timer in Update both go through
 * ScheduleReminders.
 */
#include "services/PushManager.h"

#include "core/GameRandom.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/Time.h"
#include "services/Services.h"

std::string PushManager::ReminderKey(Kind kind) {
    const int k = static_cast<int>(kind);
    const int count = kVariants[k - 1];
    const int variant = count > 1 ? GameRandom::Range(1, count) : 1;
    return std::to_string(k) + "_" + std::to_string(variant);
}

// The division drops the part hour before one is added: a cap of 9000 seconds gives (2 + 1) * 3600
// = 10800.
int64_t PushManager::ReminderDelaySeconds() { return (PlayerState::MaxOfflineSeconds() / 3600 + 1) * 3600; }

void PushManager::ScheduleReminders() {
    auto& service = Services::notifications();
    service.ClearDelivered();
    const std::string key = ReminderKey(Kind::OverOffLine);
    LocalNotification n;
    n.body = Localization::Get(kTextPrefix + key);
    n.category = key;
    n.delaySeconds = ReminderDelaySeconds();
    service.Schedule(n);
}

// The second listener captures this, so OnDisable has to remove it before the component goes away.
void PushManager::OnEnable() {
    subscribed_ = &Services::notifications();
    openedListener_ = subscribed_->NotificationOpened.AddListener([] { Services::analytics().LogEvent(kOpenEvent); });
    shownListener_ = subscribed_->ShownInGame.AddListener(
        [this](const LocalNotification& n) { reminderShownInGame.Invoke(n.body); });
}

// The stored pointer is compared before it is followed, because the service it names may be gone.
void PushManager::OnDisable() {
    // Only from the service it subscribed to (the scene may have got new services since).
    if (subscribed_ && subscribed_ == &Services::notifications()) {
        subscribed_->NotificationOpened.RemoveListener(openedListener_);
        subscribed_->ShownInGame.RemoveListener(shownListener_);
    }
    subscribed_ = nullptr;
}

void PushManager::Start() {
    // The service is initialised before the first reminder is handed to it.
    Services::notifications().Init();
    ScheduleReminders();
}

void PushManager::Update() {
    timer += eng::Time::deltaTime();
    if (timer > kReschedulePeriod) {
        ScheduleReminders();
        timer = 0;
    }
}
