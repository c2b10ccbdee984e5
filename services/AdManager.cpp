/*
 * Runs rewarded videos, interstitials and banners over a replaceable network and turns the
 * network's signals into the broadcasts that windows listen to. Instance ties the shared manager
 * to the current scene, whose component then calls Update and EndOfFrame through a weak pointer.
 * Update ages the "not ready" log throttle and polls the network, while EndOfFrame finishes
 * simulated ads. A real show returns through the four network listeners that SetNetwork registers;
 * a simulated one waits in simulations_ and returns through Complete. SetNetwork has to come
 * before Init, which starts only the network held at that moment.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/Services.h"
#include "core/Statistics.h"

namespace {

/// The scene's "AdManager" object: drives the process's manager every frame.
class AdManagerObject : public eng::Component {
public:
    // Weak, so a scene object does not keep the manager alive; once the manager is gone the three
    // callbacks do nothing.
    std::weak_ptr<AdManager> manager;

    void Update() override {
        if (auto m = manager.lock()) m->Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
    }
    void LateUpdate() override {
        if (auto m = manager.lock()) m->EndOfFrame();
    }
    void OnApplicationPause(bool paused) override {
        if (auto m = manager.lock()) m->OnApplicationPause(paused);
    }
};

// Exact length and lower case both count: "0012abcd" passes, "0012ABCD" and "0012abc" do not.
bool IsAppKey(const std::string& key) {
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string AdManager::APP_KEY_ANDROID() {
    if (!eng::Engine::Exists()) return kDefaultAppKey;
    const auto& settings = eng::Engine::Get().settings();
    // An absent setting falls back silently; only one that is present but malformed reaches the
    // warning below.
    if (!settings.HasKey(kAppKeySetting)) return kDefaultAppKey;
    const std::string key = settings.GetString(kAppKeySetting);
    if (IsAppKey(key)) return key;
    eng::Log::Warning(std::string("ads: the setting \"") + kAppKeySetting +
                      "\" is not 8 lowercase hexadecimal characters; the built-in application key is used");
    return kDefaultAppKey;
}

// Going through SetNetwork makes network_ non-null from construction on, which the other methods
// rely on when they dereference it unchecked.
AdManager::AdManager(std::shared_ptr<AdNetwork> network) { SetNetwork(std::move(network)); }

// The listeners capture a raw this and the network is shared, so it may outlive the manager; they
// must be gone before the manager is.
AdManager::~AdManager() { Unlisten(); }

std::shared_ptr<AdManager> AdManager::Instance() {
    if (!m_instance) m_instance = std::make_shared<AdManager>();
    // Attaching needs the shared_ptr made above, because weak_from_this is empty until one owns
    // the object. It is repeated on each call since the current scene may have changed.
    m_instance->AttachToScene();
    return m_instance;
}

void AdManager::Unlisten() {
    // The count and the indexes below mirror the list in SetNetwork; a listener added there must
    // be added here too, or this returns early and removes none. After a removal the list is
    // empty, so a second call does nothing.
    if (!network_ || listenIds_.size() != 4) return;
    network_->RewardedVideoAdRewarded.RemoveListener(listenIds_[0]);
    network_->RewardedVideoAdShowFailed.RemoveListener(listenIds_[1]);
    network_->InterstitialAdClosed.RemoveListener(listenIds_[2]);
    network_->InterstitialAdLoadFailed.RemoveListener(listenIds_[3]);
    listenIds_.clear();
}

void AdManager::SetNetwork(std::shared_ptr<AdNetwork> network) {
    // Must precede the assignment: the stored ids belong to the old network.
    Unlisten();
    network_ = network ? std::move(network) : std::make_shared<NoAdNetwork>();
    listenIds_ = {
        network_->RewardedVideoAdRewarded.AddListener([this] { RewardedVideoAdRewardedEvent(); }),
        network_->RewardedVideoAdShowFailed.AddListener([this] { RewardedVideoAdShowFailedEvent(); }),
        network_->InterstitialAdClosed.AddListener([this] { InterstitialAdClosedEvent(); }),
        network_->InterstitialAdLoadFailed.AddListener([this] { InterstitialAdLoadFailedEvent(); }),
    };
}

void AdManager::AttachToScene() {
    if (!eng::Engine::Exists()) return;
    eng::Scene& scene = eng::Engine::Get().scene();
    // An object whose manager is another one, or has expired, does not count, so a new object is
    // created for this manager.
    if (auto* existing = scene.FindObjectOfType<AdManagerObject>(true))
        if (existing->manager.lock().get() == this) return;
    eng::GameObject* obj = scene.CreateObject(CLASS_NAME);
    obj->AddComponent<AdManagerObject>()->manager = weak_from_this();
}

void AdManager::Log(const std::string& event) { Services::analytics().LogEvent(event); }

// [SECTION] AdService

void AdManager::Init() {
    if (m_init) return;
    // Set in simulation mode as well, so a later Init does not start the network once simulation
    // is switched off.
    m_init = true;
    if (m_simulateAds) return;
    network_->Init(APP_KEY_ANDROID());
    network_->ShouldTrackNetworkState(false);
    network_->ValidateIntegration();
}

bool AdManager::IsRewardedReady() { return m_simulateAds || network_->IsRewardedVideoAvailable(); }

bool AdManager::ShowRewarded(const std::string& place) {
    if (m_simulateAds) {
        eng::Log::Warning("AdManager ShowRewarded: " + place);
        SimulateAd(false);
        return true;
    }
    if (network_->IsRewardedVideoAvailable()) {
        network_->ShowRewardedVideo(place);
        Log(EVENT_AD_REWARDED);
        // The place is kept for the completion events, as the network's signal carries no
        // argument. An empty one clears the previous video's place; "Levelup" logs
        // "ad_rewarded_begin" and then "ad_rewarded_begin_Levelup".
        if (place.empty()) {
            m_rewardedPlace.clear();
        } else {
            Log(std::string(EVENT_AD_REWARDED) + STRING_UNDERLIEN + place);
            m_rewardedPlace = place;
        }
        return true;
    }
    // The throttle silences only the logging: the answer is false either way. One flag covers
    // every place, so a refusal for one place also mutes the next place's.
    if (!m_canLogRewardedNotReady) return false;
    m_canLogRewardedNotReady = false;
    m_countTimeCanLogRewardedNotReady = 0;
    Log(EVENT_REWARDED_NOT_READY);
    if (!place.empty()) Log(std::string(EVENT_REWARDED_NOT_READY) + STRING_UNDERLIEN + place);
    return false;
}

bool AdManager::IsInterstitialReady() { return m_simulateAds || network_->IsInterstitialReady(); }

void AdManager::ShowInterstitial(const std::string& place) {
    if (m_simulateAds) {
        eng::Log::Warning("AdManager ShowInterstitial " + place);
        SimulateAd(true);
        return;
    }
    // When none is ready this call only requests a load; the caller has to ask again to get one
    // shown.
    if (network_->IsInterstitialReady()) network_->ShowInterstitial(place);
    else network_->LoadInterstitial();
}

void AdManager::ShowBanner(const std::string& size, int position) {
    if (m_simulateAds) {
        eng::Log::Warning("AdManager ShowBanner " + (size.empty() ? std::string("default") : size) + " " +
                          std::to_string(position));
        return;
    }
    network_->LoadBanner(size, position);
}

// [SECTION] Per frame

void AdManager::Update(double dt, double unscaledDt) {
    if (!m_canLogRewardedNotReady) {
        // Counts game time, so the wait stretches when the game runs slowly and stands still while
        // dt is 0.
        m_countTimeCanLogRewardedNotReady += static_cast<float>(dt);
        if (m_countTimeCanLogRewardedNotReady > LOG_INTERVAL_TIME_REWARDED_NOT_READY) m_canLogRewardedNotReady = true;
    }
    if (!m_simulateAds) network_->Poll(unscaledDt);
}

void AdManager::SimulateAd(bool interstitial) {
    Simulation s;
    s.startReal = eng::Time::unscaledTime();
    s.interstitial = interstitial;
    // Complete later compares these ids with the listeners of that moment.
    s.subscribers = interstitial ? InterstitialAdCompleted.ListenerIds() : RewardedAdCompleted.ListenerIds();
    simulations_.push_back(std::move(s));
}

void AdManager::EndOfFrame() {
    const double now = eng::Time::unscaledTime();
    const int64_t frame = eng::Time::frameCount();
    std::vector<Simulation> due;
    for (auto it = simulations_.begin(); it != simulations_.end();) {
        if (it->dueFrame < 0) {
            // With a start at 10.0, a frame at exactly 12.0 still waits. If frame 700 sees 12.02,
            // dueFrame becomes 701 and the ad completes at the end of frame 701.
            if (now - it->startReal > kSimulatedSeconds) it->dueFrame = frame + 1;
            ++it;
        } else if (frame >= it->dueFrame) {
            // Taken out of simulations_ before any handler runs, because a handler may start
            // another simulated ad and so grow the vector being walked.
            due.push_back(std::move(*it));
            it = simulations_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Simulation& s : due) Complete(s);
}

void AdManager::Complete(const Simulation& s) {
    // The completion goes to those who listened when the video started and still listen: a
    // window that has been closed (or destroyed) meanwhile is not called.
    eng::Signal<> completion = s.interstitial ? InterstitialAdCompleted : RewardedAdCompleted;
    // Late joiners are dropped too: with 3 and 5 recorded at the start and 5 and 8 listening now,
    // only 5 is called. The filtering is done on the local signal, not on the member.
    for (int id : completion.ListenerIds())
        if (std::find(s.subscribers.begin(), s.subscribers.end(), id) == s.subscribers.end()) completion.RemoveListener(id);
    completion.Invoke();
}

void AdManager::OnApplicationPause(bool paused) {
    if (!m_simulateAds) network_->OnApplicationPause(paused);
}

// [SECTION] Network events

void AdManager::RewardedVideoAdRewardedEvent() {
    // Counted before the broadcast, so handlers already see the new total. Simulated videos go
    // through Complete and never reach this counter or these log events.
    Statistics::Add(Statistics::Counter::VideosWatched);
    RewardedAdCompleted.Invoke();
    Log(EVENT_AD_REWARDED_COMPLETE);
    if (!m_rewardedPlace.empty()) Log(std::string(EVENT_AD_REWARDED_COMPLETE) + STRING_UNDERLIEN + m_rewardedPlace);
}

void AdManager::RewardedVideoAdShowFailedEvent() { RewardedAdSkipped.Invoke(); }

void AdManager::InterstitialAdClosedEvent() {
    // The next interstitial is requested before listeners hear that this one closed.
    network_->LoadInterstitial();
    InterstitialAdCompleted.Invoke();
}

void AdManager::InterstitialAdLoadFailedEvent() { network_->LoadInterstitial(); }
