// The service ports: a window's subscription to the rewarded-video outcome, and the music
// that plays before the sound service is built.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "services/Services.h"

namespace {

// Checks how a rewarded-video outcome travels from the ad service's events to the listener that
// asked, and how the sound service treats music when none is supplied. Tests start from
// Services::Install({}), which fills the slots with defaults, and fire the ad events by hand. The
// services, the video flag and the saved settings outlive a test, so the teardown resets them for
// the next one.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Services::Install({}); }
    void TearDown() override {
        Services::Install({});
        SetVideoOnScreen(false);
        SaveStore::DeleteKey("SoundMusic");
    }
};

// [SECTION] Rewarded-video subscriptions

TEST_F(ServicesTest, AnOutcomeReachesTheListenerThatAskedOnceAndNoOther) {
    std::vector<const char*> heard;
    RewardedAdListener unlock, levelUp, closed;
    unlock.Subscribe([&] { heard.push_back("unlock"); }, [&] { heard.push_back("unlock skipped"); });
    levelUp.Subscribe([&] { heard.push_back("levelUp"); }, [&] { heard.push_back("levelUp skipped"); });
    closed.Subscribe([&] { heard.push_back("closed"); }, [&] { heard.push_back("closed skipped"); });
    // Three listeners are subscribed but only this one asks, so once it unsubscribes the
    // completion has nobody to go to.
    closed.Ask();
    closed.Unsubscribe();
    Services::ads().RewardedAdCompleted.Invoke();
    EXPECT_TRUE(heard.empty()) << "the window that asked has closed";

    levelUp.Ask();
    EXPECT_TRUE(levelUp.asking());
    Services::ads().RewardedAdCompleted.Invoke();
    // The first completion used up the ask, so this one adds nothing to heard.
    Services::ads().RewardedAdCompleted.Invoke();
    EXPECT_EQ(heard, (std::vector<const char*>{"levelUp"}));
    EXPECT_FALSE(levelUp.asking());
    heard.clear();
    unlock.Ask();
    levelUp.Ask();  // the later ask is the one the video is for
    Services::ads().RewardedAdSkipped.Invoke();
    EXPECT_EQ(heard, (std::vector<const char*>{"levelUp skipped"}));
    heard.clear();
    // Subscribing again keeps an ask made before.
    unlock.Ask();
    // The new callbacks replace the old pair: the earlier ask is answered with "unlock again" and
    // not with "unlock".
    unlock.Subscribe([&] { heard.push_back("unlock again"); }, [] {});
    Services::ads().RewardedAdCompleted.Invoke();
    EXPECT_EQ(heard, (std::vector<const char*>{"unlock again"}));
}

TEST_F(ServicesTest, AWindowThatClosesWhileHandlingTheCompletionHearsItOnce) {
    int calls = 0;
    RewardedAdListener window;
    // The callback ends its own subscription while the event is still being delivered, so delivery
    // has to cope with a listener leaving midway.
    window.Subscribe(
        [&] {
            ++calls;
            window.Unsubscribe();
        },
        [] {});
    window.Ask();
    Services::ads().RewardedAdCompleted.Invoke();
    // Asking after unsubscribing does not revive the subscription, so calls stays at 1.
    window.Ask();
    Services::ads().RewardedAdCompleted.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(window.active());
}

TEST_F(ServicesTest, ASubscriptionEndsSafelyWhenTheSceneGotNewServices) {
    int calls = 0;
    auto window = std::make_unique<RewardedAdListener>();
    window->Subscribe([&] { ++calls; }, [] {});
    // Nobody calls Unsubscribe here; active() has to turn false because the service it was tied to
    // has been replaced.
    Services::InstallForScene();  // the old ad service is gone
    EXPECT_FALSE(window->active());
    window.reset();  // unsubscribing from a service that no longer exists
    Services::ads().RewardedAdCompleted.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST_F(ServicesTest, EverySlotHoldsAnImplementationAndNothingIsReady) {
    Services::Install({});
    EXPECT_FALSE(Services::ads().IsRewardedReady());
    EXPECT_FALSE(Services::ads().ShowRewarded("UnlockAnimal"));
    EXPECT_EQ(Services::scores().LocalUserName(), "");
    // These calls have no expectation: returning from them shows that the slots are filled.
    Services::guide().GuideStep_1();
    Services::notifications().Schedule({"body", "5_1", 3 * 3600});
    Services::sound().Play(SoundEffect::PayCash);
}

// [SECTION] Music before the sound service

TEST_F(ServicesTest, MusicFollowsTheSettingAndWaitsForTheVideo) {
    eng::Engine engine;
    auto& audio = engine.audio();
    SaveStore::Set("SoundMusic", 1);
    SetVideoOnScreen(true);
    Services::sound().SoundBGM();
    EXPECT_FALSE(audio.IsMusicPlaying(0)) << "no music starts over a video";
    SetVideoOnScreen(false);
    Services::sound().SoundBGM();
    EXPECT_TRUE(audio.IsMusicPlaying(0));
    SaveStore::Set("SoundMusic", 0);
    Services::sound().SoundBGM();
    EXPECT_FALSE(audio.IsMusicPlaying(0)) << "switched off, the music stops";
    SaveStore::Set("SoundMusic", 1);
    Services::sound().SoundBGM();
    // The setting is still 1 here, so the silence comes from StopBGM itself.
    Services::sound().StopBGM();
    EXPECT_FALSE(audio.IsMusicPlaying(0));
}

}  // namespace
