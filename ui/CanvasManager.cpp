/*
 * Keeps the quick-buy offer, the hint above it, the HUD's start-up texts and the rating prompt in
 * step with the player's state. The scene hands in one instance, which the windows reach through
 * canvasManager(). InitShowBuild picks a level and stores its record and price; after that a
 * wallet change reruns UpdateShowBuildProgress, which refills the button and lets RefreshBetterBuy
 * look for a higher level the coins can pay. Purchases go out through BlocksManager. The tables at
 * the end pair member names with members, so that interface objects can be found by name.
 */
#include "ui/CanvasManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/BuildRecord.h"
#include "core/ConfigTables.h"
#include "core/GameClock.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "world/BlocksManager.h"

namespace {

/// A number in its plain short form: 1 -> "1", 1.5 -> "1.5", 2.25 -> "2.25".
std::string PlainNumber(double v) {
    // Default stream formatting drops trailing zeros and keeps six significant digits, so 1234567
    // would come out as 1.23457e+06; it reads well for small numbers such as the income
    // multiplier.
    std::ostringstream os;
    os << v;
    return os.str();
}


/// coins / price as a plain ratio, safe for any exponents.
double Ratio(const BigValue& a, const BigValue& b) {
    // A zero price would divide by zero: no coins give 0, and any coins give 1e9, which stands for
    // more than enough.
    if (b.IsZero()) return a.IsZero() ? 0.0 : 1e9;
    // Exponents count steps of 1000: 5 at exponent 2 against 2 at exponent 1 is 2.5 x 1000 = 2500.
    // Gaps beyond four steps are cut to 1e9 or 0 without calling pow.
    const int de = a.Exponent() - b.Exponent();
    if (de > 4) return 1e9;
    if (de < -4) return 0.0;
    return a.Mantissa() / b.Mantissa() * std::pow(1000.0, de);
}

CanvasManager*& SceneCanvas() {
    static CanvasManager* canvas = nullptr;
    return canvas;
}

}  // namespace

// [SECTION] The scene's interface

CanvasManager* canvasManager() { return SceneCanvas(); }
void HandInCanvasManager(CanvasManager* canvas) { SceneCanvas() = canvas; }

// [SECTION] Life cycle

void CanvasManager::Awake() {
    SessionState::NoWindowShown();
    // The callback holds this, so OnDestroy has to stop the listening before the object goes.
    ListenToWallet([this] { UpdateShowBuildProgress(); });
}

void CanvasManager::OnDestroy() {
    // A new scene may hand in its manager before the old one is destroyed; the test keeps the
    // newer one in place.
    if (SceneCanvas() == this) SceneCanvas() = nullptr;
    StopListeningToWallet();
}

void CanvasManager::Update() {
    const float dt = static_cast<float>(eng::Time::deltaTime());
    // Counted from the clock and stored every frame (read back by the next start-up).
    PlayerState::TickOnlineTime(!SessionState::isBack);
    ShowPendingNotice();
    // The daily reward comes back with the date: looked at once a second.
    dailyCheckTimer_ += dt;
    if (dailyCheckTimer_ >= 1.0f) {
        dailyCheckTimer_ = 0;
        ShowDailyRewardButton();
    }

    // While isExitFree is set, the icon follows whether a rewarded video is ready, and the timer
    // below stands still.
    if (PlayerState::isExitFree != 0) {
        SetShown(shopFreeIcon, Services::ads().IsRewardedReady());
        return;
    }
    SetShown(shopFreeIcon, false);
    PlayerState::freeShopTime += dt;
    // A minute of summed frame times sets the flag; zeroing the timer gives the next round its
    // full 60 seconds.
    if (static_cast<int>(PlayerState::freeShopTime) >= 60) {
        PlayerState::freeShopTime = 0;
        PlayerState::SetIsExitFree(1);
    }
}

// [SECTION] HUD refresh

void CanvasManager::InitData() {
    isOnShop = false;
    ShowAllMoney();
    UiUpdateExp();
    SetText(playerLvText, std::to_string(PlayerState::level));
    std::string name = SaveStore::GetString("Name");
    // A player who never chose a name sees the friendly default instead of an empty label.
    SetText(playerNameText, name.empty() ? LocalText("UiDefaultName") : name);
    SetText(playerBuffText, Localization::Format("UiCoinsTimes", PlainNumber(PlayerState::IncomeMultiplier())));
    UpdateIncomeSecText(PlayerState::incomeSecond.ToString());
    SetText(rankingText, PlayerState::userRank > 0 ? std::to_string(PlayerState::userRank) : "--");
    InitBtn();
    ShowDailyRewardButton();
}

