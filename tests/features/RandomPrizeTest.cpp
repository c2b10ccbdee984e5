// Random prize events: when the timer gives prizes, what the coin offer is worth, and how the
// window's offer ends.
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "core/GameRandom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/GameHelper.h"
#include "features/RandomGiftTimer.h"
#include "features/RandomPrizeController.h"

using featuretest::FeatureTest;

namespace {

/// An ad network that always shows: the test says when the video ends.
class ShowingAds : public NullAds {
public:
    bool IsRewardedReady() override { return ready; }
    bool ready = true;
    // Reports a started video but raises nothing; the test invokes RewardedAdCompleted itself to
    // mark the end.
    bool ShowRewarded(const std::string&) override { return true; }
};

class RandomPrizeTest : public FeatureTest {
protected:
    /// The prize window with its widgets, bound to the controller with the HUD icon.
    RandomPrizeView& Window() {
        CanvasManager& cm = Canvas();
        eng::GameObject* root = eng::RectTransform::Create(canvasRoot(), "RandomPrizeWindow")->gameObject();
        // The names matter: the view's ui_BtnClose takes the descendant called BtnClose. The
        // widgets must therefore exist before Bind below.
        for (const char* name : {"BtnClose", "BtnGetPrize"})
            eng::RectTransform::Create(root, name)->gameObject()->AddComponent<eng::Button>();
        for (const char* name : {"SpeakText", "AdsPridetxt"})
            eng::RectTransform::Create(root, name)->gameObject()->AddComponent<eng::Text>();
        eng::RectTransform::Create(root, "AnimalImg")->gameObject()->AddComponent<eng::Image>();
        root->SetActive(false);
        cm.RandomPrizeWindow = root;
        RandomPrizeController::Instance().Bind(root, cm.shandong, GameHelper::Instance());
        return *RandomPrizeController::Instance().view();
    }
    // The kind goes into the model first because ShowPrize takes no argument for it.
    void Offer(RandomPrizeKind kind) {
        RandomPrizeController::Instance().model().kind = kind;
        RandomPrizeController::Instance().ShowPrize();
    }
    // Kept by the fixture as well as by the installed services, so a test can still change ready
    // and raise the completed event.
    std::shared_ptr<ShowingAds> ads = std::make_shared<ShowingAds>();
};

}  // namespace

TEST_F(RandomPrizeTest, TimerGivesTheFirstPrizeAfter300SecondsTheSecond300LaterThenEvery180To299) {
    GameRandom::Seed(11);
    RandomGiftTimer& timer = RandomGiftTimer::Instance();
    timer.Reset();
    std::vector<int64_t> given;
    int64_t now = 100000;
    timer.deliver = [&](RandomPrizeKind) { given.push_back(now); };
    // One look a second: game time runs a little faster than the clock, so every look passes
    // the once-a-second gate.
    auto gameTime = [&] { return static_cast<double>(now - 100000) * 1.01 + 2; };
    // These 200 looks happen with the timer off and must not count towards a prize: waiting runs
    // from enabledAt, so the first one comes at 100200 + 300 = 100500.
    for (; now < 100000 + 200; ++now) timer.Tick(now, gameTime());
    EXPECT_TRUE(given.empty()) << "nothing before the guide switches the timer on";
    timer.enabled = true;
    timer.enabledAt = now;
    const int64_t on = now;
    for (; now < on + 3000; ++now) timer.Tick(now, gameTime());
    // Even with the longest gaps, 299 seconds each after the first 600, 3000 seconds hold more
    // than six prizes. The check also guards the indexing below.
    ASSERT_GE(given.size(), 6u);
    EXPECT_EQ(given[0] - on, 300);
    EXPECT_EQ(given[1] - given[0], 300);
    // Starts at 2 because the gap before prize 1 is the fixed 300, outside the random range.
    for (size_t i = 2; i < given.size(); ++i) {
        EXPECT_GE(given[i] - given[i - 1], 180) << i;
        EXPECT_LE(given[i] - given[i - 1], 299) << i;
    }
    EXPECT_EQ(SaveStore::GetString(RandomGiftTimer::kStageKey), "FIRST_RandowGiftTime");
    // The callback refers to locals of this test and the timer outlives them, so it is cleared.
    timer.deliver = nullptr;
}

TEST_F(RandomPrizeTest, TimerTicksAtMostOnceASecondOfGameTime) {
    RandomGiftTimer& timer = RandomGiftTimer::Instance();
    timer.Reset();
    int given = 0;
    timer.deliver = [&](RandomPrizeKind) { ++given; };
    timer.enabled = true;
    timer.enabledAt = 0;
    timer.Tick(300, 5.0);
    EXPECT_EQ(given, 1);
    // By the clock the second prize is due at 600, so only the game-time gate holds it back. At
    // 6.1 the last look is 1.1 s old and the same clock value delivers.
    timer.Tick(600, 5.5);  // half a second later in game time: no look at the clock
    EXPECT_EQ(given, 1);
    timer.Tick(600, 6.1);
    EXPECT_EQ(given, 2);
    timer.deliver = nullptr;
}

TEST_F(RandomPrizeTest, CoinOfferIsAnHourOfIncomeAtTheIncomesExponent) {
    PlayerState::incomeSecond = BigValue(2.5, 3);
    // 2.5 a second over 3600 seconds is 9000; the exponent 3 passes through unchanged.
    EXPECT_EQ(GameHelper::IncomeOf(3600), BigValue(9000, 3));
    RandomPrizeView& v = Window();
    Offer(RandomPrizeKind::OneHourCoin);
    EXPECT_EQ(v.coinPrize, BigValue(9000, 3));
    EXPECT_TRUE(v.gameObject()->activeSelf());
    EXPECT_NE(v.ui_AdsPridetxt->text.find(BigValue(9000, 3).ToString()), std::string::npos) << v.ui_AdsPridetxt->text;
    EXPECT_EQ(v.ui_AnimalImg->sprite.rfind("chatu/", 0), 0u);
}

