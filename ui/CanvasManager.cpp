#include "ui/CanvasManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/GameClock.h"
#include "core/Localization.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/Wallet.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/WarningView.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/DailyRewardWindow.h"
#include "ui/NewAnimalView.h"
#include "ui/OfflineWindowView.h"
#include "ui/ShopManager.h"
#include "world/BlocksManager.h"
#include "world/DestroyByTime.h"

namespace {

/// A number in its plain short form: 1 -> "1", 1.5 -> "1.5", 2.25 -> "2.25".
std::string PlainNumber(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}


/// coins / price as a plain ratio, safe for any exponents.
double Ratio(const BigValue& a, const BigValue& b) {
    if (b.IsZero()) return a.IsZero() ? 0.0 : 1e9;
    const int de = a.Exponent() - b.Exponent();
    if (de > 4) return 1e9;
    if (de < -4) return 0.0;
    return a.Mantissa() / b.Mantissa() * std::pow(1000.0, de);
}

CanvasManager*& SharedCanvas() {
    static CanvasManager* canvas = nullptr;
    return canvas;
}

}  // namespace

// [SECTION] OrvaneHelper's shared slot

CanvasManager* OrvaneHelper::canvasManager() {
    CanvasManager*& slot = SharedCanvas();
    if (!slot) slot = FindManager<CanvasManager>();
    // The random-prize event service (features) takes the canvas from here when it exists.
    return slot;
}

// [SECTION] Life cycle

void CanvasManager::Awake() {
    SharedCanvas() = this;
    isUILayer = false;
    coinsListener_ = Wallet::coinsChanged.AddListener([this] {
        SetText(coinText, PlayerState::coins.ToString());
        UpdateShowBuildProgress();
    });
    diamondsListener_ = Wallet::diamondsChanged.AddListener([this] { SetText(diamondText, PlayerState::diamonds.ToString()); });
    pathCoinsListener_ =
        Wallet::pathCoinsChanged.AddListener([this] { SetText(pathCoinText, PlayerState::pathCoins.ToString()); });
    incomeListener_ = Wallet::incomeChanged.AddListener([this] { ShowIncome(true); });
}

void CanvasManager::OnDestroy() {
    if (SharedCanvas() == this) SharedCanvas() = nullptr;
    Wallet::coinsChanged.RemoveListener(coinsListener_);
    Wallet::diamondsChanged.RemoveListener(diamondsListener_);
    Wallet::pathCoinsChanged.RemoveListener(pathCoinsListener_);
    Wallet::incomeChanged.RemoveListener(incomeListener_);
}

void CanvasManager::Update() {
    const float dt = static_cast<float>(eng::Time::deltaTime());
    // Counted from the clock and stored every frame (read back by the next start-up).
    PlayerState::TickOnlineTime(!SessionState::isBack);
    // The daily reward comes back with the date: looked at once a second.
    dailyCheckTimer_ += dt;
    if (dailyCheckTimer_ >= 1.0f) {
        dailyCheckTimer_ = 0;
        ShowDailyRewardButton();
    }

    if (PlayerState::isExitFree != 0) {
        SetShown(shopFreeIcon, Services::ads().IsRewardedReady());
        return;
    }
    SetShown(shopFreeIcon, false);
    PlayerState::freeShopTime += dt;
    if (static_cast<int>(PlayerState::freeShopTime) >= 60) {
        PlayerState::freeShopTime = 0;
        PlayerState::SetIsExitFree(1);
    }
}

// [SECTION] Money

void CanvasManager::UpdateCoin(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdateCoin(sign, amount); }
void CanvasManager::UpdateDiamond(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdateDiamond(sign, amount); }
void CanvasManager::UpdatePathCoin(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdatePathCoin(sign, amount); }

void CanvasManager::ShowIncome(bool withMultiplier) {
    const BigValue& base = PlayerState::incomeSecond;
    BigValue shown =
        withMultiplier ? BigValue(base.Mantissa() * PlayerState::IncomeMultiplier(), base.Exponent()) : base;
    UpdateIncomeSecText(shown.ToString());
}

void CanvasManager::UpdateIncomeSecText(const std::string& text) { SetText(incomeSecText, text + LocalText("PerSecond")); }

// [SECTION] HUD refresh

