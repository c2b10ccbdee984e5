#pragma once
// Stand-ins for the ad network and the analytics sinks, and a bare scene with the interface's
// controller and its warning toast, for the tests of the ad manager and its windows.
#include <memory>
#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/WarningView.h"

namespace adstest {

/// A network whose availability the test sets; it records what it was asked.
class FakeNetwork : public AdNetwork {
public:
    bool available = false;
    bool interstitialReady = false;
    std::vector<std::string> shown;
    std::string initKey;
    int inits = 0, validations = 0, interstitialLoads = 0;
    bool tracking = true;

    void Init(const std::string& key) override {
        ++inits;
        initKey = key;
    }
    void ShouldTrackNetworkState(bool track) override { tracking = track; }
    void ValidateIntegration() override { ++validations; }
    bool IsRewardedVideoAvailable() override { return available; }
    void ShowRewardedVideo(const std::string& place) override { shown.push_back(place); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowInterstitial(const std::string& place) override { shown.push_back("interstitial " + place); }
    void LoadBanner(const std::string&, int) override {}
    void OnApplicationPause(bool) override {}
    void Poll(double) override {}
};

class RecordingAnalytics : public AnalyticsService {
public:
    std::vector<std::string> events;
    void Init() override {}
    void LogEvent(const std::string& name, const std::string& = "1") override { events.push_back(name); }
};

/// An engine with a bare scene holding the CanvasManager and a warning toast; the scene's ad
/// service is an AdManager over FakeNetwork, its analytics a recorder.
class AdsScene {
public:
    AdsScene() {
        SaveStore::Bind(&engine.settings());
        eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
        network = std::make_shared<FakeNetwork>();
        ads = std::make_shared<AdManager>(network);
        ads->AttachToScene();
        analytics = std::make_shared<RecordingAnalytics>();
        Services::Set set;
        set.ads = ads;
        set.analytics = analytics;
        Services::Install(set);
        eng::GameObject* root = engine.scene().CreateObject("Canvas");
        canvas = root->AddComponent<CanvasManager>();
        HandInCanvasManager(canvas);
        eng::GameObject* warning = engine.scene().CreateObject("Warning", root);
        auto* text = engine.scene().CreateObject("m_text", warning)->AddComponent<eng::Text>();
        toast = warning->AddComponent<WarningView>();
        toast->m_text = text;
        warning->SetActive(false);
        canvas->Warning = warning;
    }
    ~AdsScene() {
        Services::Install({});
        SetVideoOnScreen(false);
        SaveStore::Bind(nullptr);
    }
    /// Runs frames of 1/30 s covering `seconds`.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) engine.Step(1.0 / 30);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e == event ? 1 : 0;
        return n;
    }

    eng::Engine engine;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<AdManager> ads;
    std::shared_ptr<RecordingAnalytics> analytics;
    CanvasManager* canvas = nullptr;
    WarningView* toast = nullptr;
};

}  // namespace adstest
