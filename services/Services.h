#pragma once
// Services: the one way every scene script reaches the outside services (ads, sound, the
// guide, analytics, notifications, rating, the game service, the player's save transfer). Each slot always holds an
// implementation: the null one until a real one is installed. A scene's builder calls
// InstallForScene first; the host may choose what each scene gets with SetProvider (a
// provider may hand out the same object to every scene, like a process-wide ad network).
#include <functional>
#include <memory>

#include "services/AdService.h"
#include "services/AnalyticsService.h"
#include "services/GameService.h"
#include "services/GuideService.h"
#include "services/NotificationService.h"
#include "services/RatingService.h"
#include "services/SaveTransferService.h"
#include "services/SoundService.h"

class Services {
public:
    /// One implementation per port; an empty slot means the null implementation.
    struct Set {
        std::shared_ptr<AdService> ads{};
        std::shared_ptr<SoundService> sound{};
        std::shared_ptr<GuideService> guide{};
        std::shared_ptr<AnalyticsService> analytics{};
        std::shared_ptr<NotificationService> notifications{};
        std::shared_ptr<RatingService> rating{};
        std::shared_ptr<GameService> scores{};
        std::shared_ptr<SaveTransferService> saves{};
    };

    static AdService& ads() { return *slots().ads; }
    static SoundService& sound() { return *slots().sound; }
    static GuideService& guide() { return *slots().guide; }
    static AnalyticsService& analytics() { return *slots().analytics; }
    static NotificationService& notifications() { return *slots().notifications; }
    static RatingService& rating() { return *slots().rating; }
    static GameService& scores() { return *slots().scores; }
    static SaveTransferService& saves() { return *slots().saves; }
    /// The ad service as shared, for subscriptions that must outlive a replacement safely.
    static std::shared_ptr<AdService> adsShared() { return slots().ads; }

    /// A video starts (true) or has ended (false): the on-screen flag (the session's `isAd`)
    /// is set and the music stops or resumes.
    static void SetVideoShowing(bool on);

    /// Installs what the provider gives for a new scene (nothing set: every null one).
    static void InstallForScene();
    /// Chooses the implementations each new scene gets; nullptr: the null ones.
    static void SetProvider(std::function<Set()> provider);
    /// Fills what the provider left empty, before the null implementations take the rest (the
    /// game's own services of the layers above, such as the guide).
    static void SetDefaults(std::function<void(Set&)> fill);
    /// Puts `set` in place now (empty slots get the null implementation); tests and tools.
    static void Install(Set set);

private:
    static Set& slots();
};
