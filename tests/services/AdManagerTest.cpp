// The ad manager over a stand-in network: its analytics events, the "not ready" throttle,
// a video's outcome reaching the one window that asked for it, and its simulation mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/AdsTestSupport.h"
#include "core/Localization.h"
#include "services/AdService.h"

namespace {

using adstest::AdsScene;

TEST(AdManager, InitStartsTheNetworkOnceWithTheKeyAndNoConnectionTracking) {
    AdsScene s;
    s.ads->Init();
    s.ads->Init();
    EXPECT_EQ(s.network->inits, 1);
    EXPECT_EQ(s.network->validations, 1);
    EXPECT_FALSE(s.network->tracking);
    EXPECT_EQ(s.network->initKey, AdManager::kDefaultAppKey);

    // A key that is not 8 lowercase hexadecimal characters is not used.
    for (const char* bad : {"5B7E21C9", "5b7e21c", "5b7e21c9a", "zzzzzzzz"}) {
        s.engine.settings().SetString(AdManager::kAppKeySetting, bad);
        EXPECT_EQ(AdManager::APP_KEY_ANDROID(), AdManager::kDefaultAppKey) << bad;
    }
    s.engine.settings().SetString(AdManager::kAppKeySetting, "0a1b2c3d");
    EXPECT_EQ(AdManager::APP_KEY_ANDROID(), "0a1b2c3d");
}

TEST(AdManager, TenPressesInASecondWithoutAVideoLogNotReadyOnceAndWarnTenTimes) {
    AdsScene s;
    RewardedAdListener wheel;
    int warnings = 0;
    for (int press = 0; press < 10; ++press) {
        s.canvas->ShowRewardAd("Dial", wheel);
        // Each press (re)starts the toast with the warning.
        if (s.toast->gameObject()->activeSelf() && s.toast->ShownText() == LocalText("NetWordBroken") &&
            s.toast->timer() == 0.0f)
            ++warnings;
        s.Run(0.1);
    }
    EXPECT_EQ(warnings, 10);
    EXPECT_FALSE(IsVideoOnScreen());
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"ad_rewarded_not_ready", "ad_rewarded_not_ready_Dial"}));

    // Past 3 s since the last logged one, the next refusal is logged again.
    s.Run(2.1);
    s.canvas->ShowRewardAd("Offline", wheel);
    EXPECT_EQ(s.Count("ad_rewarded_not_ready"), 2);
    EXPECT_EQ(s.Count("ad_rewarded_not_ready_Offline"), 1);
}

TEST(AdManager, ABeginAndCompletionLogThePlaceAndAnEmptyPlaceLogsOnlyThePlainEvents) {
    AdsScene s;
    s.network->available = true;
    ASSERT_TRUE(s.ads->ShowRewarded("Offline"));
    s.network->RewardedVideoAdRewarded.Invoke();
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"ad_rewarded_begin", "ad_rewarded_begin_Offline",
                                                             "ad_rewarded_complete", "ad_rewarded_complete_Offline"}));
    s.analytics->events.clear();
    ASSERT_TRUE(s.ads->ShowRewarded(""));
    EXPECT_EQ(s.ads->m_rewardedPlace, "");
    s.network->RewardedVideoAdRewarded.Invoke();
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"ad_rewarded_begin", "ad_rewarded_complete"}));
    EXPECT_EQ(s.network->shown, (std::vector<std::string>{"Offline", ""}));
}

TEST(AdManager, AVideosOutcomeReachesOnlyTheWindowThatAskedAndOnlyOnce) {
    AdsScene s;
    std::vector<std::string> heard;
    RewardedAdListener entry, offline, wheel;
    entry.Subscribe([&] { heard.push_back("entry done"); }, [&] { heard.push_back("entry skipped"); });
    offline.Subscribe([&] { heard.push_back("offline done"); }, [&] { heard.push_back("offline skipped"); });
    wheel.Subscribe([&] { heard.push_back("wheel done"); }, [&] { heard.push_back("wheel skipped"); });

    // A video that could not start leaves its window listening, but not asking.
    s.canvas->ShowRewardAd("ShopItem", entry);
    EXPECT_FALSE(IsVideoOnScreen());
    EXPECT_FALSE(entry.asking());

    // Two windows shown, one asks: one reward, once.
    s.network->available = true;
    s.canvas->ShowRewardAd("Offline", offline);
    EXPECT_TRUE(IsVideoOnScreen());
    s.network->RewardedVideoAdRewarded.Invoke();
    s.network->RewardedVideoAdRewarded.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"offline done"}));
    heard.clear();

    // A failure reaches the asking window's skip handler only.
    s.canvas->ShowRewardAd("Dial", wheel);
    s.network->RewardedVideoAdShowFailed.Invoke();
    s.network->RewardedVideoAdRewarded.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"wheel skipped"}));
    heard.clear();

    // A window closed while its video plays is rewarded by nobody.
    s.canvas->ShowRewardAd("Dial", wheel);
    wheel.Unsubscribe();
    s.network->RewardedVideoAdRewarded.Invoke();
    EXPECT_TRUE(heard.empty());
}

TEST(AdManager, SimulationCompletesAboutTwoSecondsLaterWithoutEventsOrANetwork) {
    AdsScene s;
    s.ads->m_simulateAds = true;
    s.ads->Init();
    EXPECT_EQ(s.network->inits, 0);
    EXPECT_TRUE(s.ads->IsRewardedReady());
    int done = 0, skipped = 0, lateDone = 0;
    RewardedAdListener window, late;
    window.Subscribe([&] { ++done; }, [&] { ++skipped; });
    window.Ask();
    ASSERT_TRUE(s.ads->ShowRewarded("UFO"));
    // A window that starts listening after the video began is not the one that asked.
    late.Subscribe([&] { ++lateDone; }, [] {});
    s.Run(1.9);
    EXPECT_EQ(done, 0);
    s.Run(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(lateDone, 0);
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(s.analytics->events.empty());
    EXPECT_TRUE(s.network->shown.empty());
    EXPECT_EQ(s.ads->m_rewardedPlace, "");
    s.Run(5);
    EXPECT_EQ(done, 1);  // once
}

TEST(AdManager, AClosedInterstitialLoadsTheNextAndAFailedLoadTriesAgain) {
    AdsScene s;
    int closed = 0;
    s.ads->InterstitialAdCompleted.AddListener([&] { ++closed; });
    s.ads->ShowInterstitial("Pause");  // none ready: a load is asked for
    EXPECT_EQ(s.network->interstitialLoads, 1);
    s.network->interstitialReady = true;
    s.ads->ShowInterstitial("Pause");
    EXPECT_EQ(s.network->shown.back(), "interstitial Pause");
    s.network->InterstitialAdClosed.Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(s.network->interstitialLoads, 2);
    s.network->InterstitialAdLoadFailed.Invoke();
    EXPECT_EQ(s.network->interstitialLoads, 3);
}

}  // namespace