void CanvasManager::InitData() {
    isOnShop = false;
    SetText(coinText, PlayerState::coins.ToString());
    SetText(diamondText, PlayerState::diamonds.ToString());
    SetText(pathCoinText, PlayerState::pathCoins.ToString());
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

void CanvasManager::UiUpdateExp() {
    if (!expImg) return;
    const int need = ConfigTables::RowInt(&PlayerState::levelRow, "Exp", 0);
    float width = need > 0 ? static_cast<float>(PlayerState::exp) / static_cast<float>(need) * 122.0f : 0.0f;
    // Past the level cap experience keeps growing; the bar stays full instead of overflowing.
    width = std::clamp(width, 0.0f, 122.0f);
    if (auto* rt = expImg->rectTransform()) rt->sizeDelta = {width, 24};
}

void CanvasManager::InitBtn() {
    const int m = PlayerState::maxBuildLv;
    SetShown(speedBtn, true);
    SetShown(shopBtn, m > 2);
    SetShown(m_skillUpBtn, m > 2);
    SetShown(m_taskBtn, m > 5);
    SetShown(m_mergeBoxBtn, m > 7);
}

void CanvasManager::ShowDailyRewardButton() { SetShown(dailyBtn, DailyRewardWindow::IsGetDailyReward()); }

std::string CanvasManager::GetAnimalSprite(int level) const {
    if (level < 1 || level > static_cast<int>(m_animalSprites.size())) return "";
    return m_animalSprites[static_cast<size_t>(level - 1)];
}

namespace {
constexpr eng::Color kTrashDim{0x9a / 255.0f, 0x88 / 255.0f, 0xb0 / 255.0f, 1};
constexpr eng::Color kTrashLit{1.0f, 0.42f, 0.36f, 1};
}  // namespace

void CanvasManager::TrashSmokeEffectShow() {
    if (trashSmokeEffect && !trashSmokeEffect->isPlaying()) trashSmokeEffect->Play();
}

void CanvasManager::ShowDiamondAnimation() {}
void CanvasManager::ShowCongratulationView(int) {}
void CanvasManager::ShowCongratulationViewWithIcon(const std::string&, const std::string&, float, float, bool,
                                                   std::function<void(int)>) {}

// [SECTION] Answers to the world

void CanvasManager::ShowEarnedCoins(const BigValue& amount, eng::Vec3 where) {
    eng::Camera* cam = eng::Camera::main();
    if (coinContant && cam) {
        if (eng::GameObject* coin = eng::Engine::Get().Instantiate(placement::kNewCoin, coinContant)) {
            const eng::Vec3 s = cam->WorldToScreenPoint(where);
            const eng::Vec2 local = ScreenToHudPoint({s.x, s.y}, coinContant);
            if (auto* rt = coin->GetComponent<eng::RectTransform>()) rt->SetLocalPosition(local);
            coin->transform.localPosition = {local.x, local.y, 0};
            eng::GameObject* part = coin->GetChild(0) ? coin->GetChild(0)->GetChild(0) : nullptr;
            if (eng::Text* t = part ? part->GetComponent<eng::Text>() : nullptr) t->text = amount.ToString();
            if (!coin->GetComponent<DestroyByTime>()) coin->AddComponent<DestroyByTime>()->m_destroyTime = 1.0f;
        }
    }
    if (coinAnimation) coinAnimation->Play("Bounce");
}

void CanvasManager::ShowSale(const BigValue& amount) {
    TrashSmokeEffectShow();
    auto* rt = trash ? trash->GetComponent<eng::RectTransform>() : nullptr;
    if (!coinContant || !rt) return;
    eng::GameObject* coin = eng::Engine::Get().Instantiate(placement::kNewCoin, coinContant);
    if (!coin) return;
    const eng::Rect r = rt->ScreenRect();
    // From the button's top edge, so the amount reads above the button as it rises.
    const eng::Vec2 local = ScreenToHudPoint({r.x + r.width * 0.5f - 40, r.y}, coinContant);
    if (auto* crt = coin->GetComponent<eng::RectTransform>()) crt->SetLocalPosition(local);
    coin->transform.localPosition = {local.x, local.y, 0};
    eng::GameObject* part = coin->GetChild(0) ? coin->GetChild(0)->GetChild(0) : nullptr;
    if (eng::Text* t = part ? part->GetComponent<eng::Text>() : nullptr) t->text = "+" + amount.ToString();
    if (!coin->GetComponent<DestroyByTime>()) coin->AddComponent<DestroyByTime>()->m_destroyTime = 1.2f;
}

void CanvasManager::LightTrash(bool on) {
    trashLit_ = on;
    if (auto* img = trash ? trash->GetComponent<eng::Image>() : nullptr) img->color = on ? kTrashLit : kTrashDim;
    if (trash) trash->transform.localScale = on ? eng::Vec3{1.12f, 1.12f, 1} : eng::Vec3{1, 1, 1};
}

void CanvasManager::ShowBuildingUnlock(int level) {
    SetShown(buildingUnlock, true);
    InitBtn();
    if (buildingUnlock)
        if (auto* view = buildingUnlock->GetComponent<BuildingUnlockVIew>()) view->InitView(level);
    RefreshBuildingBar();
}

void CanvasManager::ShowQuestBadges() {
    SetShown(newTipObj, true);
    SetShown(questsNewObj, true);
}

void CanvasManager::RefreshBuildingBar() {
    if (auto* bar = newAnimalView()) bar->UiUpdate();
}

// [SECTION] Windows

void CanvasManager::ShowWarning(const std::string& text) {
    WarningView* view = Warning ? Warning->GetComponent<WarningView>() : nullptr;
    if (!view) {
        eng::Log::Info("warning (no toast in this scene): " + text);
        return;
    }
    view->ShowText(text);
}

void CanvasManager::ShowOffLineWindow() {
    // A payout shown before and not yet paid (the game stopped with the window open) comes back.
    const bool due = PlayerState::ComputeOfflineTime();
    if ((due || PlayerState::HasOfflineReward()) && !OfflineWindowView::WaitsForTheGuide(*this))
        SetShown(OfflineWindow, true);
}

void CanvasManager::ShowShop() {
    if (ShopManager* shop = store ? store->GetComponent<ShopManager>() : nullptr) shop->SetBuildList(0);
}

void CanvasManager::ShowRewardAd(const std::string& placement) {
    if (Services::ads().ShowRewarded(placement)) {
        Services::SetVideoShowing(true);
        return;
    }
    ShowWarning(LocalText("NetWordBroken"));
}

void CanvasManager::CountVideoWatched() {
    if (PlayerState::maxBuildLv > 5) videoWatched.Invoke();
}

bool CanvasManager::IsSomeWindowOpen() const {
    for (eng::GameObject* w : {buildingUnlock, store, OfflineWindow, congratulationView, lvUpView, buildingFreeUp, Loading,
                               commentWindowView, CommonAdsWindow, MenuInfoWindow, MenuCurrencyExchangeWindow, DialWindow,
                               MoreLayerWindow, SpeedUpWindow, RankWindow, DailyRewardWindow1})
        if (w && w->activeSelf()) return true;
    return false;
}

// [SECTION] Quick-buy button

BigValue CanvasManager::GetUnitPrice(int level, int base) {
    const BuildRecord* rec = PlayerState::BuildRecordOf(level);
    return BlocksManager::CoinPrice(PlayerState::BuildRow(level), rec ? rec->CoinBuyCount : 0, 0.0) *
           (1.0 / std::pow(2.0, level - base));
}

int CanvasManager::GetRecommendedBuildLevel() {
    const int maxLv = PlayerState::maxBuildLv;
    const int unlock = PlayerState::unlockLv;
    // the lowest level gift boxes bring at this building level
    const auto& rows = ConfigTables::GetTable("RandomInfo");
    int low = 1;
    if (!rows.empty()) {
        const size_t idx = static_cast<size_t>(std::clamp(maxLv, 1, static_cast<int>(rows.size())) - 1);
        // "RandomLv" holds one level or two ("3#4"): the first is the lowest.
        const std::string cell = ConfigTables::RowText(&rows[idx], "RandomLv", "1");
        const std::string first = cell.substr(0, cell.find('#'));
        int v = 1;
        const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), v);
        if (ec == std::errc() && end == first.data() + first.size()) low = v;
    }
    // the lowest level on the plots (counted from level 7 on)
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
        const int n = count(lv);
        return n >= 2 && n % 2 == 0;
    };
    // start from the lower of the two, unless the lowest ones already pair up
    int c = std::max(1, std::min(low, minLv));
    if (minLv < low && evenPair(minLv)) c = std::max(1, low);
    // a level from the highest sold on is the answer itself
    if (c >= unlock) return c;
    // the cheapest unit price among the levels that sell, higher level on a tie
    BigValue best = GetUnitPrice(c, c);
    int answer = c;
    int d = c;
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
    if (!showBuildModel) InitShowBuild();
    if (auto* bm = blocksManager(); bm && showBuildModel)
        bm->CreatBuildingByCoinCallByPanel(showPriceBigNumber, *showBuildModel, showBuildModel->BuildLv, 0);
}

