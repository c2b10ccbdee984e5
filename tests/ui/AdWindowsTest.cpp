// The windows that offer a video, on a bare scene over a stand-in network: offline earnings,
// the lucky wheel, the balloon's offer and the daily reward.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "core/GameClock.h"
#include "core/GameRandom.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "ui/CommonAdWindowView.h"
#include "ui/DailyRewardWindow.h"
#include "ui/DialView.h"
#include "ui/OfflineWindowView.h"

namespace {

// Opens the four windows that offer a video and follows each offer from the request, through the
// ad network's event, to the coins, diamonds, boxes or boost it pays. The fixture fixes the clock
// and resets the shared player and session state, since rewards land there and not in the windows.
// Windows are built hidden; a test sets up its data first and then activates the root, which runs
// the opening code. Complete and Fail play the network's part, and the rules that need no scene
// are tested as plain functions.
constexpr int64_t kNow = 1767225600 + 12 * 3600;  // 2026-01-01 12:00 UTC

// A BigValue is a mantissa times a power of 1000, so 18 with exponent 1 gives 18000. Good enough
// for the small amounts compared here.
double Plain(const BigValue& v) { return v.Mantissa() * std::pow(1000.0, v.Exponent()); }

class AdWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Application::SetFixedWallClock(kNow);
        // TearDown restores by position, so the order coins, diamonds, income has to stay the same
        // in both places.
        saved_ = {PlayerState::coins, PlayerState::diamonds, PlayerState::incomeSecond};
        PlayerState::coins = BigValue(0, 0);
        PlayerState::diamonds = BigValue(0, 0);
        // Ten coins a second with all multipliers at 1, so expected amounts can be worked out by
        // hand.
        PlayerState::incomeSecond = BigValue(10, 0);
        PlayerState::incomeBuffNum = 1;
        PlayerState::offLineIncomeBuffNum = 1;
        PlayerState::buffIncomeTime = 0;
        PlayerState::speedBuffTime = 0;
        // High enough for completed videos to count for the daily task, which needs building level
        // 6.
        PlayerState::maxBuildLv = 12;
        PlayerState::pendingBoxLevels.clear();
        // Left empty on purpose: opening the wheel fills the rows, and the boost test reads them
        // afterwards.
        PlayerState::dialRows.clear();
        SessionState::isIncomeUp = false;
        SessionState::isSpeedUp = false;
        s_.canvas->dailyBtn = s_.engine.scene().CreateObject("dailyBtn");
    }
    void TearDown() override {
        // Player and session state are static and outlive the scene, so what the windows granted
        // is undone here.
        PlayerState::coins = saved_[0];
        PlayerState::diamonds = saved_[1];
        PlayerState::incomeSecond = saved_[2];
        PlayerState::incomeBuffNum = 1;
        PlayerState::buffIncomeTime = 0;
        PlayerState::speedBuffTime = 0;
        PlayerState::maxBuildLv = 1;
        PlayerState::offlineSeconds = 0;
        PlayerState::boostTimeAtReturn = 0;
        PlayerState::pendingBoxLevels.clear();
        PlayerState::dialRows.clear();
        SessionState::isIncomeUp = false;
        SessionState::isSpeedUp = false;
        SessionState::isUILayer = false;
        eng::Application::SetFixedWallClock(0);
    }
    /// A hidden window root carrying view T.
    template <class T>
    T* Window(const char* name) {
        eng::GameObject* root = s_.engine.scene().CreateObject(name, s_.canvas->gameObject());
        // Hiding the root before the view is added keeps the opening code from running until the
        // test activates it with its data in place.
        root->SetActive(false);
        return root->AddComponent<T>();
    }
    // Fires the event whether or not a video was asked for, which lets tests send late and
    // unwanted completions.
    void Complete() { s_.network->RewardedVideoAdRewarded.Invoke(); }
    void Fail() { s_.network->RewardedVideoAdShowFailed.Invoke(); }

    adstest::AdsScene s_;
    std::vector<BigValue> saved_;
};

// [SECTION] Offline earnings

