/*
 * Plays an ad network inside the game: loads take time and may find nothing, shows may fail, and a
 * video is an overlay with a countdown. Poll, called with the time passed, moves a rewarded video
 * from loading to ready and runs the one on screen; interstitials load on a timer of their own but
 * share the screen state. Outcomes are mostly queued and told by the next Poll, the reward for a
 * finished video being told at once. However a video ends, StartLoad begins the next load. A force
 * set by SetForce replaces the chances and delays read from the settings.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

/// Lies on the overlay: tells the network when the scene takes the overlay away.
class AdVideoOverlay : public eng::Component {
public:
    // Weak, so the overlay does not keep the network alive. CloseOverlay empties it first, which
    // leaves OnDestroy to report only removals the network did not ask for.
    std::weak_ptr<SimulatedAdNetwork> network;
    void OnDestroy() override {
        if (auto n = network.lock()) n->OverlayGone();
    }
};

/// Drawn above every window of the game.
constexpr int kOverlayOrder = 1000;

// Without an engine or the key the default is used silently. A value out of range is replaced by
// the default and not clamped: a fill of 1.5 gives the default, not 1.
double Setting(const char* key, double def, double lo, double hi) {
    if (!eng::Engine::Exists()) return def;
    const auto& settings = eng::Engine::Get().settings();
    if (!settings.HasKey(key)) return def;
    const double v = settings.GetDouble(key, def);
    if (!std::isfinite(v) || v < lo || v > hi) {
        eng::Log::Warning(std::string("ads: the setting \"") + key + "\" must lie between " + std::to_string(lo) + " and " +
                          std::to_string(hi) + "; " + std::to_string(def) + " is used");
        return def;
    }
    return v;
}

eng::Text* AddText(eng::GameObject* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, int font, const std::string& text) {
    auto* rt = eng::RectTransform::Create(parent, name, eng::AnchorPreset::MiddleCenter, pos, size);
    auto* t = rt->gameObject()->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = font;
    t->color = eng::Color(1, 0.96f, 0.86f, 1);
    t->bold = true;
    return t;
}

}  // namespace

// Read anew for each load, draw or show, so a changed setting takes effect without a restart.
SimulatedAdNetwork::Config SimulatedAdNetwork::ReadConfig() {
    Config c;
    c.fill = Setting("AdsFill", c.fill, 0, 1);
    c.failure = Setting("AdsFailure", c.failure, 0, 1);
    c.loadDelay = Setting("AdsLoadDelay", c.loadDelay, 0, 600);
    c.videoSeconds = Setting("AdsVideoSeconds", c.videoSeconds, 1, 120);
    return c;
}

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Shared() {
    // Held by a shared_ptr because OpenOverlay hands out weak_from_this, which would be empty for
    // an object no shared_ptr owns.
    static std::shared_ptr<SimulatedAdNetwork> network = std::make_shared<SimulatedAdNetwork>();
    return network;
}

const char* SimulatedAdNetwork::ForceName(Force f) {
    switch (f) {
        case Force::Settings: return "settings";
        case Force::Ready: return "ready";
        case Force::None: return "none";
        case Force::Fail: return "fail";
    }
    return "?";
}

const char* SimulatedAdNetwork::StateName(State s) {
    switch (s) {
        case State::Idle: return "idle";
        case State::Loading: return "loading";
        case State::Ready: return "ready";
        case State::Showing: return "showing";
    }
    return "?";
}

void SimulatedAdNetwork::SetForce(Force force) {
    force_ = force;
    if (state_ == State::Showing) return;  // the video on screen plays on
    switch (force) {
        case Force::Ready:
        // A forced failure also looks ready: the game can then offer the video, and Show makes it
        // fail.
        case Force::Fail: state_ = State::Ready; break;
        // Poll never leaves Loading under this force, so no video becomes available until the
        // force changes.
        case Force::None: state_ = State::Loading; timer_ = 0; break;
        case Force::Settings: StartLoad(); break;
    }
}

void SimulatedAdNetwork::Init(const std::string&) {
    // A second Init must not restart a load or cut off a video on screen.
    if (initialised_) return;
    initialised_ = true;
    StartLoad();
}

void SimulatedAdNetwork::ValidateIntegration() { eng::Log::Info("ads: simulated network, no outside service"); }

// True with a chance of `share`: 0.25 gives about one in four. Shares of 0 and 1 are certain and
// use up no random number.
bool SimulatedAdNetwork::Draw(double share) {
    if (share >= 1.0) return true;
    if (share <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < share;
}

void SimulatedAdNetwork::StartLoad() {
    state_ = State::Loading;
    // Under a force there is no delay; Ready and Fail skip the loading state altogether.
    timer_ = force_ == Force::Settings ? ReadConfig().loadDelay : 0.0;
    if (force_ == Force::Ready || force_ == Force::Fail) state_ = State::Ready;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() { return state_ == State::Ready; }

void SimulatedAdNetwork::ShowRewardedVideo(const std::string&) {
    if (state_ != State::Ready) {
        Queue(Pending::ShowFailed);
        return;
    }
    Show(false);
}

bool SimulatedAdNetwork::IsInterstitialReady() { return interstitialReady_; }

void SimulatedAdNetwork::LoadInterstitial() {
    // One interstitial at a time: a request is ignored while another is loading or waiting to be
    // shown.
    if (interstitialReady_ || interstitialWanted_) return;
    interstitialWanted_ = true;
    interstitialTimer_ = force_ == Force::Settings ? ReadConfig().loadDelay : 0.0;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string&) {
    // Refused without any event, also while a video is on screen.
    if (!interstitialReady_ || state_ == State::Showing) return;
    interstitialReady_ = false;
    Show(true);
}

void SimulatedAdNetwork::LoadBanner(const std::string& size, int position) {
    eng::Log::Info("ads: banner " + (size.empty() ? std::string("default") : size) + " at " +
                   (position == 1 ? "top" : "bottom") + " (the simulated network shows no banners)");
}

void SimulatedAdNetwork::Show(bool interstitial) {
    const bool fails = force_ == Force::Fail || (force_ == Force::Settings && Draw(ReadConfig().failure));
    // Only a rewarded video can fail here; an interstitial fails while loading, in Poll, and is
    // shown even when a failure is forced.
    if (fails && !interstitial) {
        Queue(Pending::ShowFailed);
        StartLoad();
        return;
    }
    // Set together with the remaining time before the overlay opens, which picks its title and
    // first countdown from them.
    showingInterstitial_ = interstitial;
    state_ = State::Showing;
    remaining_ = ReadConfig().videoSeconds;
    OpenOverlay();
}

void SimulatedAdNetwork::Queue(Pending p) { pending_.push_back(p); }

void SimulatedAdNetwork::Poll(double dt) {
    // Events of the previous frame first, so that a show never answers inside its own call.
    std::vector<Pending> events;
    // Swapped out first, so an event queued by a listener goes into the emptied list and waits for
    // the next Poll.
    events.swap(pending_);
    for (Pending p : events) {
        switch (p) {
            case Pending::Rewarded: RewardedVideoAdRewarded.Invoke(); break;
            case Pending::ShowFailed: RewardedVideoAdShowFailed.Invoke(); break;
            case Pending::InterstitialClosed: InterstitialAdClosed.Invoke(); break;
            case Pending::InterstitialLoadFailed: InterstitialAdLoadFailed.Invoke(); break;
            case Pending::None: break;
        }
    }
    // Queued events have gone out by now, even when paused or before Init; only the timers below
    // stand still.
    if (paused_ || !initialised_) return;
    switch (state_) {
        case State::Idle: StartLoad(); break;
        case State::Loading:
            if (force_ == Force::None) break;
            timer_ -= dt;
            if (timer_ <= 0) {
                // A load that draws no fill waits the full delay again and draws anew.
                if (force_ != Force::Settings || Draw(ReadConfig().fill)) state_ = State::Ready;
                else StartLoad();  // no fill: the next load starts at once
            }
            break;
        case State::Ready: break;
        case State::Showing:
            remaining_ -= dt;
            // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end; a frame that
            // overshoots the end still gives 0.
            if (countdown_) countdown_->text = Localization::Format("AdVideoCountdown", static_cast<int>(std::ceil(std::max(0.0, remaining_))));
            if (remaining_ <= 0 && showingInterstitial_) {
                EndVideo(Pending::InterstitialClosed);
            } else if (remaining_ <= 0) {
                // The reward is told in the frame the video ends, so that it is added (and
                // saved) in that frame: a game stopped right after the video still has it.
                EndVideo(Pending::None);
                // EndVideo has already closed the overlay and left Showing, so a listener meets
                // the network busy with its next load or ready again.
                RewardedVideoAdRewarded.Invoke();
            }
            break;
    }
    // Runs beside the state above, so an interstitial goes on loading while a video plays.
    if (interstitialWanted_) {
        interstitialTimer_ -= dt;
        if (interstitialTimer_ <= 0) {
            interstitialWanted_ = false;
            if (force_ == Force::None || (force_ == Force::Settings && !Draw(ReadConfig().fill))) Queue(Pending::InterstitialLoadFailed);
            else interstitialReady_ = true;
        }
    }
}

void SimulatedAdNetwork::CloseVideo() {
    // A press that arrives after the video has ended changes nothing.
    if (state_ != State::Showing) return;
    // Before its end a rewarded video earns nothing; an interstitial simply closes.
    EndVideo(showingInterstitial_ ? Pending::InterstitialClosed : Pending::ShowFailed);
}

// The common end of a video that finishes or is closed by the player. The outcome None is queued
// too, and Poll skips it.
void SimulatedAdNetwork::EndVideo(Pending outcome) {
    CloseOverlay();
    Queue(outcome);
    showingInterstitial_ = false;
    StartLoad();
}

// The scene is destroying the overlay, so the pointers into it are dropped before anything can use
// them. A video cut off this way queues no event, neither reward nor failure, and the next load
// begins.
void SimulatedAdNetwork::OverlayGone() {
    overlay_ = nullptr;
    countdown_ = nullptr;
    if (state_ != State::Showing) return;
    showingInterstitial_ = false;
    StartLoad();
}

void SimulatedAdNetwork::OpenOverlay() {
    CloseOverlay();
    // Without an engine the video has no picture, but Poll still counts it down and ends it.
    if (!eng::Engine::Exists()) return;
    eng::Canvas* canvas = eng::Canvas::Create(eng::Engine::Get().scene(), "AdVideo", kOverlayOrder);
    eng::GameObject* root = canvas->gameObject();
    root->AddComponent<AdVideoOverlay>()->network = weak_from_this();
    auto* back = eng::RectTransform::Create(root, "AdVideoBackdrop", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
    auto* img = back->gameObject()->AddComponent<eng::Image>();
    img->color = eng::Color(0.05f, 0.04f, 0.08f, 0.97f);  // catches every press: the game waits under it
    auto* screen = eng::RectTransform::Create(root, "AdVideoScreen", eng::AnchorPreset::MiddleCenter, {0, 40}, {460, 300});
    auto* screenImg = screen->gameObject()->AddComponent<eng::Image>();
    screenImg->color = eng::Color(0.22f, 0.36f, 0.62f, 1);
    screenImg->cornerRadius = 18;
    screenImg->raycastTarget = false;
    AddText(screen->gameObject(), "AdVideoTitle", {0, 40}, {420, 60}, 32,
            LocalText(showingInterstitial_ ? "AdVideoInterstitial" : "AdVideoTitle"));
    countdown_ = AddText(root, "AdVideoCountdown", {0, -180}, {420, 50}, 26,
                         Localization::Format("AdVideoCountdown", static_cast<int>(std::ceil(remaining_))));
    auto* close = eng::RectTransform::Create(root, "CloseVideo", eng::AnchorPreset::TopRight, {-24, -24}, {64, 64});
    auto* closeImg = close->gameObject()->AddComponent<eng::Image>();
    closeImg->sprite = "Sprites/UI/Close";
    closeImg->color = eng::Color(1, 1, 1, 1);
    auto* button = close->gameObject()->AddComponent<eng::Button>();
    // The button may outlive the network, so its listener holds a weak pointer and does nothing
    // once the network is gone.
    std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
    button->onClick.AddListener([self] {
        if (auto n = self.lock()) n->CloseVideo();
    });
    overlay_ = root;
}

void SimulatedAdNetwork::CloseOverlay() {
    eng::GameObject* obj = overlay_;
    // Both pointers are cleared before the object is destroyed, so Poll cannot write to a
    // countdown text that no longer exists.
    overlay_ = nullptr;
    countdown_ = nullptr;
    if (!obj || !eng::Engine::Exists()) return;
    // Cuts the link to the network; otherwise the overlay's OnDestroy would call OverlayGone as if
    // the scene had taken it away.
    if (auto* o = obj->GetComponent<AdVideoOverlay>()) o->network.reset();
    eng::Destroy(obj);
}
