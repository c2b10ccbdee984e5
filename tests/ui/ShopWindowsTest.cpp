// The shop, the lucky-upgrade offer, the speed-up and skill windows and the coin exchange in
// the running game (one in-process game per test, driven by its buttons, with an ad network
// whose videos the test finishes). Expected prices, texts and amounts are worked out here from
// the shipped tables and the rules, never read back from the windows' own sums.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/GameHost.h"
#include "core/ConfigTables.h"
#include "core/GameRandom.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "services/SoundManagerService.h"
#include "ui/BuildFreeUpView.h"
#include "ui/CanvasManager.h"
#include "ui/ExchangeView.h"
#include "ui/ShopItemView.h"
#include "ui/ShopManager.h"
#include "ui/SkillUpItem.h"
#include "ui/LevelUpView.h"
#include "ui/SpeedUpWindowView.h"
#include "ui/UIScrollRect.h"
#include "ui/WarningView.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "../GameHostFixture.h"

using namespace borough;

namespace {

/// An ad network whose readiness the test sets and whose videos the test finishes.
class TestAds : public AdService {
public:
    bool ready = false;
    int shown = 0;
    std::string lastPlace;
    void Init() override {}
    bool IsRewardedReady() override { return ready; }
    bool ShowRewarded(const std::string& place) override {
        if (!ready) return false;
        ++shown;
        lastPlace = place;
        return true;
    }
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void Finish() { RewardedAdCompleted.Invoke(); }
};

// [SECTION] Table cells and rules, as the test reads and applies them

double Cell(const std::string& table, const std::string& row, const std::string& column) {
    const ConfigTables::Row* r = ConfigTables::GetRow(table, row);
    EXPECT_NE(r, nullptr) << table << " " << row;
    const std::string* text = r ? r->Find(column) : nullptr;
    return text ? std::stod(*text) : 0;
}
double BuildCell(int level, const char* column) { return Cell("BuildInfo", "Build" + std::to_string(level), column); }

/// Coin price of a building level after `n` coin purchases with the cut-price share `cut`.
BigValue CoinPrice(int level, int n, double cut) {
    double p = BuildCell(level, "Price");
    if (n > 0) p = p * std::pow(BuildCell(level, "PriceX"), n) * (1 - cut);
    return BigValue(p, static_cast<int>(BuildCell(level, "PriceUnit")));
}

std::string Float(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

class ShopWindowsTest : public GameHostFixture {
protected:
    void SetUp() override {
        GameHostFixture::SetUp();
        ads = std::make_shared<TestAds>();
        Services::SetProvider([ads = ads] {
            Services::Set s;
            s.ads = ads;
            return s;
        });
        StartReturningPlayer();
        canvas = eng::FindObjectOfType<CanvasManager>(true);
        plots = eng::FindObjectOfType<BlocksManager>(true);
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(plots, nullptr);
    }
    void TearDown() override {
        GameHostFixture::TearDown();
        Services::SetProvider(nullptr);
    }
    /// The highest building level reached (the HUD buttons follow it).
    void ReachLevel(int maxBuildLv) {
        PlayerState::SetMaxBuildLv(maxBuildLv);
        canvas->InitBtn();
    }
    std::string Warning() const {
        auto* w = canvas->Warning ? canvas->Warning->GetComponent<WarningView>() : nullptr;
        return w && canvas->Warning->activeInHierarchy() ? w->ShownText() : "";
    }
    ShopManager* Shop() const { return canvas->store->GetComponent<ShopManager>(); }
    /// The shown shop entry of `level`, after scrolling it to the top of the list.
    ShopItemView* Entry(int level) {
        UIScrollRect* list = Shop()->list();
        list->ShowIndex(level - 1, 0);
        Frames(20);
        for (eng::GameObject* e : list->visualItems)
            if (auto* v = e->GetComponent<ShopItemView>(); v && v->buildLv == level && e->activeInHierarchy()) return v;
        ADD_FAILURE() << "no shown entry for level " << level;
        return nullptr;
    }
    int BuildingsOfLevel(int level) const { return plots->GetBlockCountByLevel(level); }
    static std::string TextOf(eng::Text* t) { return t ? t->text : "<none>"; }
    static bool Shown(eng::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    using GameHostFixture::TextOf;
    std::shared_ptr<TestAds> ads;
    CanvasManager* canvas = nullptr;
    BlocksManager* plots = nullptr;
};

// [SECTION] Shop prices

TEST_F(ShopWindowsTest, ShopPricesFollowTheDistanceFromTheHighestLevelSold) {
    ReachLevel(12);
    const int unlock = static_cast<int>(BuildCell(12, "UnlockLv"));
    ASSERT_EQ(PlayerState::unlockLv, unlock);
    // Stored in single precision as the skill stores it (0.200000003); prices use its decimal value.
    const double cut = 0.2;
    PlayerState::SetCutPriceBuffNum(0.2f);
    PlayerState::SetCoins(BigValue(5, 3));   // five billion
    PlayerState::SetDiamonds(BigValue(100, 0));
    Press("shopBtn/ShowShop");
    Frames(2);
    ASSERT_TRUE(canvas->isOnShop);
    ASSERT_TRUE(canvas->isUILayer);

    // Coins: the first price ignores the cut-price skill, the later ones include it.
    ShopItemView* first = Entry(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->payType, ShopItemView::kCoins);
    EXPECT_EQ(first->priceBigNumber, CoinPrice(1, 0, cut));
    EXPECT_EQ(TextOf(first->buyBtnText), CanvasManager::PriceText(CoinPrice(1, 0, cut)));
    for (int n = 1; n <= 3; ++n) {
        const BigValue before = PlayerState::coins;
        const BigValue paid = first->priceBigNumber;
        first->BuyBuildCallBack();
        EXPECT_EQ(PlayerState::coins, before - paid) << "purchase " << n;
        EXPECT_EQ(first->priceBigNumber, CoinPrice(1, n, cut)) << "after " << n << " purchases";
        EXPECT_EQ(TextOf(first->buyBtnText), CanvasManager::PriceText(CoinPrice(1, n, cut)));
        EXPECT_EQ(TextOf(first->m_boughtCount), LocalText("BoughtCount") + std::to_string(n));
    }
    EXPECT_EQ(BuildingsOfLevel(1), 3);
    EXPECT_EQ(TextOf(first->discountText), "-20%");
    EXPECT_TRUE(Shown(first->discountIcon));

    // Diamonds one and two levels above the highest level sold.
    for (int level : {unlock + 1, unlock + 2}) {
        ShopItemView* e = Entry(level);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->payType, ShopItemView::kDiamonds) << level;
        EXPECT_EQ(e->priceBigNumber, BigValue(BuildCell(level, "DimondPrice"), 0)) << level;
        EXPECT_TRUE(Shown(e->buyBtnText));
        EXPECT_FALSE(Shown(e->discountIcon)) << level << ": the cut lowers coin prices only";
    }
    const BigValue diamonds = PlayerState::diamonds;
    Entry(unlock + 1)->BuyBuildCallBack();
    EXPECT_EQ(PlayerState::diamonds, diamonds - BigValue(BuildCell(unlock + 1, "DimondPrice"), 0));
    EXPECT_EQ(BuildingsOfLevel(unlock + 1), 1);

    // From three levels above: the unlock hint, and a press does nothing.
    for (int level : {unlock + 3, unlock + 4}) {
        ShopItemView* e = Entry(level);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isLocked) << level;
        EXPECT_FALSE(Shown(e->discountIcon)) << level;
        EXPECT_FALSE(Shown(e->buyBtnText));
        EXPECT_TRUE(Shown(e->m_infoText));
        EXPECT_EQ(TextOf(e->m_infoText),
                  "Lv." + std::to_string(static_cast<int>(BuildCell(level, "UnlockNeedLv"))) + LocalText("LevelUpGet"));
        const BigValue coins = PlayerState::coins, gems = PlayerState::diamonds;
        const int bought = PlayerState::BuildRecordOf(level)->BuyCount;
        e->BuyBuildCallBack();
        EXPECT_EQ(PlayerState::coins, coins);
        EXPECT_EQ(PlayerState::diamonds, gems);
        EXPECT_EQ(PlayerState::BuildRecordOf(level)->BuyCount, bought);
        EXPECT_EQ(BuildingsOfLevel(level), 0);
    }

    // Above the highest level reached: an unknown building.
    ShopItemView* unknown = Entry(13);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(TextOf(unknown->buildNameText), "??????");
    EXPECT_FALSE(Shown(unknown->icon));
    EXPECT_TRUE(Shown(unknown->questionMarkImage));
    ShopItemView* known = Entry(12);
    EXPECT_EQ(TextOf(known->buildNameText), LocalText("Building12"));
    EXPECT_TRUE(Shown(known->icon));
    EXPECT_FALSE(Shown(known->questionMarkImage));

    // Closing empties the list and clears the flags.
    Press("store/CloseCallBack");
    Frames(1);
    EXPECT_FALSE(canvas->isOnShop);
    EXPECT_FALSE(canvas->isUILayer);
    EXPECT_TRUE(Shop()->list()->visualItems.empty());
    EXPECT_FALSE(Shop()->isListFilled);
}

TEST_F(ShopWindowsTest, AChangedCutPriceRebuildsTheListOnTheBuildTab) {
    ReachLevel(12);
    PlayerState::SetCoins(BigValue(5, 3));
    Press("shopBtn/ShowShop");
    Frames(2);
    Entry(2)->BuyBuildCallBack();
    EXPECT_EQ(Entry(2)->priceBigNumber, CoinPrice(2, 1, 0));
    PlayerState::SetCutPriceBuffNum(0.1f);
    Press("store/BuildBtnCallBack");
    Frames(2);
    EXPECT_EQ(Entry(2)->priceBigNumber, CoinPrice(2, 1, 0.1));
}

TEST_F(ShopWindowsTest, DiscountedPricesReadAsTheQuickBuyButtonReadsThem) {
    ReachLevel(12);
    PlayerState::SetCoins(BigValue(5, 3));
    // The cut-price share as the skill stores it: a float, 0.150000006.
    PlayerState::SetCutPriceBuffNum(0.15f);
    Press("shopBtn/ShowShop");
    Frames(2);
    const struct {
        int level;
        const char* text;  // Price x PriceX x (1 - 0.15), in whole coins
    } cases[] = {{1, "106"}, {2, "765"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ShopItemView* e = Entry(c.level);
        ASSERT_NE(e, nullptr);
        e->BuyBuildCallBack();
        EXPECT_EQ(TextOf(e->buyBtnText), c.text);
        EXPECT_EQ(e->priceBigNumber, CoinPrice(c.level, 1, 0.15));
    }
}

// [SECTION] The free building

TEST_F(ShopWindowsTest, TheFreeOfferNeedsItsLevelTheMinuteAndAVideoAndClearsTheMinute) {
    ReachLevel(12);
    const int freeLevel = static_cast<int>(Cell("FreeBuildInfo", "FreeBuild12", "FreeBuildLv"));
    struct Case {
        const char* what;
        bool videoReady;
        int isExitFree;
        bool free;
    };
    const Case cases[] = {
        {"no video", false, 1, false},
        {"the minute has not passed", true, 0, false},
        {"a video and the minute", true, 1, true},
    };
    for (const Case& c : cases) {
        ads->ready = c.videoReady;
        PlayerState::SetIsExitFree(c.isExitFree);
        PlayerState::freeShopTime = 0;
        Press("shopBtn/ShowShop");
        Frames(2);
        ShopItemView* e = Entry(freeLevel);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->payType, c.free ? ShopItemView::kFree : ShopItemView::kCoins) << c.what;
        EXPECT_EQ(TextOf(e->buyBtnText), c.free ? LocalText("Free") : CoinPrice(freeLevel, 0, 0).ToString()) << c.what;
        // No other level is offered free.
        for (int level : {freeLevel - 1, freeLevel + 1}) {
            if (ShopItemView* other = Entry(level)) {
                EXPECT_NE(other->payType, ShopItemView::kFree) << c.what << " " << level;
            }
        }
        Press("store/CloseCallBack");
        Frames(1);
    }

    // Opening the shop with the offer ready scrolls the list toward its level.
    Press("shopBtn/ShowShop");
    const float step = Shop()->list()->step();
    EXPECT_FLOAT_EQ(Shop()->list()->ScrollOffset(), step * static_cast<float>(freeLevel - 5));
    ShopItemView* e = Entry(freeLevel);
    ASSERT_NE(e, nullptr);
    const BigValue coins = PlayerState::coins;
    const BuildRecord before = *PlayerState::BuildRecordOf(freeLevel);
    e->BuyBuildCallBack();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(ads->lastPlace, "ShopItem");
    EXPECT_EQ(BuildingsOfLevel(freeLevel), 0) << "nothing before the video ends";
    ads->Finish();
    EXPECT_EQ(BuildingsOfLevel(freeLevel), 1);
    EXPECT_EQ(PlayerState::isExitFree, 0);
    EXPECT_EQ(PlayerState::coins, coins);
    EXPECT_EQ(PlayerState::BuildRecordOf(freeLevel)->BuyCount, before.BuyCount + 1);
    EXPECT_EQ(PlayerState::BuildRecordOf(freeLevel)->CoinBuyCount, before.CoinBuyCount);
    EXPECT_EQ(e->payType, ShopItemView::kCoins);
    EXPECT_EQ(TextOf(e->buyBtnText), CoinPrice(freeLevel, 0, 0).ToString());
    // A second video reaches nobody: the entry let go of the network.
    ads->Finish();
    EXPECT_EQ(BuildingsOfLevel(freeLevel), 1);
}

// [SECTION] The lucky upgrade

/// A seed whose first draw from 1 to 99 is at most 5 (the roll wins) or above it.
unsigned SeedWhoseFirstDraw(bool wins) {
    for (unsigned seed = 1;; ++seed) {
        GameRandom::Seed(seed);
        const int r = GameRandom::Range(1, 99);
        if ((r <= 5) == wins) return seed;
    }
}

TEST_F(ShopWindowsTest, ClosingTheUpgradeOfferStillDeliversThePaidBuilding) {
    ReachLevel(12);
    ads->ready = true;
    PlayerState::SetCoins(BigValue(5, 3));
    PlayerState::SetDiamonds(BigValue(50, 0));
    const int level = PlayerState::unlockLv;  // index 0 of the table: one level more
    Press("shopBtn/ShowShop");
    Frames(2);
    ShopItemView* e = Entry(level);
    ASSERT_NE(e, nullptr);
    const BigValue price = e->priceBigNumber;
    const BigValue coins = PlayerState::coins;

    GameRandom::Seed(SeedWhoseFirstDraw(true));
    e->BuyBuildCallBack();
    ASSERT_TRUE(Shown(canvas->buildingFreeUp));
    auto* offer = canvas->buildingFreeUp->GetComponent<BuildFreeUpView>();
    EXPECT_EQ(offer->buildLv, level);
    EXPECT_EQ(offer->upLv, 1);
    EXPECT_EQ(TextOf(offer->nextText), LocalText("Building" + std::to_string(level + 1)));
    // Each level says which building it is: the one bought and the one offered.
    EXPECT_EQ(TextOf(offer->m_curText), "You bought Lv." + std::to_string(level));
    EXPECT_EQ(TextOf(offer->m_nextText), "Offered: Lv." + std::to_string(level + 1));
    EXPECT_EQ(PlayerState::coins, coins) << "nothing is paid while the offer shows";
    Frames(25);  // both icons are made
    EXPECT_NE(offer->cur, nullptr);
    EXPECT_NE(offer->next, nullptr);

    Press("buildingFreeUp/CloseCallBack");
    Frames(1);
    EXPECT_EQ(PlayerState::coins, coins - price);
    EXPECT_EQ(BuildingsOfLevel(level), 1);
    EXPECT_EQ(BuildingsOfLevel(level + 1), 0);
    EXPECT_TRUE(Shown(canvas->store)) << "the shop stays open";
    EXPECT_TRUE(canvas->isOnShop);

    // Taken with diamonds: the coins are paid, the higher building comes and the shop closes.
    const BigValue coins2 = PlayerState::coins;
    const BigValue price2 = e->priceBigNumber;
    GameRandom::Seed(SeedWhoseFirstDraw(true));
    e->BuyBuildCallBack();
    ASSERT_TRUE(Shown(canvas->buildingFreeUp));
    Press("buildingFreeUp/BtnBuyCallBack");
    Frames(1);
    EXPECT_EQ(PlayerState::diamonds, BigValue(40, 0));
    EXPECT_EQ(PlayerState::coins, coins2 - price2);
    EXPECT_EQ(BuildingsOfLevel(level + 1), 1);
    EXPECT_EQ(BuildingsOfLevel(level), 1) << "only the upgraded building is delivered";
    EXPECT_FALSE(Shown(canvas->buildingFreeUp));
    EXPECT_FALSE(Shown(canvas->store));
    EXPECT_FALSE(canvas->isOnShop);
    EXPECT_FALSE(canvas->isUILayer);
}

TEST_F(ShopWindowsTest, ADeclinedUpgradeOfferCountsAsOnePurchaseOfTheEntry) {
    ReachLevel(12);
    ads->ready = true;
    PlayerState::SetCoins(BigValue(5, 3));
    PlayerState::SetDiamonds(BigValue(50, 0));
    const int level = 6;
    ASSERT_LE(PlayerState::unlockLv - level, 9) << "the offer must be able to come";
    Press("shopBtn/ShowShop");
    Frames(2);
    ShopItemView* e = Entry(level);
    ASSERT_NE(e, nullptr);
    // Purchase 2 is the offer, closed untaken; every purchase n pays Price x PriceX^(n - 1).
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("purchase " + std::to_string(n));
        ASSERT_GE(plots->FirstEmptyIndex(), 0);
        const BigValue due = CoinPrice(level, n - 1, 0);
        EXPECT_EQ(e->priceBigNumber, due);
        EXPECT_EQ(TextOf(e->buyBtnText), CanvasManager::PriceText(due));
        EXPECT_EQ(TextOf(e->m_boughtCount), LocalText("BoughtCount") + std::to_string(n - 1));
        const BigValue coins = PlayerState::coins;
        GameRandom::Seed(SeedWhoseFirstDraw(n == 2));
        e->BuyBuildCallBack();
        if (n == 2) {
            ASSERT_TRUE(Shown(canvas->buildingFreeUp));
            Press("buildingFreeUp/CloseCallBack");
        }
        Frames(2);
        EXPECT_EQ(PlayerState::coins, coins - due);
        EXPECT_EQ(BuildingsOfLevel(level), n);
    }
}