TEST(OfflineEarnings, TheSecondsTheSpeedBoostCoveredCountTwice) {
    // The boost counts for no longer than the time away: 7200 + 1800 = 9000, but 600 s away with
    // 10800 s of boost adds just 600, giving 1200. With no time away, a boost of 500 s earns
    // nothing.
    struct Case {
        int64_t away;
        double boost;
        double effective;
    } cases[] = {
        {7200, 1800, 9000},   // 2 h away, 30 min of boost
        {600, 10800, 1200},   // 10 min away, 3 h of boost
        {600, 0, 600},
        {0, 500, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(OfflineWindowView::EffectiveSeconds(c.away, c.boost), c.effective) << c.away;
}

TEST(OfflineEarnings, TheTimeAwayReadsHoursMinutesSecondsInTwoDigits) {
    // 3725 = 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(OfflineWindowView::TimeText(3725), "01 : 02 : 05");
    EXPECT_EQ(OfflineWindowView::TimeText(59), "00 : 00 : 59");
    EXPECT_EQ(OfflineWindowView::TimeText(7200), "02 : 00 : 00");
}

TEST_F(AdWindowsTest, ClosingTheOfflineWindowPaysTheBaseOnceAndTheVideoThreeTimesThenNothingMore) {
    auto* view = Window<OfflineWindowView>("OfflineWindow");
    // Must be set before the window is activated, since the amount is worked out on opening.
    PlayerState::offlineSeconds = 3600;
    PlayerState::boostTimeAtReturn = 0;
    // Half the online rate: 10/s x 0.5 x 3600 s.
    view->gameObject()->SetActive(true);
    EXPECT_TRUE(s_.canvas->isShowOfflinewView);
    EXPECT_TRUE(s_.canvas->isUILayer);
    EXPECT_DOUBLE_EQ(Plain(view->offlineAmount), 18000);
    // Hiding the window is what pays the base amount; no button is involved.
    view->gameObject()->SetActive(false);
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 18000);
    EXPECT_FALSE(s_.canvas->isShowOfflinewView);
    EXPECT_FALSE(s_.canvas->isUILayer);

    // offlineSeconds is still 3600, so the second opening offers 18000 again and the video pays
    // three times that, 54000.
    PlayerState::coins = BigValue(0, 0);
    view->gameObject()->SetActive(true);
    s_.network->available = true;
    view->BtnAdCallBack();
    ASSERT_EQ(s_.network->shown, (std::vector<std::string>{"Offline"}));
    EXPECT_TRUE(IsVideoOnScreen());
    Complete();
    EXPECT_FALSE(IsVideoOnScreen());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 54000);
    // The completion has already closed the window, so hiding it again must not add the base
    // amount on top.
    view->gameObject()->SetActive(false);
    Complete();  // a second completion no longer reaches the closed window
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 54000);
}

TEST_F(AdWindowsTest, AFailedVideoKeepsTheOfflineWindowOpenAndPaysNothingUntilItCloses) {
    auto* view = Window<OfflineWindowView>("OfflineWindow");
    view->Tip = s_.engine.scene().CreateObject("Tip", view->gameObject())->AddComponent<eng::Text>();
    view->TimeTip = s_.engine.scene().CreateObject("TimeTip", view->gameObject())->AddComponent<eng::Text>();
    // The cap is 7200 s here, as the time text shows, so closing pays 10/s x 0.5 x 7200 s = 36000.
    PlayerState::offlineSeconds = PlayerState::MaxOfflineSeconds();
    view->gameObject()->SetActive(true);
    EXPECT_EQ(view->Tip->text, LocalText("Tip1"));  // the cap was reached
    EXPECT_EQ(view->TimeTip->text, "02 : 00 : 00");
    s_.network->available = true;
    view->BtnAdCallBack();
    // A failure ends the video but leaves the window and its offer as they were; the base amount
    // is still paid on closing.
    Fail();
    EXPECT_FALSE(IsVideoOnScreen());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 0);
    view->gameObject()->SetActive(false);
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 36000);

    PlayerState::offlineSeconds = 200;
    view->gameObject()->SetActive(true);
    EXPECT_EQ(view->Tip->text, LocalText("Tip3"));
}

// [SECTION] Lucky wheel