void CanvasManager::ShowCongratulationView(int) {
    ShowCongratulation("Sprites/UI/RewardIcon", LocalText("UiCongratulationsText"), 180, 200, false, nullptr);
}
void CanvasManager::ShowCongratulationViewWithIcon(const std::string& icon, const std::string& text, float a, float b,
                                                   bool flag, std::function<void(int)> onClose) {
    ShowCongratulation(icon, text, a, b, flag, std::move(onClose));
}

// [SECTION] Answers to the world

void CanvasManager::ShowBuildingUnlock(int level) {
    // Shown before the signal, so that the window's OnEnable has reset its state by the time the
    // listeners get the level.
    SetShown(buildingUnlock, true);
    InitBtn();
    buildingUnlockShown.Invoke(level);
    RefreshBuildingBar();
}

void CanvasManager::RefreshBuildingBar() { buildingBarDue.Invoke(); }

// [SECTION] Quick-buy button

BigValue CanvasManager::GetUnitPrice(int level, int base) {
    const BuildRecord* rec = PlayerState::BuildRecordOf(level);
    // A building is worth 2^(level - base) buildings of the base level, since two merge into one:
    // at base 3 a level 5 price of 800 counts as 200. The share of 0.0 leaves the cut-price skill
    // out of the comparison.
    return BlocksManager::CoinPrice(PlayerState::BuildRow(level), rec ? rec->CoinBuyCount : 0, 0.0) *
           (1.0 / std::pow(2.0, level - base));
}

// Works in two stages: a starting level from the gift boxes and the plots, then the cheapest unit
// price from there up to unlockLv. The start itself is returned when it is already at or above
// unlockLv.
int CanvasManager::GetRecommendedBuildLevel() {
    const int maxLv = PlayerState::maxBuildLv;
    const int unlock = PlayerState::unlockLv;
    // The lowest level gift boxes bring at this building level.
    const auto& rows = ConfigTables::GetTable("RandomInfo");
    int low = 1;
    if (!rows.empty()) {
        const size_t idx = static_cast<size_t>(std::clamp(maxLv, 1, static_cast<int>(rows.size())) - 1);
        // "RandomLv" holds one level or two ("3#4"): the first is the lowest.
        const std::string cell = ConfigTables::RowText(&rows[idx], "RandomLv", "1");
        const std::string first = cell.substr(0, cell.find('#'));
        int v = 1;
        const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), v);
        // Accepted only when the whole text is a number: "3" gives 3, while "3x" or an empty text
        // leaves low at 1.
        if (ec == std::errc() && end == first.data() + first.size()) low = v;
    }
    // The lowest level on the plots (counted from level 7 on).
    int minLv = 1;
    auto count = [&](int lv) {
        (void)lv;
        int c = 0;
        if (auto* bm = blocksManager()) c = bm->GetBlockCountByLevel(lv);
        return c;
    };
    if (maxLv >= 7) {
        if (auto* bm = blocksManager()) minLv = bm->GetBlockMinLevel();
    }
    auto evenPair = [&](int lv) {
        // An even count of at least two merges with nothing left over; with three, one building
        // still lacks a partner, so the level stays a candidate.
        const int n = count(lv);
        return n >= 2 && n % 2 == 0;
    };
    // Start from the lower of the two, unless the lowest ones already pair up.
    int c = std::max(1, std::min(low, minLv));
    // With low = 3 and minLv = 2, four level 2 buildings move the start to 3, while three of them
    // keep it at 2.
    if (minLv < low && evenPair(minLv)) c = std::max(1, low);
    // A start at or above the highest level the shop sells is the offer itself.
    if (c >= unlock) return c;
    // Else the cheapest unit price among the levels that sell, the higher level on a tie.
    BigValue best = GetUnitPrice(c, c);
    int answer = c;
    int d = c;
    // Starting at 2 with unlockLv 4, unit prices of 100, 90 and 90 for levels 2, 3 and 4 make the
    // answer 4. Levels below low whose buildings pair evenly are skipped. The level grows on each
    // pass, so the loop ends once it is past unlockLv.
    for (;;) {
        ++d;
        while (d <= unlock && d < low && evenPair(d)) ++d;
        if (d > unlock) return answer;
        BigValue e = GetUnitPrice(d, c);
        if (best.AtLeast(e)) {
            best = e;
            answer = d;
        }
    }
}