float CanvasManager::ShowBuildProgress() const {
    if (BigValue::Compare(PlayerState::coins, showPriceBigNumber) > 0) return 1.0f;
    const double r = Ratio(PlayerState::coins, showPriceBigNumber);
    return static_cast<float>(std::min(0.96, 0.1 + 0.9 * std::max(0.0, r)));
}

void CanvasManager::UpdateShowBuildProgress() {
    if (m_showBuildProgressImage) m_showBuildProgressImage->SetFillAmount(ShowBuildProgress());
}

// [SECTION] Cell readers

int CanvasManager::GetIntDataByKey(const CellRow& row, const std::string& column, int def) {
    return ConfigTables::ParseCell<int>("", "", row, column, def);
}
float CanvasManager::GetFloatDataByKey(const CellRow& row, const std::string& column, float def) {
    return ConfigTables::ParseCell<float>("", "", row, column, def);
}
double CanvasManager::GetDoubleDataByKey(const CellRow& row, const std::string& column, double def) {
    return ConfigTables::ParseCell<double>("", "", row, column, def);
}
int CanvasManager::GetIntDataByKey(const ConfigTables::Row* row, const std::string& column, int def) {
    return ConfigTables::Cell<int>(row, column, def);
}
float CanvasManager::GetFloatDataByKey(const ConfigTables::Row* row, const std::string& column, float def) {
    return ConfigTables::Cell<float>(row, column, def);
}
double CanvasManager::GetDoubleDataByKey(const ConfigTables::Row* row, const std::string& column, double def) {
    return ConfigTables::Cell<double>(row, column, def);
}