TEST(LuckyWheel, TheDrawFallsInTheSegmentWhoseThresholdsHoldIt) {
    // Turns the weights into running percentages with a leading 0, so six weights give seven
    // thresholds. Segment i takes the draws above threshold i up to and including threshold i + 1:
    // 20 falls in segment 0 and 21 in segment 1.
    const std::vector<int> c = DialView::CumulativeRates({0.2, 0.2, 0.2, 0.2, 0.1, 0.1});
    EXPECT_EQ(c, (std::vector<int>{0, 20, 40, 60, 80, 90, 100}));
    const std::pair<int, int> draws[] = {{1, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {80, 3}, {81, 4}, {91, 5}, {99, 5}};
    for (auto [r, seg] : draws) EXPECT_EQ(DialView::SegmentFor(c, r), seg) << r;
    // Weights that leave draws unmatched land on segment 1.
    const std::vector<int> short_ = DialView::CumulativeRates({0.3, 0.3, 0.3});
    // Three weights of 0.3 end at 90, so a draw of 95 lies beyond the last threshold.
    EXPECT_EQ(DialView::SegmentFor(short_, 95), 1);
}

TEST(LuckyWheel, StoredSpinsRefillOnePerEightHoursUpToFive) {
    constexpr int64_t h = 3600, t0 = 1000000;
    // The clock moves on by whole periods of eight hours, even those that add no spin. After 20 h
    // it moves 16 h and keeps 4 h towards the next spin; after 100 h it moves twelve periods, 96
    // h, though the count stops at 5. One second short of eight hours changes nothing. With a last
    // time of 0, the clock lands on the latest multiple of eight hours.
    struct Case {
        int count;
        int64_t last, now;
        int expectCount;
        int64_t expectLast;
    } cases[] = {
        {2, t0, t0 + 20 * h, 4, t0 + 16 * h},        // 20 h away: two spins, 4 h kept on the clock
        {4, t0, t0 + 100 * h, 5, t0 + 96 * h},       // never above 5
        {3, t0, t0 + 8 * h - 1, 3, t0},              // not yet
        {0, 0, t0 + 5 * h, 5, (t0 + 5 * h) / (8 * h) * 8 * h},  // a clock never started fills the store
    };
    for (const Case& c : cases) {
        const DialView::Refill r = DialView::RefillAt(c.count, c.last, c.now);
        EXPECT_EQ(r.count, c.expectCount) << c.count << " after " << (c.now - c.last) / h << " h";
        EXPECT_EQ(r.last, c.expectLast) << c.count << " after " << (c.now - c.last) / h << " h";
    }
}

TEST(LuckyWheel, SegmentLabelsFollowTheirRewardType) {
    // The first text is the reward type and decides which value is shown. Type 1 writes hours and
    // splits off full days, so 25 h becomes "X1 day1h". Type 3 takes its seconds from the last
    // text, as "0" and "30" give "X30s", while type 2 shows the middle one.
    EXPECT_EQ(DialView::SegmentLabel("4", "5", "300"), "coinsX5");
    EXPECT_EQ(DialView::SegmentLabel("1", "1", "3600"), "X1h");
    EXPECT_EQ(DialView::SegmentLabel("1", "24", "86400"), "X1 day");
    EXPECT_EQ(DialView::SegmentLabel("1", "25", "90000"), "X1 day1h");
    EXPECT_EQ(DialView::SegmentLabel("3", "1800", "1800"), "X1800s");
    EXPECT_EQ(DialView::SegmentLabel("2", "4", "0"), "X4");
    EXPECT_EQ(DialView::SegmentLabel("3", "0", "30"), "X30s");
    EXPECT_EQ(DialView::SegmentLabel("5", "0", "0"), "");  // keeps the scene's text
}

TEST_F(AdWindowsTest, AVideoSpinFromFiveFourOrThreeRestartsTheClockAndFromTwoOrOneDoesNot) {
    auto* dial = Window<DialView>("DialWindow");
    const int64_t now = GameClock::NowLocalSeconds();
    // Less than eight hours, so opening the window refills nothing and adsCount equals the stored
    // number.
    const int64_t started = now - 3600;  // an hour into the current eight
    for (int stored = 5; stored >= 1; --stored) {
        SaveStore::Set("DialAdsCount", stored);
        SaveStore::Set("DialAdsTime", started);
        dial->gameObject()->SetActive(true);
        ASSERT_EQ(dial->adsCount, stored);
        s_.network->available = true;
        dial->ShowRewardAdsCallBack();
        Complete();
        EXPECT_EQ(SaveStore::GetInt("DialAdsCount"), stored - 1);
        // Restarting the clock gives up the hour already waited, so the next spin is eight hours
        // off; from two or one the old start is kept and it is seven hours off.
        EXPECT_EQ(SaveStore::GetLong("DialAdsTime"), stored > 2 ? now : started) << "from " << stored;
        EXPECT_TRUE(dial->canSpin);
        // Closing makes the next pass open the window afresh and read the count and time saved for
        // it.
        dial->gameObject()->SetActive(false);
    }
    EXPECT_EQ(dial->LabelOf(3), "coinsX5");
    EXPECT_FALSE(s_.canvas->isOtherLayerOpen);
}

TEST_F(AdWindowsTest, OpeningTheWheelAfterTwentyHoursWithTwoStoredSpinsGivesFour) {
    auto* dial = Window<DialView>("DialWindow");
    const int64_t now = GameClock::NowLocalSeconds();
    SaveStore::Set("DialAdsCount", 2);
    SaveStore::Set("DialAdsTime", now - 20 * 3600);
    dial->gameObject()->SetActive(true);
    s_.Run(0.1);
    EXPECT_EQ(dial->adsCount, 4);
    EXPECT_EQ(SaveStore::GetInt("DialAdsCount"), 4);
    // Of the 20 h away, 16 h were turned into two spins, and the remaining 4 h stay on the clock.
    EXPECT_EQ(now - SaveStore::GetLong("DialAdsTime"), 4 * 3600);
}

TEST_F(AdWindowsTest, AnIncomeBoostPrizeDuringABoostAddsTimeWithoutMultiplyingAgain) {
    auto* dial = Window<DialView>("DialWindow");
    dial->gameObject()->SetActive(true);
    const int boostSegment = 3;  // "RewardType" 4, 300 s
    ASSERT_EQ(ConfigTables::RowText(&PlayerState::dialRows.at(boostSegment), "RewardType"), "4");
    dial->GrantPrize(boostSegment);
    // The factor 5 applies while the boost runs and is kept apart from the stored incomeBuffNum,
    // which stays 1. A second prize therefore adds another 300 s and does not raise the factor to
    // 25.
    EXPECT_FLOAT_EQ(PlayerState::IncomeMultiplier(), 5);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1);  // the stored one
    EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, 300);
    EXPECT_TRUE(SessionState::isIncomeUp);
    dial->GrantPrize(boostSegment);
    EXPECT_FLOAT_EQ(PlayerState::IncomeMultiplier(), 5);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1);  // the stored one
    EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, 600);
    // The hours of income: 1 h of the base income, without the multiplier.
    dial->GrantPrize(0);
    // 10/s x 3600 s = 36000; with the running boost included it would be 180000.
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 36000);
}

