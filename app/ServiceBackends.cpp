#include "app/ServiceBackends.h"

#include <memory>

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/Log.h"
#include "features/LocalGameService.h"
#include "platform/net/ScoreTransports.h"
#include "platform/services/GameAds.h"
#include "services/AdManager.h"
#include "platform/services/JsonLineAnalytics.h"
#include "platform/services/ProfileNotifications.h"
#include "services/RemoteGameService.h"
#include "services/Services.h"
#include "services/SoundManagerService.h"
#include "ui/CanvasManager.h"

namespace borough {

namespace {
std::weak_ptr<ProfileNotifications> g_notifications;

// The shared leaderboard when the setting "ScoreServer" names its address ("" = the local
// board alone). One for the process, so requests and the due score outlive a scene change;
// made again when the address changes.
std::shared_ptr<GameService> SharedScores() {
    static std::string address;
    static std::shared_ptr<RemoteGameService> remote;
    const std::string wanted = SaveStore::GetString("ScoreServer");
    if (wanted.empty()) return nullptr;
    if (!remote || wanted != address) {
        address = wanted;
        remote = std::make_shared<RemoteGameService>(MakeScoreTransport(wanted), std::make_shared<LocalGameService>(), [] {
            if (CanvasManager* cm = canvasManager()) cm->ShowWarning(LocalText("UiScoresOffline"));
        });
    }
    return remote;
}
}  // namespace

void InstallServiceBackends(const ServiceBackendOptions& options) {
    // One ad network, one analytics fan-out and one notification schedule for the whole
    // process; each scene gets its own sound manager (its creation brings the music in line).
    AnalyticsPackages packages{std::make_shared<JsonLineAttribution>(), std::make_shared<JsonLineAppAnalytics>()};
    auto analytics = std::make_shared<SinkAnalytics>(packages);
    auto notifications = std::make_shared<ProfileNotifications>(std::make_unique<NotifySendNotifier>(),
                                                                options.openedNotification, options.gameCommand);
    g_notifications = notifications;
    Services::SetProvider([analytics, notifications] {
        Services::Set set;
        set.ads = GameAds();  // the process's ad network, the same for every scene
        set.sound = std::make_shared<SoundManagerService>();
        set.analytics = analytics;
        set.notifications = notifications;
        set.scores = SharedScores();  // none: the features' local board
        return set;
    });
}

bool IsReminderKey(const std::string& k) {
    const size_t us = k.find('_');
    return us != std::string::npos && us != 0 && us + 1 != k.size() && k.size() <= 16 &&
           k.find_first_not_of("0123456789_") == std::string::npos && k.find('_', us + 1) == std::string::npos;
}

void OpenReminder(const std::string& key) {
    if (auto n = g_notifications.lock()) n->OpenedWhileRunning(key);
    else eng::Log::Warning("notifications: reminder " + key + " opened, but this program keeps no reminders");
}

}  // namespace borough