// Stores the level, record and price together. It has to run again after CoinBuyCount or the
// cut-price share changes, because GetBuildByCoin hands over the stored price and does not work it
// out anew.
void CanvasManager::InitShowBuild() {
    const int level = GetRecommendedBuildLevel();
    showBuildLevel = level;
    const ConfigTables::Row* row = PlayerState::BuildRow(level);
    showBuildModel = PlayerState::BuildRecordOf(level);
    showPriceBigNumber =
        BlocksManager::CoinPrice(row, showBuildModel ? showBuildModel->CoinBuyCount : 0, CutPriceShare());
    SetText(showBuildPriceText, PriceText(showPriceBigNumber));
    SetText(m_showAnimalLevelText, std::to_string(level));
    if (m_showAnimalImage) m_showAnimalImage->sprite = GetAnimalSprite(level);
    UpdateShowBuildProgress();
}

double CanvasManager::CutPriceShare() {
    // The stored multiplier is a float: 0.2f is 0.200000003, which makes a price of 100 into
    // 79.9999997. Its decimal value is what the skill table says.
    return std::round(static_cast<double>(PlayerState::cutPriceBuffNum) * 1e6) / 1e6;
}

std::string CanvasManager::PriceText(const BigValue& price) {
    // Whole coins below a thousand, rounded as a till would; above, the amount's own text
    // after the residue of the escalation's powers is rounded off (4.9999999K reads 5.00K).
    if (price.Exponent() == 0) return BigValue(std::round(price.Mantissa()), 0).ToString();
    return BigValue(std::round(price.Mantissa() * 1e6) / 1e6, price.Exponent()).ToString();
}

void CanvasManager::GetBuildByCoin() {
    if (SaveStore::GetInt("NewPlayerStep1") == 0) {
        SaveStore::Set("NewPlayerStep1", 1);
        Services::guide().GuideStep_1();
    }
    // A press before the first InitShowBuild makes the offer here; if the level has no record even
    // then, nothing is bought.
    if (!showBuildModel) InitShowBuild();
    if (auto* bm = blocksManager(); bm && showBuildModel)
        bm->CreatBuildingByCoinCallByPanel(showPriceBigNumber, *showBuildModel, showBuildModel->BuildLv, 0);
}

float CanvasManager::ShowBuildProgress() const {
    // Coins must exceed the price to fill the bar: coins equal to it give min(0.96, 1.0) = 0.96,
    // half of it gives 0.55 and no coins give 0.1.
    if (BigValue::Compare(PlayerState::coins, showPriceBigNumber) > 0) return 1.0f;
    const double r = Ratio(PlayerState::coins, showPriceBigNumber);
    return static_cast<float>(std::min(0.96, 0.1 + 0.9 * std::max(0.0, r)));
}

void CanvasManager::UpdateShowBuildProgress() {
    if (m_showBuildProgressImage) m_showBuildProgressImage->SetFillAmount(ShowBuildProgress());
    RefreshBetterBuy();
}

int CanvasManager::BetterTierLevel() const {
    if (!showBuildModel) return 0;
    const double cut = CutPriceShare();
    // Scans down from the top, so the first level the coins can pay is the highest. With an offer
    // of 3 and unlockLv 7 it tries 7, 6, 5 and 4; the offered level itself is left out.
    for (int level = PlayerState::unlockLv; level > showBuildLevel; --level) {
        const BuildRecord* rec = PlayerState::BuildRecordOf(level);
        const ConfigTables::Row* row = PlayerState::BuildRow(level);
        if (!rec || !row) continue;
        if (PlayerState::coins.AtLeast(BlocksManager::CoinPrice(row, rec->CoinBuyCount, cut))) return level;
    }
    return 0;
}