TEST_F(AdWindowsTest, TheWheelsDiamondSpinNeedsTenDiamondsAndTheCloseButtonWaitsForTheTurn) {
    auto* dial = Window<DialView>("DialWindow");
    // The object the wheel turns. The bare scene has none, and the test reads the angle from it.
    dial->imgPiece = s_.engine.scene().CreateObject("imgPiece", dial->gameObject());
    dial->gameObject()->SetActive(true);
    // The player has no diamonds yet, so the purchase is refused with a message and the wheel
    // stays ready.
    dial->BuyCallBack();
    EXPECT_TRUE(dial->canSpin);
    EXPECT_EQ(s_.toast->ShownText(), LocalText("NotEnoughDiamond"));
    PlayerState::diamonds = BigValue(12, 0);
    dial->BuyCallBack();
    EXPECT_FALSE(dial->canSpin);
    EXPECT_DOUBLE_EQ(Plain(PlayerState::diamonds), 2);
    // Pressed while the wheel turns, so the window has to stay open; the same call closes it once
    // canSpin is true again.
    dial->BtnCloseCallback();
    EXPECT_TRUE(dial->gameObject()->activeSelf());
    s_.Run(3.1);
    EXPECT_TRUE(dial->canSpin);
    // Five whole turns and the segment: the wheel stops with the segment under the pointer.
    EXPECT_FLOAT_EQ(dial->imgPiece->transform.localEulerAngles.z, 1800.0f + 60.0f * dial->segment);
    dial->BtnCloseCallback();
    EXPECT_FALSE(dial->gameObject()->activeSelf());
}