TEST_F(ShopWindowsTest, AnUpgradeVideoPaysTheOfferAloneNotAnEntryWhoseVideoNeverCame) {
    ReachLevel(12);
    PlayerState::SetCoins(BigValue(5, 3));
    PlayerState::SetIsExitFree(1);
    int videoTasks = 0;
    canvas->dailyTaskDone.AddListener([&](const std::string& id) { videoTasks += id == "1901"; });
    const int freeLevel = static_cast<int>(Cell("FreeBuildInfo", "FreeBuild12", "FreeBuildLv"));
    const int level = PlayerState::unlockLv - 3;  // offered two levels more
    ASSERT_GE(level, 1);
    ASSERT_EQ(freeLevel, PlayerState::unlockLv);
    ads->ready = true;
    Press("shopBtn/ShowShop");
    Frames(2);
    ShopItemView* free = Entry(freeLevel);
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->payType, ShopItemView::kFree);
    // The free entry's video cannot be shown: the entry goes on waiting for one.
    ads->ready = false;
    free->BuyBuildCallBack();
    EXPECT_EQ(ads->shown, 0);
    ads->ready = true;

    // The lucky upgrade taken with a video: only the offer is paid.
    ShopItemView* e = Entry(level);
    ASSERT_NE(e, nullptr);
    GameRandom::Seed(SeedWhoseFirstDraw(true));
    e->BuyBuildCallBack();
    ASSERT_TRUE(Shown(canvas->buildingFreeUp));
    Press("buildingFreeUp/AdBtnClicked");
    ASSERT_EQ(ads->shown, 1);
    ads->Finish();
    Frames(2);
    EXPECT_EQ(BuildingsOfLevel(level + 2), 1);
    EXPECT_EQ(BuildingsOfLevel(level), 0);
    EXPECT_EQ(BuildingsOfLevel(freeLevel), 0) << "the entry did not ask for this video";
    EXPECT_EQ(videoTasks, 1);
}

