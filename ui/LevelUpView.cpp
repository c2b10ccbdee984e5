#include "ui/LevelUpView.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/Layout.h"
#include "services/Services.h"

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
    {"Icon0", "GetReward0", TopCenter, {0, -4}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label0", "GetReward0", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.1", 20, false},
    {"GetReward1", "", MiddleCenter, {-55, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon1", "GetReward1", TopCenter, {0, -4}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label1", "GetReward1", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.3", 20, false},
    {"GetReward2", "", MiddleCenter, {55, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon2", "GetReward2", TopCenter, {0, -4}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label2", "GetReward2", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.5", 20, false},
    {"GetReward3", "", MiddleCenter, {165, 70}, {100, 90}, WidgetKind::Button, "", 0x6b5a7aff, "", 0, false},
    {"Icon3", "GetReward3", TopCenter, {0, -4}, {44, 44}, WidgetKind::Image, "Sprites/UI/Diamond", 0x5ee6ffff, "", 0, false},
    {"Label3", "GetReward3", BottomCenter, {0, 4}, {96, 32}, WidgetKind::Text, "", 0xfff4dcff, "=Lv.10", 20, false},
    {"GetAllReward", "", MiddleCenter, {0, -10}, {200, 50}, WidgetKind::Button, "", 0x9b6bffff, "UiClaimAll", 20, false},
    {"reawrdBlock", "", MiddleCenter, {-110, -70}, {200, 40}, WidgetKind::Text, "", 0xfff4dcff, "UiNewPlot", 20, false},
    {"reawrdPath", "", MiddleCenter, {110, -70}, {200, 40}, WidgetKind::Text, "", 0xfff4dcff, "UiNewRoad", 20, false},
    {"GetPrize", "", MiddleCenter, {0, -130}, {400, 44}, WidgetKind::Text, "", 0xffc93cff, "=0", 30, false},
    {"HandleAdsBtn", "", MiddleCenter, {0, -220}, {260, 80}, WidgetKind::Button, "", 0x4fa3ffff, "UiWatchVideo", 26, false},
    {"CloseView", "", MiddleCenter, {0, -220}, {260, 80}, WidgetKind::Button, "", 0xff8a3dff, "UiConfirm", 26, true},
};
// clang-format on

void Bind(eng::GameObject* obj, std::function<void()> fn) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<eng::Button>()) b->onClick.AddListener(std::move(fn));
}

}  // namespace

double LevelUpView::RewardSeconds(int L) {
    if (L < 10) return 1800;
    if (L <= 24) return 3600;
    return 7200;
}

std::string LevelUpView::RewardKey(int b) { return "LVReward" + std::to_string(b); }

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
        Bind(lvReward[static_cast<size_t>(k)], [this, k] { GetReward(k); });
    }
    Bind(borough::LayoutObject(widgets_, "GetAllReward"), [this] { GetAllReward(); });
    Bind(m_adRewardBtn, [this] { HandleAdsBtn(); });
    Bind(m_confirmBtn, [this] { Close(); });
}

void LevelUpView::OnEnable() {
    Services::sound().Play(SoundEffect::LevelUp);
    const bool video = PlayerState::level >= 5;
    SetShown(m_adRewardBtn, video);
    SetShown(m_confirmBtn, !video);
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

void LevelUpView::OnDisable() { ads_.Unsubscribe(); }

std::string LevelUpView::MilestoneText(int k) const {
    return "Lv." + std::to_string(BaseOf(level) + kOffsets[static_cast<size_t>(k)]);
}

void LevelUpView::InitView(int L, bool plotsAdded, bool roadGrew, int) {
    level = L;
    if (CanvasManager* canvas = canvasManager()) SetShown(canvas->RandomPrizeWindow, false);
    const int base = BaseOf(L);
    for (int k = 0; k < 4; ++k) {
        eng::GameObject* entry = lvReward[static_cast<size_t>(k)];
        eng::GameObject* label = entry ? entry->GetChild(1) : nullptr;
        borough::SetLayoutText(label, MilestoneText(k));
    }
    const int p = PlayerState::level;
    if (lvText) lvText->text = std::to_string(p);
    const int span = p - (p % 10) + 10 - base;
    const float width = span != 0 ? static_cast<float>(p - base) / static_cast<float>(span) * kBarWidth : 0.0f;
    if (progress)
        if (auto* rt = progress->rectTransform()) rt->sizeDelta = {width, 25};
    // The notes tell what this level grants, nothing else.
    SetShown(reawrdBlock, plotsAdded);
    SetShown(reawrdPath, roadGrew);
    // Both side by side; one alone stands in the middle, wherever its place beside the other.
    const bool both = plotsAdded && roadGrew;
    if (auto* rt = reawrdBlock ? reawrdBlock->GetComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition.x = both ? -kNoteSpread : 0.0f;
    if (auto* rt = reawrdPath ? reawrdPath->GetComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition.x = both ? kNoteSpread : 0.0f;
    const BigValue& in = PlayerState::incomeSecond;
    reward = BigValue(in.Mantissa() * RewardSeconds(L), in.Exponent());
    if (GetPrize) GetPrize->text = Localization::Format("UiVideoReward", reward);
}

namespace {
void CelebrateDiamonds(CanvasManager* canvas, int n) {
    if (canvas && n > 0)
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Diamond", Localization::Format("UiWonDiamonds", n), 180, 200,
                                               false, nullptr);
}
}  // namespace

bool LevelUpView::GetReward(int k) {
    if (!ClaimMilestone(k)) return false;
    CelebrateDiamonds(canvasManager(), kMilestoneDiamonds);
    return true;
}

bool LevelUpView::ClaimMilestone(int k) {
    if (k <= 0 || k > 3) return false;
    const int b = BaseOf(level) + kOffsets[static_cast<size_t>(k)];
    if (PlayerState::level < b || SaveStore::GetInt(RewardKey(b)) != 0) return false;
    SaveStore::Set(RewardKey(b), 1);
    if (CanvasManager* canvas = canvasManager()) canvas->UpdateDiamond(Wallet::Sign::Add, BigValue(kMilestoneDiamonds));
    Services::sound().Play(SoundEffect::RewardClaim);
    return true;
}

void LevelUpView::GetAllReward() {
    // One window for all the tiles claimed at once.
    int n = 0;
    for (int k = 0; k < 4; ++k) n += ClaimMilestone(k) ? kMilestoneDiamonds : 0;
    CelebrateDiamonds(canvasManager(), n);
}

void LevelUpView::HandleAdsBtn() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("Levelup", ads_);
}

void LevelUpView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    eng::Log::Info("--->get the money");
    const BigValue amount = reward;
    Close();
    if (CanvasManager* canvas = canvasManager()) {
        canvas->UpdateCoin(Wallet::Sign::Add, amount);
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Coin", Localization::Format("UiWonCoins", amount), 180, 200,
                                               false, nullptr);
    }
}

void LevelUpView::OnRewardedAdSkipped() {
    Services::SetVideoShowing(false);
    eng::Log::Error("load the ads fail");
    Close();
}

void LevelUpView::Close() { SetShown(gameObject(), false); }