// While the wheel turns and where it stops, every prize piece stays upright on screen.
TEST_F(AdWindowsTest, TheWheelsLabelsStayUprightWhileItTurnsAndWhereItStops) {
    auto* dial = Window<DialView>("DialWindow");
    dial->imgPiece = s_.engine.scene().CreateObject("imgPiece", dial->gameObject());
    // The six pieces are children of the turning object and are added before the window opens.
    for (int i = 0; i < 6; ++i) s_.engine.scene().CreateObject("Piece" + std::to_string(i), dial->imgPiece);
    dial->gameObject()->SetActive(true);
    PlayerState::diamonds = BigValue(12, 0);
    dial->BuyCallBack();
    ASSERT_FALSE(dial->canSpin);
    auto upright = [&](const char* when) {
        const float turn = dial->imgPiece->transform.localEulerAngles.z;
        for (eng::GameObject* piece : dial->imgPiece->children()) {
            // Both angles turn about the same axis, so they add up: a piece is upright when its
            // own angle cancels the wheel's, leaving a multiple of 360.
            const float shown = std::fmod(turn + piece->transform.localEulerAngles.z, 360.0f);
            EXPECT_NEAR(shown, 0.0f, 0.01f) << piece->name() << " " << when << " at the wheel's " << turn;
        }
    };
    s_.Run(1.0);
    // Guards the check that follows: on a wheel that had not moved, the pieces would be upright
    // without any correction.
    EXPECT_GT(std::fabs(std::fmod(dial->imgPiece->transform.localEulerAngles.z, 360.0f)), 1.0f) << "the wheel did not turn";
    upright("mid-turn");
    // Together with the first second this makes 3.1 s, enough for the turn to end.
    s_.Run(2.1);
    ASSERT_TRUE(dial->canSpin);
    upright("at rest");
}

// [SECTION] The balloon's offer

TEST_F(AdWindowsTest, TheBalloonsEightGiftBoxesShareOneLevel) {
    auto* offer = Window<CommonAdWindowView>("CommonAdsWindow");
    offer->gameObject()->SetActive(true);
    std::set<int> levels;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each round makes the draws repeatable, so the number of levels seen
        // does not vary between runs.
        GameRandom::Seed(seed);
        PlayerState::pendingBoxLevels.clear();
        offer->GrantOffer();
        ASSERT_EQ(PlayerState::pendingBoxLevels.size(), 8u);
        // A set of size 1 means all eight boxes are equal; a separate draw for each box would mix
        // the two levels.
        EXPECT_EQ(std::set<int>(PlayerState::pendingBoxLevels.begin(), PlayerState::pendingBoxLevels.end()).size(), 1u)
            << "seed " << seed;
        levels.insert(PlayerState::pendingBoxLevels[0]);
    }
    EXPECT_EQ(levels.size(), 2u);  // both levels of the row ("a#b") come up across draws
}

TEST_F(AdWindowsTest, TheIncomeOfferDuringARunningBoostAddsSixtySecondsWithoutMultiplyingAgain) {
    auto* offer = Window<CommonAdWindowView>("CommonAdsWindow");
    // Selects the income offer before the window opens; the tests that do not call SetData get the
    // gift boxes.
    offer->SetData(1);
    offer->gameObject()->SetActive(true);
    offer->GrantOffer();
    EXPECT_FLOAT_EQ(PlayerState::IncomeMultiplier(), 5);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1);  // the stored one
    EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, 60);
    offer->GrantOffer();
    // The second grant finds the boost running: its time grows from 60 to 120 s while the factor
    // stays 5, not 25.
    EXPECT_FLOAT_EQ(PlayerState::IncomeMultiplier(), 5);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1);  // the stored one
    EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, 120);
    EXPECT_TRUE(SessionState::isIncomeUp);
    EXPECT_TRUE(PlayerState::pendingBoxLevels.empty());
    s_.Run(0.1);
    EXPECT_FALSE(offer->gameObject()->activeSelf());  // hidden a frame after the grant
}