TEST_F(RandomPrizeTest, APrizeDueWhileTheShopIsOpenIsDroppedNotKept) {
    RandomPrizeView& v = Window();
    Canvas().store->SetActive(true);
    Offer(RandomPrizeKind::FiveDiamond);
    EXPECT_FALSE(v.gameObject()->activeSelf());
    EXPECT_FALSE(v.listening());
    Canvas().store->SetActive(false);
    // A second of frames with the shop closed gives the offer time to appear, had it been kept.
    Run(1);
    EXPECT_FALSE(v.gameObject()->activeSelf()) << "the offer is not kept for later";
    EXPECT_FALSE(Canvas().shandong->activeSelf());
}

TEST_F(RandomPrizeTest, ClosingEndsTheOfferSoALaterVideoGrantsNothingHere) {
    Services::Install({.ads = ads, .analytics = analytics});
    PlayerState::diamonds = BigValue(0, 0);
    RandomPrizeView& v = Window();
    // Switched on by hand so that its going off after the close is a real change.
    Canvas().shandong->SetActive(true);
    Offer(RandomPrizeKind::FiveDiamond);
    ASSERT_TRUE(v.listening());
    v.ui_BtnClose->Click();
    EXPECT_FALSE(v.gameObject()->activeSelf());
    EXPECT_FALSE(v.listening());
    EXPECT_FALSE(Canvas().shandong->activeSelf());
    // With no offer listening, the completed event finds nobody to pay and the balance stays at
    // zero.
    ads->RewardedAdCompleted.Invoke();
    EXPECT_EQ(PlayerState::diamonds, BigValue(0, 0));

    // Watched while open, the same offer pays.
    Offer(RandomPrizeKind::FiveDiamond);
    v.ui_BtnGetPrize->Click();
    ads->RewardedAdCompleted.Invoke();
    // Exactly 5, not 10: the closed offer's listener is gone, so one event pays once.
    EXPECT_EQ(PlayerState::diamonds, BigValue(5, 0));
    EXPECT_FALSE(v.gameObject()->activeSelf());
}

TEST_F(RandomPrizeTest, TwoGiftBoxesOfOneLevelAreOwedAfterTheVideo) {
    Services::Install({.ads = ads, .analytics = analytics});
    PlayerState::maxBuildLv = 8;
    // Static state: cleared here so the size counts this offer's boxes, and again at the end so
    // later tests owe none.
    PlayerState::pendingBoxLevels.clear();
    RandomPrizeView& v = Window();
    Offer(RandomPrizeKind::TwoGiftBox);
    v.ui_BtnGetPrize->Click();
    ads->RewardedAdCompleted.Invoke();
    ASSERT_EQ(PlayerState::pendingBoxLevels.size(), 2u);
    // Which level was drawn is left open; the boxes must share it, and the saved text must match
    // the list.
    EXPECT_EQ(PlayerState::pendingBoxLevels[0], PlayerState::pendingBoxLevels[1]);
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), PlayerState::BoxLevelsToText(PlayerState::pendingBoxLevels));
    PlayerState::pendingBoxLevels.clear();
}

// Each prize says what it gave, with its icon, once the video is watched; without a video
// ready there is no button to ask for one.
TEST_F(RandomPrizeTest, EachPrizeSaysWhatItGaveAndIsOfferedOnlyWhileAVideoCanBeWatched) {
    struct Case {
        RandomPrizeKind kind;
        const char* icon;
        std::string text;
    };
    // At exponent 0 an hour is 2.5 * 3600 = 9000, the source of the 9,000 in the first case's
    // text.
    PlayerState::incomeSecond = BigValue(2.5, 0);
    const Case cases[] = {
        {RandomPrizeKind::OneHourCoin, "Sprites/UI/Coin", "You won 9,000 coins!"},
        {RandomPrizeKind::TwoGiftBox, "Sprites/UI/Gift", "You won 2 gift boxes!"},
        {RandomPrizeKind::FiveDiamond, "Sprites/UI/Diamond", "You won 5 diamonds!"},
    };
    std::vector<std::pair<std::string, std::string>> said;
    Canvas().congratulate = [&said](const std::string& icon, const std::string& text, float, float, bool,
                                    std::function<void(int)>) { said.emplace_back(icon, text); };
    Services::Install({.ads = ads, .analytics = analytics});
    RandomPrizeView& v = Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // One window and one list serve all three cases, so the list is emptied to let the size
        // check count this prize alone.
        said.clear();
        ads->ready = false;
        Offer(c.kind);
        Run(0.1);
        ASSERT_TRUE(v.gameObject()->activeSelf());
        EXPECT_FALSE(v.ui_BtnGetPrize->gameObject()->activeSelf()) << "no video to watch, no offer of one";
        // No new offer is made: the open window has to notice the change within 0.1 s of frames
        // and bring the button back.
        ads->ready = true;
        Run(0.1);
        ASSERT_TRUE(v.ui_BtnGetPrize->gameObject()->activeSelf());
        v.ui_BtnGetPrize->Click();
        ads->RewardedAdCompleted.Invoke();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].first, c.icon);
        EXPECT_EQ(said[0].second, c.text);
    }
    PlayerState::pendingBoxLevels.clear();
}