TEST_F(ShopWindowsTest, TheQuickBuyButtonDrawsTheSameRoll) {
    ReachLevel(12);
    ads->ready = true;
    PlayerState::SetCoins(BigValue(5, 3));
    canvas->InitShowBuild();
    const int level = canvas->showBuildLevel;
    const int index = PlayerState::unlockLv - level;
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 9);
    const BigValue price = canvas->showPriceBigNumber;
    const BigValue coins = PlayerState::coins;

    GameRandom::Seed(SeedWhoseFirstDraw(false));
    Press("showBuild/GetBuildByCoin");
    EXPECT_FALSE(Shown(canvas->buildingFreeUp));
    EXPECT_EQ(PlayerState::coins, coins - price) << "a lost roll is a plain purchase";

    GameRandom::Seed(SeedWhoseFirstDraw(true));
    canvas->InitShowBuild();
    const BigValue price2 = canvas->showPriceBigNumber;
    const int level2 = canvas->showBuildLevel;
    const BigValue coins2 = PlayerState::coins;
    Press("showBuild/GetBuildByCoin");
    ASSERT_TRUE(Shown(canvas->buildingFreeUp));
    auto* offer = canvas->buildingFreeUp->GetComponent<BuildFreeUpView>();
    const int added[10] = {1, 1, 1, 2, 2, 4, 4, 4, 4, 4};
    EXPECT_EQ(offer->buildLv, level2);
    EXPECT_EQ(offer->upLv, added[PlayerState::unlockLv - level2]);
    EXPECT_EQ(PlayerState::coins, coins2);
    const int before = BuildingsOfLevel(level2);
    Press("buildingFreeUp/CloseCallBack");
    EXPECT_EQ(PlayerState::coins, coins2 - price2);
    EXPECT_EQ(BuildingsOfLevel(level2), before + 1);
}

