#include "app/ServiceBackends.h"

#include <memory>

#include "platform/services/GameAds.h"
#include "services/AdManager.h"
#include "platform/services/JsonLineAnalytics.h"
#include "platform/services/ProfileNotifications.h"
#include "services/Services.h"
#include "services/SoundManagerService.h"

namespace borough {

void InstallServiceBackends(const ServiceBackendOptions& options) {
    // One ad network, one analytics fan-out and one notification schedule for the whole
    // process; each scene gets its own sound manager (its creation brings the music in line).
    AnalyticsPackages packages{std::make_shared<JsonLineAttribution>(), std::make_shared<JsonLineAppAnalytics>()};
    auto analytics = std::make_shared<SinkAnalytics>(packages);
    auto notifications = std::make_shared<ProfileNotifications>(std::make_unique<NotifySendNotifier>(),
                                                                options.openedNotification, options.gameCommand);
    Services::SetProvider([analytics, notifications] {
        Services::Set set;
        set.ads = GameAds();  // the process's ad network, the same for every scene
        set.sound = std::make_shared<SoundManagerService>();
        set.analytics = analytics;
        set.notifications = notifications;
        return set;
    });
}

}  // namespace borough