// [SECTION] Rating prompt

void CanvasManager::CongratulationViewDisableActionBack(int) {
    RatingService& rating = Services::rating();
    if (!rating.CanRequest()) return;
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
        case 1: Services::analytics().LogEvent("rate_postpone"); break;
        case 2:
            Services::analytics().LogEvent("rate_feedback");
            rating.OpenFeedbackMail();
            break;
        case 3:
            Services::analytics().LogEvent("rate_rate");
            rating.OpenStorePage();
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

// [SECTION] Helpers

eng::Vec2 CanvasManager::ScreenToHudPoint(eng::Vec2 screen, eng::GameObject* under) const {
    eng::GameObject* target = under ? under : coinContant;
    auto* rt = target ? target->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->ScreenToLocalPoint(screen) : screen;
}

// [SECTION] Field tables

namespace {
using CM = CanvasManager;
#define F(type, name) CM::Field<type>{#name, &CM::name}
const CM::Field<eng::Text> kTextFields[] = {
    F(eng::Text, coinText),       F(eng::Text, diamondText),        F(eng::Text, playerLvText),
    F(eng::Text, playerNameText), F(eng::Text, playerBuffText),     F(eng::Text, pathCoinText),
    F(eng::Text, incomeSecText),  F(eng::Text, rankingText),        F(eng::Text, showBuildPriceText),
    F(eng::Text, pathContent),    F(eng::Text, buffIncomeText),     F(eng::Text, buffSpeedText),
    F(eng::Text, m_showAnimalLevelText),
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
    F(eng::GameObject, Loading),
};
#undef F
}  // namespace

std::span<const CM::Field<eng::Text>> CanvasManager::TextFields() { return kTextFields; }
std::span<const CM::Field<eng::Image>> CanvasManager::ImageFields() { return kImageFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::ButtonFields() { return kButtonFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::MarkerFields() { return kMarkerFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::HolderFields() { return kHolderFields; }
std::span<const CM::Field<eng::GameObject>> CanvasManager::WindowFields() { return kWindowFields; }

eng::GameObject* CanvasManager::ObjectByField(const std::string& name) const {
    for (auto table : {WindowFields(), ButtonFields(), MarkerFields(), HolderFields()})
        for (const auto& f : table)
            if (name == f.name) return this->*f.member;
    for (const auto& f : TextFields())
        if (name == f.name) return this->*f.member ? (this->*f.member)->gameObject() : nullptr;
    for (const auto& f : ImageFields())
        if (name == f.name) return this->*f.member ? (this->*f.member)->gameObject() : nullptr;
    return nullptr;
}