void CanvasManager::RefreshBetterBuy() {
    const int level = BetterTierLevel();
    betterBuyLevel = level;
    if (level > 0) {
        const BuildRecord* rec = PlayerState::BuildRecordOf(level);
        const BigValue price =
            BlocksManager::CoinPrice(PlayerState::BuildRow(level), rec ? rec->CoinBuyCount : 0, CutPriceShare());
        const std::string text =
            Localization::Format("UiBetterBuy", LocalText("Building" + std::to_string(level)), PriceText(price));
        // This runs on wallet changes, so a text that is still the same is not written again.
        if (betterBuyText && betterBuyText->text != text) SetText(betterBuyText, text);
    }
    SetShown(betterBuy, level > 0);
}

void CanvasManager::BuyBetterTier() {
    // Searched again rather than read from betterBuyLevel, so that the level and price fit the
    // coins held at the press.
    const int level = BetterTierLevel();
    BuildRecord* rec = PlayerState::BuildRecordOf(level);
    BlocksManager* bm = blocksManager();
    if (level <= 0 || !rec || !bm) return;
    const BigValue price = BlocksManager::CoinPrice(PlayerState::BuildRow(level), rec->CoinBuyCount, CutPriceShare());
    bm->CreatBuildingByCoinCallByPanel(price, *rec, level, 0);
}

// [SECTION] Rating prompt

bool CanvasManager::RatingStillPostponed(int rewards, int64_t laterAt, int64_t now) {
    if (laterAt <= 0) return false;
    // A clock set back (or a damaged stamp in the future) counts as no time gone by.
    const int64_t gone = std::max<int64_t>(0, now - laterAt);
    // Both limits must still be open: 3 rewards and two hours wait on, while the 6th reward or
    // 86400 seconds ends the wait.
    return rewards < kRateLaterRewards && gone < kRateLaterSeconds;
}

void CanvasManager::CongratulationViewDisableActionBack(int) {
    RatingService& rating = Services::rating();
    if (!rating.CanRequest()) return;
    // A player who said "Later" is not asked after every reward: each reward closed counts.
    const int64_t laterAt = SaveStore::GetLong("RateLaterAt");
    if (laterAt > 0) {
        // The max keeps a negative stored count from lengthening the wait; the 1 is the reward
        // being closed now.
        const int rewards = std::max(0, SaveStore::GetInt("RateLaterRewards")) + 1;
        if (RatingStillPostponed(rewards, laterAt, GameClock::NowUtcSeconds())) {
            SaveStore::Set("RateLaterRewards", rewards);
            return;
        }
    }
    rating.ShowDialog([this](int answer) { RatingCallback(answer); });
}

void CanvasManager::RatingCallback(int result) {
    Services::analytics().LogEvent("rate_callback");
    RatingService& rating = Services::rating();
    switch (result) {
        case 0:
            Services::analytics().LogEvent("rate_refuse");
            rating.DisableRequests();
            break;
        case 1:
            Services::analytics().LogEvent("rate_postpone");
            SaveStore::Set("RateLaterAt", GameClock::NowUtcSeconds());
            SaveStore::Set("RateLaterRewards", 0);
            break;
        case 2:
            Services::analytics().LogEvent("rate_feedback");
            rating.OpenFeedbackMail();
            break;
        case 3:
            Services::analytics().LogEvent("rate_rate");
            rating.OpenStorePage();
            // Done at once and not left to the coroutine, which reaches its own call a second
            // later.
            rating.DisableRequests();
            RateSucces();
            break;
        default: break;
    }
}

void CanvasManager::RateSucces() { StartCoroutine(RateRewardDelay()); }

eng::Coroutine CanvasManager::RateRewardDelay() {
    co_await eng::WaitSeconds(1.0);
    UpdateDiamond(Wallet::Sign::Add, BigValue(30, 0));
    Services::rating().DisableRequests();
    Services::sound().Play(SoundEffect::RewardClaim);
}

// [SECTION] Field tables