// Quick-buy offers the cheapest way to the next merges; the hint over it names the best level
// the coins pay for when that is higher, and buys it.
TEST_F(ShopWindowsTest, TheHintOverQuickBuyOffersTheBestLevelTheCoinsPayForAndBuysIt) {
    ReachLevel(12);
    PlayerState::SetCoins(BigValue(1, 0));
    canvas->InitShowBuild();
    const int offer = canvas->showBuildLevel;
    const int unlock = PlayerState::unlockLv;
    ASSERT_GT(unlock, offer + 1) << "the case needs two levels above the offer";
    auto priceOf = [](int level) {
        return BlocksManager::CoinPrice(PlayerState::BuildRow(level), PlayerState::BuildRecordOf(level)->CoinBuyCount,
                                        CanvasManager::CutPriceShare());
    };
    EXPECT_FALSE(Shown(canvas->betterBuy)) << "one coin buys nothing better";

    // Coins for the level below the top one, not for the top: that level, by name and price.
    const int level = unlock - 1;
    PlayerState::SetCoins(priceOf(level));
    canvas->UpdateShowBuildProgress();
    ASSERT_TRUE(Shown(canvas->betterBuy));
    EXPECT_EQ(canvas->betterBuyLevel, level);
    EXPECT_EQ(TextOf(canvas->betterBuyText),
              Localization::Format("UiBetterBuy", LocalText("Building" + std::to_string(level)),
                                   CanvasManager::PriceText(priceOf(level))));
    EXPECT_EQ(canvas->showBuildLevel, offer) << "quick-buy's own offer stays";

    // Pressed: one of that level for its price; the coins left buy nothing better, so it hides.
    const BigValue price = priceOf(level);
    const int before = BuildingsOfLevel(level);
    GameRandom::Seed(SeedWhoseFirstDraw(false));
    Press("betterBuy/betterBuy");
    Frames(2);
    EXPECT_EQ(BuildingsOfLevel(level), before + 1);
    EXPECT_EQ(PlayerState::coins, BigValue(0, 0));
    EXPECT_GT(BigValue::Compare(priceOf(level), price), 0) << "its price rose like any coin purchase";
    EXPECT_FALSE(Shown(canvas->betterBuy));
}