TEST_F(AdWindowsTest, TheBalloonOfferCostsTenDiamondsOrAVideo) {
    auto* offer = Window<CommonAdWindowView>("CommonAdsWindow");
    offer->gameObject()->SetActive(true);
    EXPECT_TRUE(SessionState::isUILayer);
    // One short of the price: the purchase must take nothing and give nothing. Exactly ten, tried
    // next, is enough.
    PlayerState::diamonds = BigValue(9, 0);
    offer->BtnBuyCallBack();
    EXPECT_TRUE(PlayerState::pendingBoxLevels.empty());
    EXPECT_DOUBLE_EQ(Plain(PlayerState::diamonds), 9);
    EXPECT_EQ(s_.toast->ShownText(), LocalText("NotEnoughDiamond"));
    PlayerState::diamonds = BigValue(10, 0);
    offer->BtnBuyCallBack();
    EXPECT_EQ(PlayerState::pendingBoxLevels.size(), 8u);
    EXPECT_DOUBLE_EQ(Plain(PlayerState::diamonds), 0);

    // The grant hides the window a little later. That has to happen before the window is opened
    // again, or the pending hide would close it during the next part.
    s_.Run(0.1);
    offer->gameObject()->SetActive(true);
    s_.network->available = true;
    offer->ShowRewardedAd();
    EXPECT_EQ(s_.network->shown, (std::vector<std::string>{"UFO"}));
    Complete();
    // Eight boxes from the purchase and eight from the video, as the list was not cleared in
    // between.
    EXPECT_EQ(PlayerState::pendingBoxLevels.size(), 16u);
    s_.Run(0.1);
    EXPECT_FALSE(SessionState::isUILayer);
}

// [SECTION] Daily reward

TEST_F(AdWindowsTest, TheDailyRewardGivesFiveToNineteenDiamondsOncePerCalendarDay) {
    auto* daily = Window<DailyRewardWindow>("DailyRewardWindow1");
    s_.canvas->ShowDailyRewardButton();
    EXPECT_TRUE(s_.canvas->dailyBtn->activeSelf());
    daily->gameObject()->SetActive(true);
    EXPECT_TRUE(s_.canvas->isShowOfflinewView);
    s_.network->available = true;
    daily->BtnAdCallBack();
    ASSERT_EQ(s_.network->shown, (std::vector<std::string>{"DailyReward"}));
    Complete();
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_FALSE(s_.canvas->isShowOfflinewView);
    // The amount is drawn at random and no seed is set, so only its limits can be checked here;
    // lastReward then ties it to the diamonds paid.
    EXPECT_GE(daily->lastReward, 5);
    EXPECT_LE(daily->lastReward, 19);
    EXPECT_DOUBLE_EQ(Plain(PlayerState::diamonds), daily->lastReward);  // diamonds, not thousands
    EXPECT_FALSE(DailyRewardWindow::IsGetDailyReward());
    EXPECT_FALSE(s_.canvas->dailyBtn->activeSelf());
    // Later the same day: still claimed. The next day: due again.
    eng::Application::SetFixedWallClock(kNow + 11 * 3600);
    // Gives the canvas over a second to look at the date again, since the test does not refresh
    // the button itself. It is 23:00 UTC on the same day.
    s_.Run(1.1);
    EXPECT_FALSE(s_.canvas->dailyBtn->activeSelf());
    // Noon UTC on the following day, so the reward is due and the button comes back by itself.
    eng::Application::SetFixedWallClock(kNow + 24 * 3600);
    s_.Run(1.1);
    EXPECT_TRUE(DailyRewardWindow::IsGetDailyReward());
    EXPECT_TRUE(s_.canvas->dailyBtn->activeSelf());
}

