#include "services/Services.h"

#include <utility>

namespace {

template <class Port, class Null>
void Fill(std::shared_ptr<Port>& slot) {
    if (!slot) slot = std::make_shared<Null>();
}

Services::Set WithNulls(Services::Set set) {
    Fill<AdService, NullAds>(set.ads);
    Fill<SoundService, DeviceMusicOnly>(set.sound);
    Fill<GuideService, NullGuide>(set.guide);
    Fill<AnalyticsService, LogOnlyAnalytics>(set.analytics);
    Fill<NotificationService, NullNotifications>(set.notifications);
    Fill<RatingService, NullRating>(set.rating);
    Fill<GameService, NullGameService>(set.scores);
    return set;
}

std::function<Services::Set()>& Provider() {
    static std::function<Services::Set()> provider;
    return provider;
}

std::function<void(Services::Set&)>& Defaults() {
    static std::function<void(Services::Set&)> defaults;
    return defaults;
}

}  // namespace

Services::Set& Services::slots() {
    static Set set = WithNulls({});
    return set;
}

void Services::SetVideoShowing(bool on) {
    SetVideoOnScreen(on);
    if (on) sound().StopBGM();
    else sound().SoundBGM();
}

void Services::InstallForScene() {
    Set set = Provider() ? Provider()() : Set{};
    if (Defaults()) Defaults()(set);
    Install(std::move(set));
}

void Services::SetDefaults(std::function<void(Set&)> fill) { Defaults() = std::move(fill); }

void Services::SetProvider(std::function<Set()> provider) { Provider() = std::move(provider); }

void Services::Install(Set set) { slots() = WithNulls(std::move(set)); }

// A listener subscribes to the ad service of the scene now installed: it is defined with the
// slots it reads, so that the ad port needs nothing of the services that hold it.
void RewardedAdListener::Subscribe(std::function<void()> completed, std::function<void()> skipped) {
    Release();  // an ask made before subscribing again still holds
    std::shared_ptr<AdService> ads = Services::adsShared();
    completedId_ = ads->RewardedAdCompleted.AddListener([this, f = std::move(completed)] {
        if (!TakeOutcome()) return;
        // Taken first: the window's handler may ask for another video.
        std::function<void()> watched = std::move(watched_);
        watched_ = nullptr;
        f();
        if (watched) watched();
    });
    skippedId_ = ads->RewardedAdSkipped.AddListener([this, f = std::move(skipped)] {
        if (TakeOutcome()) f();
    });
    service_ = ads;
}
