/*
 * Runs the level-up window: progress through the current ten levels, four milestone tiles that pay
 * diamonds, and a coin reward for watching a video. Awake builds the widgets that are absent and
 * binds the buttons, and InitView sets the level from which tiles and reward are worked out.
 * Claims are kept in SaveStore under one key per milestone level, so a tile's state is read from
 * there and not held in the view. The video offer is worked out again every frame, and its outcome
 * arrives through the callbacks that are subscribed while the window is enabled.
 */
#include "ui/LevelUpView.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/Layout.h"

namespace {
using enum eng::AnchorPreset;
using borough::WidgetKind;

// clang-format off
const borough::WidgetDecl kLayout[] = {
    // name           parent        anchor        pos           size         kind          colour      text            font hidden
    {"lvText", "", MiddleCenter, {0, 230}, {200, 80}, WidgetKind::Text, "", 0xffc93cff, "=1", 60, false},
    {"ProgressBg", "", MiddleCenter, {0, 140}, {444, 29}, WidgetKind::Panel, "", 0x1c1326ff, "", 0, false},
    {"progress", "ProgressBg", MiddleLeft, {2, 0}, {0, 25}, WidgetKind::Bar, "", 0x7ee081ff, "", 0, false},
    {"GetReward0", "", MiddleCenter, {-165, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon0", "GetReward0", TopCenter, {-18, -6}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label0", "GetReward0", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.1", 20, false},
    {"Amount0", "GetReward0", TopCenter, {24, -12}, {48, 32}, WidgetKind::Text, "", 0xffc93cff, "=x3", 22, false},
    {"GetReward1", "", MiddleCenter, {-55, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon1", "GetReward1", TopCenter, {-18, -6}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label1", "GetReward1", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.3", 20, false},
    {"Amount1", "GetReward1", TopCenter, {24, -12}, {48, 32}, WidgetKind::Text, "", 0xffc93cff, "=x3", 22, false},
    {"GetReward2", "", MiddleCenter, {55, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon2", "GetReward2", TopCenter, {-18, -6}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label2", "GetReward2", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.5", 20, false},
    {"Amount2", "GetReward2", TopCenter, {24, -12}, {48, 32}, WidgetKind::Text, "", 0xffc93cff, "=x3", 22, false},
    {"GetReward3", "", MiddleCenter, {165, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon3", "GetReward3", TopCenter, {-18, -6}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label3", "GetReward3", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.10", 20, false},
    {"Amount3", "GetReward3", TopCenter, {24, -12}, {48, 32}, WidgetKind::Text, "", 0xffc93cff, "=x3", 22, false},
    {"GetAllReward", "", MiddleCenter, {0, -10}, {200, 50}, WidgetKind::Button, "", 0x9b6bffff, "UiClaimAll", 20, false},
    {"reawrdBlock", "", MiddleCenter, {-110, -70}, {200, 40}, WidgetKind::Text, "", 0xfff4dcff, "UiNewPlot", 20, false},
    {"reawrdPath", "", MiddleCenter, {110, -70}, {200, 40}, WidgetKind::Text, "", 0xfff4dcff, "UiNewRoad", 20, false},
    {"GetPrize", "", MiddleCenter, {0, -130}, {400, 44}, WidgetKind::Text, "", 0xffc93cff, "=0", 30, false},
    {"HandleAdsBtn", "", MiddleCenter, {0, -220}, {260, 80}, WidgetKind::Button, "", 0x4fa3ffff, "UiWatchVideo", 26, false},
    {"CloseView", "", MiddleCenter, {0, -220}, {260, 80}, WidgetKind::Button, "", 0xff8a3dff, "UiConfirm", 26, true},
};
// clang-format on

void Bind(eng::GameObject* obj, std::function<void()> fn) {
    // A missing object, or one without a Button, is passed over, so a partly filled scene still
    // wakes up.
    if (!obj) return;
    if (auto* b = obj->GetComponent<eng::Button>()) b->onClick.AddListener(std::move(fn));
}

}  // namespace

// How many seconds of income the video pays: half an hour up to level 9, an hour for 10 to 24, two
// hours from 25.
double LevelUpView::RewardSeconds(int L) {
    if (L < 10) return 1800;
    if (L <= 24) return 3600;
    return 7200;
}

// `b` is the milestone's level, so 5 gives "LVReward5". These names are in players' saves: another
// form would make claimed milestones claimable again.
std::string LevelUpView::RewardKey(int b) { return "LVReward" + std::to_string(b); }

// Fields that are already set are kept and only the null ones are looked up by name. Reuse does
// the same for objects, so parts the scene holds are not built twice. The names here have to match
// those in kLayout.
void LevelUpView::Awake() {
    borough::BuildLayout(gameObject(), kLayout, widgets_, borough::ExistingRows::Reuse);
    auto text = [&](const char* n) {
        eng::GameObject* o = borough::LayoutObject(widgets_, n);
        return o ? o->GetComponent<eng::Text>() : nullptr;
    };
    if (!lvText) lvText = text("lvText");
    if (!GetPrize) GetPrize = text("GetPrize");
    if (!reawrdBlock) reawrdBlock = borough::LayoutObject(widgets_, "reawrdBlock");
    if (!reawrdPath) reawrdPath = borough::LayoutObject(widgets_, "reawrdPath");
    if (!progress)
        if (eng::GameObject* o = borough::LayoutObject(widgets_, "progress")) progress = o->GetComponent<eng::Image>();
    if (!m_adRewardBtn) m_adRewardBtn = borough::LayoutObject(widgets_, "HandleAdsBtn");
    if (!m_confirmBtn) m_confirmBtn = borough::LayoutObject(widgets_, "CloseView");
    for (int k = 0; k < 4; ++k) {
        if (!lvReward[static_cast<size_t>(k)])
            lvReward[static_cast<size_t>(k)] = borough::LayoutObject(widgets_, "GetReward" + std::to_string(k));
        // `k` is captured by value, so each button claims its own tile and not the loop's last
        // one.
        Bind(lvReward[static_cast<size_t>(k)], [this, k] { GetReward(k); });
        if (!lvRewardAmount[static_cast<size_t>(k)])
            lvRewardAmount[static_cast<size_t>(k)] = text(("Amount" + std::to_string(k)).c_str());
    }
    Bind(borough::LayoutObject(widgets_, "GetAllReward"), [this] { GetAllReward(); });
    Bind(m_adRewardBtn, [this] { HandleAdsBtn(); });
    Bind(m_confirmBtn, [this] { Close(); });
}

// The subscription lasts as long as the window is enabled; OnDisable ends it.
void LevelUpView::OnEnable() {
    Services::sound().Play(SoundEffect::LevelUp);
    RefreshVideoOffer();
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

// Done each frame because both the income and the readiness of a video can change while the window
// is open.
void LevelUpView::Update() { RefreshVideoOffer(); }

// Reads the button's own flag, which RefreshVideoOffer sets, so the answer does not depend on
// whether the window around it is shown.
bool LevelUpView::VideoOffered() const { return m_adRewardBtn && m_adRewardBtn->activeSelf(); }

void LevelUpView::RefreshVideoOffer() {
    // The offer follows the income as the grid recounts it after the merge that levelled up.
    const BigValue& in = PlayerState::incomeSecond;
    // Only the mantissa is multiplied. At level 5, an income with mantissa 2 and exponent 6 gives
    // 2 * 1800 = 3600 with the exponent still 6. The seconds follow the level given to InitView,
    // while the test below for offering a video uses the player's level now.
    reward = BigValue(in.Mantissa() * RewardSeconds(level), in.Exponent());
    if (GetPrize) GetPrize->text = Localization::Format("UiVideoReward", reward);
    // "+N for a video" only where a video can be watched (and pays something); otherwise the
    // window closes with OK.
    const bool video = PlayerState::level >= kVideoLevel && Services::ads().IsRewardedReady() && !reward.IsZero();
    // The two buttons share one place in kLayout, so exactly one of them may be shown.
    SetShown(m_adRewardBtn, video);
    SetShown(m_confirmBtn, !video);
    if (GetPrize) SetShown(GetPrize->gameObject(), video);
}

// A milestone that pays nothing gets an empty text instead of a zero amount.
std::string LevelUpView::MilestoneAmountText(int k) const {
    const int n = kMilestoneDiamonds[static_cast<size_t>(k)];
    return n > 0 ? Localization::Format("UiTileAmount", n) : std::string();
}

// Gives 0 for a level not reached yet, 1 for one that can be claimed, and 2 for one that is
// claimed or pays nothing. The saved claim is tested before the level, so a claimed tile stays
// dimmed whatever the player's level is.
int LevelUpView::MilestoneState(int k) const {
    if (kMilestoneDiamonds[static_cast<size_t>(k)] == 0) return 2;  // nothing to claim: dimmed
    const int b = BaseOf(level) + kOffsets[static_cast<size_t>(k)];
    if (SaveStore::GetInt(RewardKey(b)) != 0) return 2;
    return PlayerState::level >= b ? 1 : 0;
}

void LevelUpView::RefreshTiles() {
    // Reached and unclaimed tiles are lit; claimed ones are dimmed and do nothing.
    static constexpr eng::Color kLocked{0x6b / 255.0f, 0x5a / 255.0f, 0x7a / 255.0f, 1};
    static constexpr eng::Color kReady{0xff / 255.0f, 0x8a / 255.0f, 0x3d / 255.0f, 1};
    static constexpr eng::Color kClaimed{0x3a / 255.0f, 0x2e / 255.0f, 0x48 / 255.0f, 1};
    for (int k = 0; k < 4; ++k) {
        eng::GameObject* entry = lvReward[static_cast<size_t>(k)];
        if (!entry) continue;
        const int state = MilestoneState(k);
        // The locked colour is the one kLayout gives the tiles, so an unreached tile looks as it
        // was built.
        if (auto* img = entry->GetComponent<eng::Image>())
            img->color = state == 1 ? kReady : state == 2 ? kClaimed : kLocked;
        if (eng::Text* amount = lvRewardAmount[static_cast<size_t>(k)]) amount->text = MilestoneAmountText(k);
    }
}

// Also reached from inside the ad callbacks: they call Close, which hides the window and so
// disables this view.
void LevelUpView::OnDisable() { ads_.Unsubscribe(); }

std::string LevelUpView::MilestoneText(int k) const {
    return "Lv." + std::to_string(BaseOf(level) + kOffsets[static_cast<size_t>(k)]);
}

// Fills the window for level `L`. The two flags say which notes to show; the tiles and the reward
// follow from the level.
void LevelUpView::InitView(int L, bool plotsAdded, bool roadGrew, int) {
    // Set before anything else, as MilestoneText, RefreshTiles and RefreshVideoOffer all read it.
    level = L;
    if (CanvasManager* canvas = canvasManager()) SetShown(canvas->RandomPrizeWindow, false);
    const int base = BaseOf(L);
    for (int k = 0; k < 4; ++k) {
        eng::GameObject* entry = lvReward[static_cast<size_t>(k)];
        // The second child is the level label only because kLayout lists icon, label, amount in
        // that order under each tile, and the tile's own text is empty, so no button label is
        // added. Reordering those rows would write the level into another widget.
        eng::GameObject* label = entry ? entry->GetChild(1) : nullptr;
        borough::SetLayoutText(label, MilestoneText(k));
    }
    const int p = PlayerState::level;
    if (lvText) lvText->text = std::to_string(p);
    // The share of ten levels done since the base, by the player's present level and not by `L`:
    // four levels above the base fills 0.4 of kBarWidth. The clamp keeps the bar inside its frame
    // when the player is past these ten levels.
    const float width = std::clamp(static_cast<float>(p - base) / 10.0f, 0.0f, 1.0f) * kBarWidth;
    if (progress)
        if (auto* rt = progress->rectTransform()) rt->sizeDelta = {width, 25};
    // The notes tell what this level grants, nothing else.
    SetShown(reawrdBlock, plotsAdded);
    SetShown(reawrdPath, roadGrew);
    // Both side by side; one alone stands in the middle, wherever its place beside the other.
    const bool both = plotsAdded && roadGrew;
    // Placed anew on every call, since an earlier level may have left the note in its side
    // position.
    if (auto* rt = reawrdBlock ? reawrdBlock->GetComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition.x = both ? -kNoteSpread : 0.0f;
    if (auto* rt = reawrdPath ? reawrdPath->GetComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition.x = both ? kNoteSpread : 0.0f;
    // Both come after the level is set, and the tiles read the saved claims, so reopening the
    // window shows earlier claims as dimmed.
    RefreshTiles();
    RefreshVideoOffer();
}

namespace {
void CelebrateDiamonds(CanvasManager* canvas, int n) {
    // Nothing won opens no window, so claiming all with no tile open stays quiet.
    if (canvas && n > 0)
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Diamond", Localization::Format("UiWonDiamonds", n), 180, 200,
                                               false, nullptr);
}
}  // namespace

// Claims one tile and celebrates it at once. Returns false, with nothing changed, when the tile
// cannot be claimed.
bool LevelUpView::GetReward(int k) {
    if (!ClaimMilestone(k)) return false;
    CelebrateDiamonds(canvasManager(), kMilestoneDiamonds[static_cast<size_t>(k)]);
    RefreshTiles();
    return true;
}

// The part that GetReward and GetAllReward share: it checks, marks and pays one tile but opens no
// window, so several claims can be celebrated together. A tile is refused if its index is outside
// 1 to 3, its level is not reached, or its key is already set.
bool LevelUpView::ClaimMilestone(int k) {
    if (k <= 0 || k > 3) return false;  // the first tile of each ten pays nothing
    const int b = BaseOf(level) + kOffsets[static_cast<size_t>(k)];
    if (PlayerState::level < b || SaveStore::GetInt(RewardKey(b)) != 0) return false;
    // This mark is what makes a later press on the same tile return false above.
    SaveStore::Set(RewardKey(b), 1);
    if (CanvasManager* canvas = canvasManager())
        canvas->UpdateDiamond(Wallet::Sign::Add, BigValue(kMilestoneDiamonds[static_cast<size_t>(k)]));
    Services::sound().Play(SoundEffect::RewardClaim);
    return true;
}

void LevelUpView::GetAllReward() {
    // One window for all the tiles claimed at once.
    int n = 0;
    // Refused tiles add 0, so `n` is just what this press paid: with only tiles 1 and 2 open it is
    // the sum of their two amounts.
    for (int k = 0; k < 4; ++k) n += ClaimMilestone(k) ? kMilestoneDiamonds[static_cast<size_t>(k)] : 0;
    CelebrateDiamonds(canvasManager(), n);
    RefreshTiles();
}

void LevelUpView::HandleAdsBtn() {
    // Only starts the video; the result comes back through the two callbacks that OnEnable
    // subscribed on `ads_`.
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("Levelup", ads_);
}

void LevelUpView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    eng::Log::Info("--->get the money");
    // Copied before closing, so the sum added and the sum announced are the same, whatever happens
    // to `reward` afterwards.
    const BigValue amount = reward;
    // Closed before the congratulation opens, so the two windows do not overlap. The view is only
    // hidden, so its canvas can still be asked for below.
    Close();
    if (CanvasManager* canvas = canvasManager()) {
        canvas->UpdateCoin(Wallet::Sign::Add, amount);
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Coin", Localization::Format("UiWonCoins", amount), 180, 200,
                                               false, nullptr);
    }
}

// Without a completed video no coins are added; the window just closes.
void LevelUpView::OnRewardedAdSkipped() {
    Services::SetVideoShowing(false);
    eng::Log::Error("load the ads fail");
    Close();
}

// Hides the window and keeps the object for the next level. Tiles left unclaimed have no key set,
// so they are not lost by closing.
void LevelUpView::Close() { SetShown(gameObject(), false); }