// A new player's purchases count for the quests at once, before quests show (from building
// level 6): the hut quest waits claimable for them.
TEST_F(ShopWindowsTest, PurchasesBeforeTheQuestsShowCountForThem) {
    ReachLevel(1);
    PlayerState::SetCoins(BigValue(5, 3));
    auto hutTask = [] {
        for (const TaskRecord& t : PlayerState::taskRecords)
            if (t.NeedBuildLv == 1 && t.IsGet == 0) return t;
        return TaskRecord{};
    };
    const TaskRecord before = hutTask();
    ASSERT_GT(before.NeedAchieveNum, 1);
    ASSERT_LE(before.NeedAchieveNum, 6) << "the case buys on the six plots of a new player";
    for (int n = 0; n < before.NeedAchieveNum; ++n) {
        canvas->InitShowBuild();
        ASSERT_EQ(canvas->showBuildLevel, 1);
        GameRandom::Seed(SeedWhoseFirstDraw(false));
        Press("showBuild/GetBuildByCoin");
        Frames(1);
    }
    const TaskRecord after = hutTask();
    EXPECT_EQ(after.TaskId, before.TaskId);
    EXPECT_EQ(after.CurAchieveNum, before.CurAchieveNum + before.NeedAchieveNum);
    EXPECT_TRUE(after.IsClaimable());
    PlayerState::ReloadTasks();  // and so it was stored
    EXPECT_EQ(hutTask().CurAchieveNum, after.CurAchieveNum);
}

// [SECTION] Speed-up

TEST_F(ShopWindowsTest, SpeedUpGrantsStopAtTwelveHoursAndDiamondsStopJustBefore) {
    ads->ready = true;
    PlayerState::SetDiamonds(BigValue(100, 0));
    Press("speedBtn/ShowSpeedUpWindow");
    ASSERT_TRUE(canvas->isUILayer);

    // Two video grants from 10 h give 12 h, not 16 h.
    PlayerState::SetSpeedBuffTime(10 * 3600);
    for (int i = 0; i < 2; ++i) {
        Press("SpeedUpWindow/BtnFreeCallBack");
        ads->Finish();
    }
    EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, 43200);
    EXPECT_TRUE(SessionState::isSpeedUp);
    EXPECT_EQ(ads->lastPlace, "SpeedUp");

    // 11 h 59 min: diamonds are refused, a video still grants up to the cap.
    PlayerState::SetSpeedBuffTime(11 * 3600 + 59 * 60);
    Press("SpeedUpWindow/BtnBuyCallBack");
    EXPECT_EQ(PlayerState::diamonds, BigValue(100, 0));
    EXPECT_EQ(Warning(), LocalText("SpeedTimeLimit"));
    EXPECT_NEAR(PlayerState::speedBuffTime, 11 * 3600 + 59 * 60, 0.01);
    Press("SpeedUpWindow/BtnFreeCallBack");
    ads->Finish();
    EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, 43200);
    Frames(1);
    auto* view = canvas->SpeedUpWindow->GetComponent<SpeedUpWindowView>();
    EXPECT_LE(view->progress2->rectTransform()->sizeDelta.x, SpeedUpWindowView::kBarWidth);

    // With room left diamonds buy three hours.
    PlayerState::SetSpeedBuffTime(3600.5f);
    Press("SpeedUpWindow/BtnBuyCallBack");
    EXPECT_EQ(PlayerState::diamonds, BigValue(85, 0));
    EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, 3600.5f + 10800);
    Frames(1);
    EXPECT_EQ(TextOf(view->time), "04:00:00");
    // 1/30 s of boost runs per frame: a few thousandths of a unit on the bars.
    const double bar = SpeedUpWindowView::kBarWidth;
    EXPECT_NEAR(view->progress->rectTransform()->sizeDelta.x, 14400.5 * bar / 43200, 0.01);
    EXPECT_NEAR(view->progress2->rectTransform()->sizeDelta.x, (14400.5 + 10800) * bar / 43200, 0.01);

    Press("SpeedUpWindow/CloseCallBack");
    EXPECT_FALSE(canvas->isUILayer);
}

TEST_F(ShopWindowsTest, TheSpeedTunePlaysExactlyWhileTheBoostRuns) {
    // The scene's own sound manager, with its two music players.
    Services::SetProvider([ads = ads] {
        Services::Set s;
        s.ads = ads;
        s.sound = std::make_shared<SoundManagerService>();
        return s;
    });
    host->Stop(true);
    host->Boot();
    Frames(5);
    canvas = eng::FindObjectOfType<CanvasManager>(true);
    ASSERT_NE(canvas, nullptr);
    auto* audio = dynamic_cast<eng::NullAudioDevice*>(&eng::Engine::Get().audio());
    ASSERT_NE(audio, nullptr);
    SaveStore::Set("SoundMusic", 1);
    Services::sound().SoundBGM();
    // What plays on the ordinary and on the speed-up player.
    auto music = [&] { return std::pair<std::string, std::string>{audio->music[0], audio->music[1]}; };
    const std::pair<std::string, std::string> ordinary{"bgm", ""}, speed{"", "bgm_speed"};
    ASSERT_EQ(music(), ordinary);
    ads->ready = true;
    PlayerState::SetDiamonds(BigValue(100, 0));
    Press("speedBtn/ShowSpeedUpWindow");

    // Bought with diamonds: the speed tune at once, with the window still open.
    Press("SpeedUpWindow/BtnBuyCallBack");
    Frames(1);
    EXPECT_EQ(music(), speed) << "bought with diamonds";
    // Run out: the ordinary tune again.
    PlayerState::SetSpeedBuffTime(0.05f);
    Frames(4);
    ASSERT_FALSE(SessionState::isSpeedUp);
    EXPECT_EQ(music(), ordinary) << "after the boost";
    // Granted by a video: the end of the video must not bring the ordinary tune back.
    Press("SpeedUpWindow/BtnFreeCallBack");
    Frames(1);
    ads->Finish();
    Frames(1);
    EXPECT_EQ(music(), speed) << "after the video";
    Press("SpeedUpWindow/CloseCallBack");
    Frames(1);
    EXPECT_EQ(music(), speed) << "closing the window changes nothing";
}