namespace {
using CM = CanvasManager;
// #name turns the member's name into the lookup text, so the two cannot drift apart; the macro is
// removed again after the tables.
#define F(type, name) \
    CM::Field<type> { #name, &CM::name }
// Entries hold pointers to members, not objects, so the tables can be constant and still read
// whatever the scene has set by the time of a lookup.
const CM::Field<eng::Text> kTextFields[] = {
    F(eng::Text, coinText),       F(eng::Text, diamondText),        F(eng::Text, playerLvText),
    F(eng::Text, playerNameText), F(eng::Text, playerBuffText),     F(eng::Text, pathCoinText),
    F(eng::Text, incomeSecText),  F(eng::Text, rankingText),        F(eng::Text, showBuildPriceText),
    F(eng::Text, pathContent),    F(eng::Text, buffIncomeText),     F(eng::Text, buffSpeedText),
    F(eng::Text, m_showAnimalLevelText), F(eng::Text, betterBuyText),
};
const CM::Field<eng::Image> kImageFields[] = {
    F(eng::Image, PlayerHead), F(eng::Image, expImg), F(eng::Image, showBuildImg), F(eng::Image, m_showAnimalImage),
    F(eng::Image, m_showBuildProgressImage),
};
const CM::Field<eng::GameObject> kButtonFields[] = {
    F(eng::GameObject, speedBtn),  F(eng::GameObject, shopBtn),     F(eng::GameObject, dailyBtn),
    F(eng::GameObject, m_taskBtn), F(eng::GameObject, m_skillUpBtn), F(eng::GameObject, m_mergeBoxBtn),
};
const CM::Field<eng::GameObject> kMarkerFields[] = {
    F(eng::GameObject, newTipObj),      F(eng::GameObject, questsNewObj),  F(eng::GameObject, shopFreeIcon),
    F(eng::GameObject, shandong),       F(eng::GameObject, buffIncomeIcon), F(eng::GameObject, buffSpeedIcon),
    F(eng::GameObject, spin),           F(eng::GameObject, trash),         F(eng::GameObject, recycle),
    F(eng::GameObject, showBuild),      F(eng::GameObject, showBuildIconParent), F(eng::GameObject, pathCapacity),
    F(eng::GameObject, RowBg),          F(eng::GameObject, HeadSpeakDia),  F(eng::GameObject, diamondImg),
    F(eng::GameObject, betterBuy),
};
const CM::Field<eng::GameObject> kHolderFields[] = {
    F(eng::GameObject, coinContant), F(eng::GameObject, PopLayer), F(eng::GameObject, UICamera),
};
const CM::Field<eng::GameObject> kWindowFields[] = {
    F(eng::GameObject, Warning),          F(eng::GameObject, store),
    F(eng::GameObject, buildingFreeUp),   F(eng::GameObject, OfflineWindow),
    F(eng::GameObject, DailyRewardWindow1), F(eng::GameObject, MoreLayerWindow),
    F(eng::GameObject, SpeedUpWindow),    F(eng::GameObject, m_skillUpWindow),
    F(eng::GameObject, DialWindow),       F(eng::GameObject, MenuCurrencyExchangeWindow),
    F(eng::GameObject, MenuInfoWindow),   F(eng::GameObject, congratulationView),
    F(eng::GameObject, buildingUnlock),   F(eng::GameObject, lvUpView),
    F(eng::GameObject, questsView),       F(eng::GameObject, RankWindow),
    F(eng::GameObject, commentWindowView), F(eng::GameObject, RandomPrizeWindow),
    F(eng::GameObject, CommonAdsWindow),  F(eng::GameObject, blackGuideView),
    F(eng::GameObject, GuideLayer),       F(eng::GameObject, guide),
    F(eng::GameObject, Loading),          F(eng::GameObject, HudInfoWindow),
};
#undef F
}  // namespace

std::span<const CM::Field<eng::Text>> CanvasManager::TextFields() { return kTextFields; }
std::span<const CM::Field<eng::Image>> CanvasManager::ImageFields() { return kImageFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::ButtonFields() { return kButtonFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::MarkerFields() { return kMarkerFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::HolderFields() { return kHolderFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::WindowFields() { return kWindowFields; }

// Searches the object tables first, and the first matching name ends the search. A known name
// whose member is null gives nullptr, just as an unknown name does.
eng::GameObject* CanvasManager::ObjectByField(const std::string& name) const {
    for (auto table : {WindowFields(), ButtonFields(), MarkerFields(), HolderFields()})
        for (const auto& f : table)
            if (name == f.name) return this->*f.member;
    // Texts and images are stored as components, so their owning object is returned, after a null
    // test.
    for (const auto& f : TextFields())
        if (name == f.name) return this->*f.member ? (this->*f.member)->gameObject() : nullptr;
    for (const auto& f : ImageFields())
        if (name == f.name) return this->*f.member ? (this->*f.member)->gameObject() : nullptr;
    return nullptr;
}