TEST_F(AdWindowsTest, ACompletionReachesOnlyTheShownWindowThatAskedForIt) {
    auto* offline = Window<OfflineWindowView>("OfflineWindow");
    auto* daily = Window<DailyRewardWindow>("DailyRewardWindow1");
    auto* dial = Window<DialView>("DialWindow");
    auto* offer = Window<CommonAdWindowView>("CommonAdsWindow");
    // A known count of spins, so a completion that wrongly reached the wheel would show up as 2.
    SaveStore::Set("DialAdsCount", 3);
    PlayerState::offlineSeconds = 600;
    // Two windows are shown and two stay hidden, so the test covers both kinds of window that must
    // not react: one open that did not ask, and those that are closed.
    offline->gameObject()->SetActive(true);
    daily->gameObject()->SetActive(true);
    s_.network->available = true;
    const BigValue diamonds = PlayerState::diamonds;
    offline->BtnAdCallBack();
    Complete();
    Complete();
    EXPECT_DOUBLE_EQ(Plain(PlayerState::coins), 9000);  // 10/s x 0.5 x 600 s x 3, once
    EXPECT_EQ(PlayerState::diamonds, diamonds) << "the daily reward shown beside it did not ask";
    EXPECT_TRUE(PlayerState::pendingBoxLevels.empty());  // the hidden balloon offer got nothing
    EXPECT_EQ(SaveStore::GetInt("DialAdsCount"), 3);     // nor the hidden wheel
    // Still -1, so no prize segment was ever chosen for the hidden wheel.
    EXPECT_EQ(dial->segment, -1);
    (void)offer;
}

// [SECTION] The daily video task

// Every window's video counts once for "watch 3 videos" when it completes, and not when it
// fails: the daily reward once counted nothing, other windows counted by hand.
TEST_F(AdWindowsTest, EveryCompletedVideoCountsOnceForTheDailyVideoTaskWhicheverWindowShowedIt) {
    auto* offline = Window<OfflineWindowView>("OfflineWindow");
    auto* daily = Window<DailyRewardWindow>("DailyRewardWindow1");
    auto* dial = Window<DialView>("DialWindow");
    auto* offer = Window<CommonAdWindowView>("CommonAdsWindow");
    int counted = 0;
    // Adds 1 when the reported task is the video task and 0 for other tasks, so those cannot
    // distort the count.
    s_.canvas->dailyTaskDone.AddListener([&](const std::string& id) { counted += id == "1901"; });
    SaveStore::Set("DialAdsCount", 3);
    PlayerState::offlineSeconds = 600;
    struct Case {
        const char* window;
        eng::GameObject* root;
        // The windows name their request methods differently; wrapping them lets one loop drive
        // all four.
        std::function<void()> watch;
    } cases[] = {
        {"offline earnings", offline->gameObject(), [&] { offline->BtnAdCallBack(); }},
        {"daily reward", daily->gameObject(), [&] { daily->BtnAdCallBack(); }},
        {"wheel", dial->gameObject(), [&] { dial->ShowRewardAdsCallBack(); }},
        {"balloon offer", offer->gameObject(), [&] { offer->ShowRewardedAd(); }},
    };
    s_.network->available = true;
    for (const Case& c : cases) {
        // The failure comes first so that the window must be able to ask again afterwards. The
        // other order would not suit the daily reward, which is claimed for the day once its video
        // completes.
        for (bool completes : {false, true}) {
            counted = 0;
            c.root->SetActive(true);
            // shown keeps growing over the whole test, so the request is recognised by the list
            // being exactly one longer than before.
            const size_t asked = s_.network->shown.size();
            c.watch();
            ASSERT_EQ(s_.network->shown.size(), asked + 1) << c.window << ": no video asked for";
            if (completes)
                Complete();
            else
                Fail();
            Complete();  // a late second completion is for nobody
            EXPECT_EQ(counted, completes ? 1 : 0) << c.window << (completes ? " completed" : " failed");
            c.root->SetActive(false);
            // Lets a delayed hide, such as the balloon offer's, take place before the next round
            // opens a window.
            s_.Run(0.1);
        }
    }
    // Below building level 6 the quests are not shown yet and videos are not counted.
    PlayerState::maxBuildLv = 5;
    counted = 0;
    offline->gameObject()->SetActive(true);
    offline->BtnAdCallBack();
    Complete();
    EXPECT_EQ(counted, 0);
}

}  // namespace