// [SECTION] Skills

TEST_F(ShopWindowsTest, AFreshGameShowsEverySkillAtLevelTwo) {
    ReachLevel(3);
    Press("m_skillUpBtn/Showm_skillUpWindow");
    ASSERT_TRUE(canvas->isUILayer);
    for (int kind = 1; kind <= 5; ++kind) {
        eng::GameObject* obj = canvas->m_skillUpWindow->FindDeep("SkillUpItem" + std::to_string(kind));
        ASSERT_NE(obj, nullptr);
        auto* item = obj->GetComponent<SkillUpItem>();
        // The level-1 and level-2 rows of this kind.
        int row1 = 0, row2 = 0;
        for (const auto& r : ConfigTables::GetTable("BuffInfo")) {
            const int k = std::stoi(*r.Find("BuffType")), lv = std::stoi(*r.Find("BuffLv"));
            if (k == kind && lv == 1) row1 = std::stoi(*r.Find("BuffId"));
            if (k == kind && lv == 2) row2 = std::stoi(*r.Find("BuffId"));
        }
        const float v1 = static_cast<float>(Cell("BuffInfo", "Buff" + std::to_string(row1), "BuffValue"));
        const float v2 = static_cast<float>(Cell("BuffInfo", "Buff" + std::to_string(row2), "BuffValue"));
        const std::string effect = kind == 5 ? Float(v1) + "h => " + Float(v2) + "h"
                                             : Float(v1 * 100.0f) + "% => " + Float(v2 * 100.0f) + "%";
        EXPECT_EQ(TextOf(item->m_levelText), "Lv.2") << kind;
        EXPECT_EQ(TextOf(item->m_effectText), effect) << kind;
        EXPECT_EQ(TextOf(item->m_nameText), LocalText("Buff" + std::to_string(kind)));
        const BigValue price(Cell("BuffInfo", "Buff" + std::to_string(row2), "Buff_price"),
                             static_cast<int>(Cell("BuffInfo", "Buff" + std::to_string(row2), "Units")));
        EXPECT_EQ(TextOf(item->m_priceText), price.ToString()) << kind;
    }
    Press("m_skillUpWindow/CloseCallBack");
    EXPECT_FALSE(canvas->isUILayer);
}

TEST_F(ShopWindowsTest, TheLastSkillStepShowsMaxAndCannotBeBoughtAgain) {
    ReachLevel(3);
    SaveStore::Set(PlayerState::SkillLevelKey(1), 8);  // level 9 owned: level 10 is next
    PlayerState::RecomputeSkillStates();
    PlayerState::SetCoins(BigValue(1, 20));
    Press("m_skillUpBtn/Showm_skillUpWindow");
    auto* item = canvas->m_skillUpWindow->FindDeep("SkillUpItem1")->GetComponent<SkillUpItem>();
    EXPECT_EQ(TextOf(item->m_levelText), "Lv.10");
    const int lastRow = item->step->buffId;
    const float v10 = static_cast<float>(Cell("BuffInfo", "Buff" + std::to_string(lastRow), "BuffValue"));
    EXPECT_EQ(TextOf(item->m_effectText), Float(v10 * 100.0f) + "%");
    const BigValue price(Cell("BuffInfo", "Buff" + std::to_string(lastRow), "Buff_price"),
                         static_cast<int>(Cell("BuffInfo", "Buff" + std::to_string(lastRow), "Units")));
    const BigValue coins = PlayerState::coins;
    Press("SkillUpItem1/BuyCallBack");
    EXPECT_EQ(PlayerState::coins, coins - price);
    EXPECT_EQ(SaveStore::GetInt("equipmentId1"), 9);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, v10 + 1);
    EXPECT_EQ(TextOf(item->m_priceText), "Max");
    EXPECT_FALSE(Shown(item->m_priceImage));
    Press("SkillUpItem1/BuyCallBack");
    EXPECT_EQ(PlayerState::coins, coins - price) << "a complete skill is not bought again";
    EXPECT_EQ(SaveStore::GetInt("equipmentId1"), 9);
}

TEST_F(ShopWindowsTest, TheSkillBadgeNeedsCoinsStrictlyAboveAPrice) {
    ReachLevel(3);
    // The cheapest next step of the five skills.
    BigValue cheapest;
    bool any = false;
    for (const auto& r : ConfigTables::GetTable("BuffInfo")) {
        if (std::stoi(*r.Find("BuffLv")) != 2) continue;
        const BigValue p(std::stod(*r.Find("Buff_price")), std::stoi(*r.Find("Units")));
        if (!any || p < cheapest) cheapest = p;
        any = true;
    }
    ASSERT_TRUE(any);
    eng::GameObject* badge = canvas->m_skillUpBtn->FindDeep("m_canLevelUp");
    ASSERT_NE(badge, nullptr);
    PlayerState::SetCoins(cheapest);
    Frames(40);
    EXPECT_FALSE(badge->activeSelf()) << "coins equal to the price";
    PlayerState::SetCoins(cheapest + BigValue(1, 0));
    EXPECT_TRUE(SkillUpItem::CanBuy(1));
    Frames(40);
    EXPECT_TRUE(badge->activeSelf()) << "coins one above the price";
}

// [SECTION] Coin exchange

