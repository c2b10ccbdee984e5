#include "ui/DialView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GameClock.h"
#include "core/GameRandom.h"
#include "core/IncomeBoost.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "core/StoredValue.h"
#include "core/Wallet.h"
#include "core/Statistics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {

int ParseInt(const std::string& s) {
    int v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() ? v : 0;
}

const ConfigTables::Row* DialRow(int i) {
    if (i < 0 || i >= static_cast<int>(PlayerState::dialRows.size())) return nullptr;
    return &PlayerState::dialRows[static_cast<size_t>(i)];
}

}  // namespace

// [SECTION] The rules

std::vector<int> DialView::CumulativeRates(const std::vector<double>& rates) {
    std::vector<int> out{0};
    int sum = 0;
    for (double rate : rates) {
        // Whole percent, truncated toward zero (the tables choose rates whose product is exact).
        sum += static_cast<int>(std::trunc(rate * 100.0));
        out.push_back(sum);
    }
    return out;
}

int DialView::SegmentFor(const std::vector<int>& cumulative, int r) {
    for (size_t i = 0; i + 1 < cumulative.size(); ++i)
        if (cumulative[i] < r && r <= cumulative[i + 1]) return static_cast<int>(i);
    return 1;
}

std::string DialView::SegmentLabel(const std::string& rewardType, const std::string& n, const std::string& time) {
    const std::string u = PlayerState::RewardTypeUnit(rewardType);
    const int t = ParseInt(time);
    if (rewardType == "4") return u + "X" + n;
    if (rewardType == "1") {
        if (t > 86399) {
            const int d = t / 86400;
            const int h = t / 3600 - 24 * d;
            if (h <= 0) return "X" + std::to_string(d) + " day";
            return "X" + std::to_string(d) + " day" + std::to_string(h) + u;
        }
        return "X" + std::to_string(t / 3600) + u;
    }
    if (n != "0") return "X" + n + u;
    if (t > 0) return "X" + std::to_string(t) + u;
    return "";
}

DialView::Refill DialView::RefillAt(int count, int64_t last, int64_t now, int64_t interval) {
    if (interval <= 0 || now - last < interval) return {count, last};
    const int64_t k = (now - last) / interval;
    const int64_t filled = std::min<int64_t>(static_cast<int64_t>(count) + k, kMaxAdsCount);
    return {static_cast<int>(filled), last + interval * k};
}

// [SECTION] Creation and life cycle

void DialView::EnsureCreated() {
    if (created_) return;
    created_ = true;
    CanvasManager* canvas = canvasManager();
    if (canvas) SetShown(canvas->RandomPrizeWindow, false);
    // The prize table: one row per segment.
    PlayerState::LoadDialRows();
    if (PlayerState::dialRows.size() < static_cast<size_t>(kSegments))
        eng::Log::Error("lucky wheel: the table \"DialInfo\" has " + std::to_string(PlayerState::dialRows.size()) +
                        " rows, the wheel needs " + std::to_string(kSegments));
    // The wheel at rest, ready to spin.
    angleOffset = 0;
    targetAngle = 0;
    canSpin = true;
    // The chance of each segment.
    std::vector<double> rates;
    for (const ConfigTables::Row& row : PlayerState::dialRows)
        rates.push_back(ConfigTables::RowDouble(&row, "Rate", 0));
    cumulativeRates = CumulativeRates(rates);
    // The segments' labels.
    for (int i = 0; i < kSegments; ++i) {
        const std::string label = LabelOf(i);
        eng::GameObject* piece = imgPiece ? imgPiece->GetChild(i) : nullptr;
        eng::GameObject* textObj = piece ? piece->GetChild(0) : nullptr;
        if (auto* t = textObj ? textObj->GetComponent<eng::Text>() : nullptr; t && !label.empty()) t->text = ShownLabel(label);
        // Beside the number, a picture of what it counts.
        eng::GameObject* iconObj = piece ? piece->GetChild(1) : nullptr;
        if (auto* img = iconObj ? iconObj->GetComponent<eng::Image>() : nullptr) {
            const ConfigTables::Row* row = DialRow(i);
            const std::string type = row ? ConfigTables::RowText(row, "RewardType", "") : "";
            img->sprite = SegmentIcon(type);
            img->color = SegmentTint(type);
        }
    }
    RefreshButtons();
}