TEST_F(ShopWindowsTest, ExchangeStepsCostTenThousandCoinsPerPathCoin) {
    auto* x = canvas->MenuCurrencyExchangeWindow->GetComponent<ExchangeView>();
    // One step from 0 asks one path coin for 10 000 coins: only enough coins take it.
    PlayerState::SetCoins(BigValue(10'000, 0) - BigValue(1, 0));
    Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
    EXPECT_EQ(x->stepAmount, BigValue(1, 0));
    Press("MenuCurrencyExchangeWindow/Add");
    EXPECT_EQ(x->exchangeAmount, BigValue(0, 0));
    PlayerState::SetCoins(BigValue(10'000, 0));
    Press("MenuCurrencyExchangeWindow/Add");
    EXPECT_EQ(x->exchangeAmount, BigValue(1, 0));
    EXPECT_EQ(x->coinCost, BigValue(10'000, 0));
    EXPECT_EQ(TextOf(x->useCoinsText), BigValue(10'000, 0).ToString());
    Press("MenuCurrencyExchangeWindow/Minus");
    Press("MenuCurrencyExchangeWindow/Minus");
    EXPECT_EQ(x->exchangeAmount, BigValue(0, 0)) << "never below the minimum";

    // Max, then one more step is refused when the coins fall short of it.
    PlayerState::SetCoins(BigValue(25'500'000, 0));
    Press("MenuCurrencyExchangeWindow/Max");
    const BigValue most(2550, 0);  // 25.5 million coins pay for 2550 whole path coins
    EXPECT_EQ(x->exchangeAmount, most);
    Press("MenuCurrencyExchangeWindow/Add");
    EXPECT_EQ(x->exchangeAmount, most);

    // Confirming takes exactly 10 000 coins per path coin and starts again from 0.
    const BigValue paths = PlayerState::pathCoins;
    Frames(1);
    Press("MenuCurrencyExchangeWindow/Exchange");
    EXPECT_EQ(PlayerState::coins, BigValue(25'500'000 - 2550 * 10'000, 0));
    EXPECT_EQ(PlayerState::pathCoins, paths + most);
    EXPECT_EQ(x->exchangeAmount, BigValue(0, 0));
    Frames(1);
    EXPECT_FALSE(x->exchangeBtn->interactable) << "nothing to exchange";
}

TEST_F(ShopWindowsTest, ExchangeStepsBySomethingTheCoinsPayForAtEveryStage) {
    auto* x = canvas->MenuCurrencyExchangeWindow->GetComponent<ExchangeView>();
    const struct {
        BigValue coins;
        BigValue step;
    } cases[] = {
        {BigValue(0, 0), BigValue(1, 0)},            // nothing to exchange: the smallest step
        {BigValue(20'000, 0), BigValue(1, 0)},       // a new player: 2 path coins at most
        {BigValue(600'000, 0), BigValue(10, 0)},     // minute 8: 60 path coins at most
        {BigValue(49'999'999, 0), BigValue(100, 0)}, // 4999 at most: a fifth is 999
        {BigValue(50, 2), BigValue(1'000, 0)},       // 50M: 5000 at most
        {BigValue(5, 3), BigValue(100'000, 0)},      // 5B: 500 000 at most
        {BigValue(7.5, 40), BigValue(100, 38)},      // 7.5e120: far beyond a double's whole numbers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins.ToString());
        PlayerState::SetCoins(c.coins);
        Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
        EXPECT_EQ(x->stepAmount, c.step);
        EXPECT_EQ(TextOf(x->addText), "+" + c.step.ToString());
        EXPECT_EQ(TextOf(x->minusText), "-" + c.step.ToString());
        // Presses of plus each add a step while the coins pay for it: at least five of them
        // when the coins pay for five path coins.
        Press("MenuCurrencyExchangeWindow/Min");
        const double most = std::min(5.0, ExchangeView::MaxFor(c.coins).ToDouble());
        for (int i = 1; i <= 5; ++i) {
            Press("MenuCurrencyExchangeWindow/Add");
            EXPECT_EQ(x->exchangeAmount, c.step * std::min<double>(i, most)) << "press " << i;
            EXPECT_TRUE(PlayerState::coins.AtLeast(x->coinCost));
        }
        Press("MenuCurrencyExchangeWindow/CloseCallBack");
    }
    // Spending the coins picks a smaller step for what is left.
    PlayerState::SetCoins(BigValue(600'000, 0));
    Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
    Press("MenuCurrencyExchangeWindow/Min");
    for (int i = 0; i < 5; ++i) Press("MenuCurrencyExchangeWindow/Add");
    Frames(1);
    Press("MenuCurrencyExchangeWindow/Exchange");
    EXPECT_EQ(PlayerState::coins, BigValue(100'000, 0));
    EXPECT_EQ(x->stepAmount, BigValue(1, 0));
}

TEST_F(ShopWindowsTest, ExchangeMaxIsTheWholeNumberOfPathCoinsTheCoinsPayFor) {
    auto* x = canvas->MenuCurrencyExchangeWindow->GetComponent<ExchangeView>();
    Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
    const struct {
        BigValue coins;
        BigValue most;
    } cases[] = {
        {BigValue(9'999, 0), BigValue(0, 0)},           {BigValue(10'000, 0), BigValue(1, 0)},
        {BigValue(999'999, 0), BigValue(99, 0)},        {BigValue(5, 2), BigValue(500, 0)},  // 5.00M
        {BigValue(5, 3), BigValue(500'000, 0)},                                              // 5.00B
        {BigValue(15, 3), BigValue(1'500'000, 0)},                                           // 15.00B
        {BigValue(123.45, 3), BigValue(12'345'000, 0)},                                      // 123.45B
        {BigValue(7.5, 4), BigValue(750'000'000, 0)},                                        // 7.50T
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins.ToString());
        PlayerState::SetCoins(c.coins);
        Press("MenuCurrencyExchangeWindow/Max");
        EXPECT_EQ(x->exchangeAmount, c.most);
        EXPECT_EQ(TextOf(x->exchangeNumText), c.most.ToString());
        EXPECT_TRUE(PlayerState::coins.AtLeast(x->coinCost)) << "Max costs more than the coins";
        // One more step is more than the coins pay for.
        Press("MenuCurrencyExchangeWindow/Add");
        EXPECT_EQ(x->exchangeAmount, c.most);
    }
}

TEST_F(ShopWindowsTest, ClosingTheExchangeOverTheShopClosesTheShop) {
    ReachLevel(12);
    Press("shopBtn/ShowShop");
    Press("store/OpenExchange");
    EXPECT_TRUE(canvas->isOtherLayerOpen);
    EXPECT_TRUE(ExchangeView::isSecoundView);
    Press("MenuCurrencyExchangeWindow/CloseCallBack");
    Frames(1);
    EXPECT_FALSE(Shown(canvas->store));
    EXPECT_FALSE(canvas->isUILayer);
    EXPECT_FALSE(canvas->isOnShop);
    EXPECT_FALSE(canvas->isOtherLayerOpen);

    // Opened from the city it holds the interface layer itself.
    Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
    EXPECT_FALSE(ExchangeView::isSecoundView);
    EXPECT_TRUE(canvas->isUILayer);
    Press("MenuCurrencyExchangeWindow/CloseCallBack");
    EXPECT_FALSE(canvas->isUILayer);
}

// Two windows that cover the HUD, one over the other: closing the top one leaves the layer
// with the one beneath; closing that one too lets it go.
TEST_F(ShopWindowsTest, TheCoveringLayerStaysWhileAWindowBeneathIsStillOpen) {
    canvas->DialWindow->SetActive(true);
    Frames(1);
    ASSERT_TRUE(canvas->isOtherLayerOpen);
    canvas->MenuCurrencyExchangeWindow->SetActive(true);  // over the wheel
    Frames(1);
    EXPECT_TRUE(canvas->isOtherLayerOpen);
    Press("MenuCurrencyExchangeWindow/CloseCallBack");
    Frames(1);
    EXPECT_FALSE(Shown(canvas->MenuCurrencyExchangeWindow));
    EXPECT_TRUE(Shown(canvas->DialWindow));
    EXPECT_TRUE(canvas->isOtherLayerOpen) << "the wheel is still open under the exchange";
    EXPECT_TRUE(canvas->isUILayer);
    canvas->DialWindow->SetActive(false);
    Frames(1);
    EXPECT_FALSE(canvas->isOtherLayerOpen);
    EXPECT_FALSE(canvas->isUILayer);
}

// The speed-up window's bar: empty with an empty clock, inside its well and its panel however
// much time is stored, the preview of a video's hours never past the well's end.
TEST_F(ShopWindowsTest, TheSpeedUpBarIsEmptyAtZeroAndStaysInsideItsPanel) {
    Press("speedBtn/ShowSpeedUpWindow");
    auto* view = canvas->SpeedUpWindow->GetComponent<SpeedUpWindowView>();
    ASSERT_TRUE(view && view->progress && view->progress2);
    auto rectOf = [](eng::GameObject* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect(); };
    eng::GameObject* panel = canvas->SpeedUpWindow->FindDeep("SpeedUpWindowPanel");
    eng::GameObject* well = canvas->SpeedUpWindow->FindDeep("ProgressWell");
    ASSERT_TRUE(panel && well);
    for (const float stored : {0.0f, 600.0f, SpeedUpWindowView::kMaxTime - 1, SpeedUpWindowView::kMaxTime}) {
        SCOPED_TRACE(std::to_string(stored) + " s stored");
        PlayerState::SetSpeedBuffTime(stored);
        Frames(1);
        const eng::Rect p = rectOf(panel), w = rectOf(well);
        EXPECT_GE(w.x, p.x);
        EXPECT_LE(w.xMax(), p.xMax());
        for (eng::Image* bar : {view->progress, view->progress2}) {
            const eng::Rect b = rectOf(bar->gameObject());
            EXPECT_LE(b.xMax(), w.xMax() + 0.5f) << bar->gameObject()->name() << " runs past its well";
            if (stored == 0) {
                EXPECT_LE(b.width, 0.5f) << bar->gameObject()->name() << " shows time at 00:00:00";
            }
        }
    }
    PlayerState::SetSpeedBuffTime(0);
}

// The level-up window's notes (a new plot, a longer road): one alone stands in the middle of
// the panel, two stand side by side around it; a note never changes sides between levels.
TEST_F(ShopWindowsTest, TheLevelUpNotesStayCentredWhicheverShow) {
    canvas->lvUpView->SetActive(true);
    auto* view = canvas->lvUpView->GetComponent<LevelUpView>();
    ASSERT_TRUE(view && view->reawrdBlock && view->reawrdPath);
    eng::GameObject* panel = canvas->lvUpView->FindDeep("lvUpViewPanel");
    ASSERT_NE(panel, nullptr);
    const struct {
        bool plot, road;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plot ? "plot " : "") + (c.road ? "road" : ""));
        view->InitView(4, c.plot, c.road, 0);
        Frames(1);
        const float middle = panel->GetComponent<eng::RectTransform>()->ScreenRect().center().x;
        auto centre = [](eng::GameObject* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect().center().x; };
        EXPECT_EQ(Shown(view->reawrdBlock), c.plot);
        EXPECT_EQ(Shown(view->reawrdPath), c.road);
        if (c.plot && c.road) {
            EXPECT_LT(centre(view->reawrdBlock), middle - 10);
            EXPECT_GT(centre(view->reawrdPath), middle + 10);
            EXPECT_NEAR(middle - centre(view->reawrdBlock), centre(view->reawrdPath) - middle, 1.0f);
        } else {
            EXPECT_NEAR(centre(c.plot ? view->reawrdBlock : view->reawrdPath), middle, 1.0f);
        }
    }
}

// A reminder come due while playing waits for the windows to close: it never lies over the
// offline window's own "vault full" line; with no window open it shows at once.
TEST_F(ShopWindowsTest, ANoticeWaitsUntilNoWindowIsOpen) {
    auto* toast = canvas->Warning->GetComponent<WarningView>();
    ASSERT_NE(toast, nullptr);
    canvas->OfflineWindow->SetActive(true);
    Frames(1);
    ASSERT_TRUE(canvas->isUILayer);
    canvas->ShowNotice("Your vault is full");
    Frames(3);
    EXPECT_EQ(toast->ShownText(), "") << "the notice lies over the offline window";
    canvas->OfflineWindow->SetActive(false);
    Frames(2);
    EXPECT_EQ(toast->ShownText(), "Your vault is full");
    EXPECT_EQ(canvas->PendingNotice(), "");
    Frames(60);
    canvas->ShowNotice("Come back");
    EXPECT_EQ(toast->ShownText(), "Come back") << "with no window open the notice shows at once";
}

}  // namespace