std::string DialView::ShownLabel(const std::string& label) {
    // The label's units and its times sign as the player's language writes them.
    struct Part {
        const char* raw;
        const char* key;
    };
    static const Part kParts[] = {{"coins", "UiWheelCoins"}, {" day", "UiWheelDay"}, {"h", "UiWheelHour"},
                                  {"s", "UiWheelSecond"}, {"X", "UiWheelTimes"}};
    std::string out;
    for (size_t i = 0; i < label.size();) {
        bool matched = false;
        for (const Part& p : kParts) {
            const std::string raw = p.raw;
            if (label.compare(i, raw.size(), raw) == 0) {
                out += Localization::Get(p.key);
                i += raw.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += label[i++];
    }
    return out;
}

eng::Color DialView::SegmentTint(const std::string& rewardType) {
    // The coin pictures are drawn white and take the coins' gold; the others carry their colours.
    if (rewardType == "1" || rewardType == "4") return {1.0f, 0xc9 / 255.0f, 0x3c / 255.0f, 1.0f};
    if (rewardType == "5") return {0x5e / 255.0f, 0xe6 / 255.0f, 1.0f, 1.0f};
    return {1, 1, 1, 1};
}

const char* DialView::SegmentIcon(const std::string& rewardType) {
    if (rewardType == "1") return "Sprites/UI/Coin";  // hours of income, paid in coins
    if (rewardType == "2") return "Sprites/UI/Gift";
    if (rewardType == "3") return "Sprites/UI/BtnSpeed";    // the speed-up's own bolt
    if (rewardType == "4") return "Sprites/UI/CoinStack";   // the income boost: more coins a second
    if (rewardType == "5") return "Sprites/UI/Diamond";
    return "";
}

std::string DialView::LabelOf(int i) const {
    const ConfigTables::Row* row = DialRow(i);
    if (!row) return "";
    return SegmentLabel(ConfigTables::RowText(row, "RewardType", ""), ConfigTables::RowText(row, "RewardNum", "0"),
                        ConfigTables::RowText(row, "Time", "0"));
}

void DialView::OnEnable() {
    EnsureCreated();
    if (canvasManager()) {
        SessionState::OtherLayerShown(this);
        SessionState::WindowShown(this);
    }
    adsCount = std::clamp(SaveStore::GetInt("DialAdsCount"), 0, kMaxAdsCount);
    if (price) price->text = std::to_string(kSpinDiamonds);
    RefreshButtons();
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

void DialView::OnDisable() {
    ads_.Unsubscribe();
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    if (canvasManager()) {
        SessionState::OtherLayerHidden(this);
        SessionState::WindowHidden(this);
    }
}

void DialView::KeepPiecesUpright() {
    if (!imgPiece) return;
    // The prizes ride round with the wheel and turn back by as much, so that every label and
    // icon reads upright at any angle (a Chinese label upside down cannot be read).
    const float turn = imgPiece->transform.localEulerAngles.z;
    for (eng::GameObject* piece : imgPiece->children()) {
        eng::Vec3 e = piece->transform.localEulerAngles;
        e.z = -turn;
        piece->transform.localEulerAngles = e;
    }
}

void DialView::LateUpdate() { KeepPiecesUpright(); }  // after the frame's turn of the wheel

void DialView::Update() {
    if (isRefilling && adsCount <= kMaxAdsCount - 1) RefillStep();
    // The wheel covers the HUD's diamonds on a short screen: the window shows them itself.
    SetText(balanceText, PlayerState::diamonds.ToString());
}

void DialView::RefillStep() {
    const int64_t now = GameClock::NowLocalSeconds();
    const int64_t last = StoredValue::Long("DialAdsTime", 0, StoredValue::kMaxStamp, 0);
    const Refill r = RefillAt(adsCount, last, now, refillInterval);
    const bool changed = r.last != last;
    if (changed) {
        adsCount = r.count;
        SaveStore::Set("DialAdsTime", r.last);
        SaveStore::Set("DialAdsCount", adsCount);
    }
    SetText(nextFreeTime, LocalText("Tip2"));
    SetText(adsCountText, "(" + std::to_string(adsCount) + "/5)");
    if (changed) RefreshButtons();
}

void DialView::RefreshButtons() {
    auto moveX = [](eng::GameObject* obj, float x) {
        if (!obj) return;
        if (auto* rt = obj->GetComponent<eng::RectTransform>()) rt->anchoredPosition.x = x;
        else obj->transform.localPosition.x = x;
    };
    const bool some = adsCount > 0;
    SetShown(adsCountText ? adsCountText->gameObject() : nullptr, some);
    SetShown(adsBtn, some);
    moveX(buyBtn, some ? kBuyBtnBesideX : 0.0f);
    SetText(adsCountText, "(" + std::to_string(adsCount) + "/5)");
    if (adsCount < kMaxAdsCount) {
        SetShown(nextFreeTime ? nextFreeTime->gameObject() : nullptr, true);
        isRefilling = true;
    } else {
        SetShown(nextFreeTime ? nextFreeTime->gameObject() : nullptr, false);
    }
}

// [SECTION] Spinning

void DialView::Spin() {
    if (!canSpin) return;
    SpinWithDraw(GameRandom::Range(1, 99));
}

void DialView::SpinWithDraw(int r) {
    if (!canSpin) return;
    canSpin = false;
    const int i = SegmentFor(cumulativeRates, r);
    segment = i;
    // The prize is part of the save from now until it is granted: callers store it before they
    // take the spin's cost, so whatever the moment the game stops, the cost is never taken
    // without the prize following (at the next start, GrantStoredPrize).
    SaveStore::Set(kPrizeKey, i);
    targetAngle = spinTurns * 360 + static_cast<int>(kDegreesPerSegment) * i;
    if (!imgPiece || !eng::Engine::Exists()) {
        TurnEnded(i);
        return;
    }
    // The wheel rests where the last spin left it; counted from its angle within one turn, it
    // always makes its five whole turns before it stops.
    eng::Vec3 e = imgPiece->transform.localEulerAngles;
    e.z = std::fmod(e.z, 360.0f);
    if (e.z < 0) e.z += 360.0f;
    imgPiece->transform.localEulerAngles = e;
    const eng::Vec3 target{e.x, e.y, static_cast<float>(targetAngle - angleOffset)};
    eng::Engine::Get()
        .tweens()
        .DoRotate(imgPiece, target, spinDuration, eng::Ease::OutCubic)
        .OnComplete([this, i] { TurnEnded(i); });
}

void DialView::TurnEnded(int i) {
    canSpin = true;
    angleOffset = imgPiece ? static_cast<int>(imgPiece->transform.localEulerAngles.x) : 0;
    // Cleared first: a prize that saves at once (diamonds) saves the cleared key with it.
    SaveStore::Set(kPrizeKey, kNoPrize);
    GrantPrize(i, true);
}

int DialView::StoredPrize() { return StoredValue::Int(kPrizeKey, kNoPrize, kSegments - 1, kNoPrize); }

bool DialView::GrantStoredPrize() {
    const int i = StoredPrize();
    if (i == kNoPrize) return false;
    PlayerState::LoadDialRows();
    SaveStore::Set(kPrizeKey, kNoPrize);
    GrantPrize(i);
    eng::Log::Info("lucky wheel: the prize of segment " + std::to_string(i) +
                   " of a spin the game stopped during is granted now");
    if (CanvasManager* canvas = canvasManager()) canvas->ShowWarning(LocalText("DialPrizeGranted"));
    return true;
}

void DialView::GrantPrize(int i, bool celebrate) {
    const ConfigTables::Row* row = DialRow(i);
    if (!row) return;
    Statistics::Add(Statistics::Counter::PrizesWon);
    const std::string type = ConfigTables::RowText(row, "RewardType", "");
    const int n = ConfigTables::RowInt(row, "RewardNum", 0);
    const int t = ConfigTables::RowInt(row, "Time", 0);
    CanvasManager* canvas = canvasManager();
    std::string text;
    if (type == "1") {
        // n hours of the base income per second (without the multipliers).
        const BigValue coins = income_boost::HoursOfIncome(PlayerState::incomeSecond, n);
        if (canvas) canvas->UpdateCoin(Wallet::Sign::Add, coins);
        text = Localization::Format("UiWonCoins", coins);
    } else if (type == "2") {
        PlayerState::AddPendingBoxes(PlayerState::HighBoxLevel(PlayerState::maxBuildLv), 4);
        text = Localization::Format("UiWonGiftBoxes", 4);
    } else if (type == "3") {
        PlayerState::SetSpeedBuffTime(std::min(PlayerState::speedBuffTime + static_cast<float>(n), PlayerState::kMaxSpeedBuffTime));
        SessionState::isSpeedUp = true;
        text = Localization::Format("UiWonSpeedUp", n);
    } else if (type == "4") {
        PlayerState::GrantIncomeBoost(static_cast<float>(t));
        text = Localization::Format("UiWonIncomeBoost", n, t);
    } else if (type == "5") {
        if (canvas) canvas->UpdateDiamond(Wallet::Sign::Add, BigValue(n, 0));
        text = Localization::Format("UiWonDiamonds", n);
    }
    if (celebrate && canvas && !text.empty())
        canvas->ShowCongratulationViewWithIcon(SegmentIcon(type), text, 180, 200, false, nullptr);
}

// [SECTION] Buttons

void DialView::BuyCallBack() {
    if (!canSpin) return;
    CanvasManager* canvas = canvasManager();
    if (PlayerState::diamonds.AtLeast(BigValue(kSpinDiamonds, 0))) {
        Services::sound().Play(SoundEffect::PayCash);
        // The spin (and its stored prize) before the diamonds: taking them saves at once.
        Spin();
        Wallet::UpdateDiamond(Wallet::Sign::Subtract, BigValue(kSpinDiamonds, 0));
    } else {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NotEnoughDiamond"));
    }
}

void DialView::ShowRewardAdsCallBack() {
    Services::sound().Play(SoundEffect::UIClick);
    if (adsCount > 0 && canSpin)
        if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("Dial", ads_);
}

void DialView::BtnCloseCallback() {
    if (canSpin) SetShown(gameObject(), false);
}

void DialView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    // The spin stores its prize in the same save point as the stored spin it takes.
    Spin();
    // From a full store (or nearly full) the clock starts again now.
    if (adsCount > 2) SaveStore::Set("DialAdsTime", GameClock::NowLocalSeconds());
    adsCount = std::max(0, adsCount - 1);
    SaveStore::Set("DialAdsCount", adsCount);
    RefreshButtons();
}

void DialView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }
