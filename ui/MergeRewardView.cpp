#include "ui/MergeRewardView.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/StoredValue.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/Layout.h"
#include "services/Services.h"

namespace {
using enum eng::AnchorPreset;
using borough::WidgetKind;

// clang-format off
// The box on the HUD (under the view's own object).
const borough::WidgetDecl kBoxLayout[] = {
    // name           parent     anchor        pos          size         kind          colour      text            font hidden
    {"m_count", "", TopRight, {6, 6}, {34, 34}, WidgetKind::Panel, "", 0xff5e5bff, "", 0, false},
    {"m_countText", "m_count", MiddleCenter, {0, 0}, {34, 34}, WidgetKind::Text, "", 0xfff4dcff, "=20", 18, false},
    // The hint wraps under the box's name, in the side column: inside the screen, clear of the board.
    {"m_text", "", BottomCenter, {0, -48}, {96, 56}, WidgetKind::Text, "", 0xfff4dcff, "MergeBoxHint", 14, false},
    {"m_open", "", MiddleCenter, {0, 0}, {70, 70}, WidgetKind::Image, "Sprites/UI/Gift", 0xffc93cff, "", 0, true},
};
// The reward panel (a pop-up over the HUD).
const borough::WidgetDecl kPanelLayout[] = {
    {"Backdrop", "", StretchAll, {0, 0}, {0, 0}, WidgetKind::Panel, "", 0x000000a0, "", 0, false},
    {"Panel", "", MiddleCenter, {0, 0}, {420, 420}, WidgetKind::Panel, "Sprites/UI/WindowPanel", 0x4d3a63ff, "", 0, false},
    // A title band and a close button as every window has; closing keeps the full box for later.
    {"TitleBand", "Panel", StretchTop, {0, 0}, {0, 60}, WidgetKind::Panel, "Sprites/UI/TitleBand", 0xff8a3dff, "", 0, false},
    {"Title", "TitleBand", StretchAll, {0, 0}, {-120, 0}, WidgetKind::Text, "", 0xfff4dcff, "UiMergeBox", 30, false},
    {"CloseCallBack", "Panel", TopRight, {-6, -2}, {56, 56}, WidgetKind::Button, "Sprites/UI/Close", 0xffffffff, "", 0, false},
    // What the box holds, and what a video makes of it (the line says the amount itself).
    {"m_rewardText", "Panel", MiddleCenter, {0, 50}, {360, 50}, WidgetKind::Text, "", 0xffc93cff, "=0", 32, false},
    {"m_rewardAdText", "Panel", MiddleCenter, {0, -20}, {360, 50}, WidgetKind::Text, "", 0xffc93cff, "=0", 28, false},
    {"ClickRewardAd", "Panel", BottomCenter, {-100, 30}, {180, 70}, WidgetKind::Button, "", 0x4fa3ffff, "UiWatchVideo", 24, false},
    // The video's multiple, as a badge on its button (shown with it).
    {"m_adTimes", "ClickRewardAd", TopRight, {14, 14}, {64, 32}, WidgetKind::Text, "", 0xff8a3dff, "=x5", 24, false},
    {"ClickReward", "Panel", BottomCenter, {100, 30}, {180, 70}, WidgetKind::Button, "", 0xff8a3dff, "UiCollect", 24, false},
};
// clang-format on

eng::Text* TextIn(const std::map<std::string, eng::GameObject*>& w, const char* name, eng::AskedAt where = {}) {
    eng::GameObject* o = borough::LayoutObject(w, name, where);
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

void Bind(eng::GameObject* obj, std::function<void()> fn) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<eng::Button>()) b->onClick.AddListener(std::move(fn));
}

}  // namespace

BigValue MergeRewardView::IncomeTimes(double seconds) {
    const BigValue& in = PlayerState::incomeSecond;
    return BigValue(in.Mantissa() * seconds, in.Exponent());
}

void MergeRewardView::Awake() {
    eng::GameObject* self = gameObject();
    borough::BuildLayout(self, kBoxLayout, widgets_, borough::ExistingRows::Reuse);
    if (!m_count) m_count = borough::LayoutObject(widgets_, "m_count");
    if (!m_countText) m_countText = TextIn(widgets_, "m_countText");
    if (!m_text) m_text = borough::LayoutObject(widgets_, "m_text");
    if (auto* hint = m_text ? m_text->GetComponent<eng::Text>() : nullptr) {
        hint->wrap = true;
        hint->alignment = eng::TextAnchor::UpperCenter;  // a longer text grows away from the name above it
    }
    if (!m_open) m_open = borough::LayoutObject(widgets_, "m_open");
    if (!m_boxInfo) {
        // The panel lives on the pop-up layer (or the interface root) so that it covers the HUD.
        CanvasManager* canvas = canvasManager();
        eng::GameObject* layer = canvas && canvas->PopLayer ? canvas->PopLayer : nullptr;
        if (!layer) {
            layer = self;
            while (layer->parent()) layer = layer->parent();
        }
        eng::RectTransform* rt = eng::RectTransform::Create(layer, "m_boxInfo", StretchAll, {0, 0}, {0, 0});
        m_boxInfo = rt->gameObject();
        std::map<std::string, eng::GameObject*> panel;
        borough::BuildLayout(m_boxInfo, kPanelLayout, panel, borough::ExistingRows::Reuse);
        m_rewardText = TextIn(panel, "m_rewardText");
        m_rewardAdText = TextIn(panel, "m_rewardAdText");
        m_adTimes = TextIn(panel, "m_adTimes");
        Bind(borough::LayoutObject(panel, "ClickReward"), [this] { ClickReward(); });
        m_adBtn = borough::LayoutObject(panel, "ClickRewardAd");
        Bind(m_adBtn, [this] { ClickRewardAd(); });
        Bind(borough::LayoutObject(panel, "CloseCallBack"), [this] {
            Services::sound().Play(SoundEffect::UIQuit);
            ClosePanel();
        });
        m_boxInfo->SetActive(false);
    }
    // The HUD's own "ClickBox" button is bound by the scene.
    EnsureLoaded();
    Refresh();
}

void MergeRewardView::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    // The box as it was left: a full box keeps the reward it was filled with.
    mergeCount = StoredValue::Int("MergeCount", 0, StoredValue::kMaxCount, 0);
    if (mergeCount >= kMergesPerBox) {
        const BigValue stored = StoredValue::Money("MergeReward", 0.0, PlayerState::maxMoneyExponent);
        reward = stored.IsZero() ? IncomeTimes(kRewardSeconds) : stored;
        adReward = reward * kAdMultiplier;
        rewardReady = true;
    }
}

void MergeRewardView::OnDestroy() { ads_.Unsubscribe(); }

void MergeRewardView::AddMergeCount() {
    EnsureLoaded();
    mergeCount = std::min(mergeCount, StoredValue::kMaxCount - 1) + 1;
    SaveStore::Set("MergeCount", mergeCount);
    if (mergeCount >= kMergesPerBox && !rewardReady) {
        reward = IncomeTimes(kRewardSeconds);
        adReward = reward * kAdMultiplier;
        reward.Store("MergeReward");
        rewardReady = true;
    }
    Refresh();
}

void MergeRewardView::Refresh() {
    const bool full = mergeCount >= kMergesPerBox;
    SetShown(m_count, !full);
    SetShown(m_text, !full);
    SetShown(m_open, full);
    if (m_countText && !full) m_countText->text = std::to_string(kMergesPerBox - mergeCount);
}

bool MergeRewardView::IsPanelOpen() const { return m_boxInfo && m_boxInfo->activeSelf(); }

void MergeRewardView::ClickBox() {
    EnsureLoaded();
    Services::sound().Play(SoundEffect::UIClick);
    CanvasManager* canvas = canvasManager();
    if (mergeCount < kMergesPerBox) {
        if (canvas) canvas->ShowWarning(LocalText("MergeBoxMore"));
        return;
    }
    if (m_rewardText) m_rewardText->text = Localization::Format("UiRewardAmount", reward);
    if (m_rewardAdText) m_rewardAdText->text = Localization::Format("UiVideoReward", adReward);
    if (m_adTimes) m_adTimes->text = "x" + std::to_string(static_cast<int>(kAdMultiplier));
    SessionState::WindowShown(this);
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    SetShown(m_boxInfo, true);
    RefreshVideoOffer();
}

void MergeRewardView::Update() {
    if (IsPanelOpen()) RefreshVideoOffer();
}

bool MergeRewardView::VideoOffered() const { return m_adBtn && m_adBtn->activeSelf(); }

void MergeRewardView::RefreshVideoOffer() {
    // The five-times offer stands only while a video can be watched.
    const bool video = Services::ads().IsRewardedReady();
    SetShown(m_adBtn, video);
    if (m_rewardAdText) SetShown(m_rewardAdText->gameObject(), video);
    if (m_adTimes) SetShown(m_adTimes->gameObject(), video);
}

void MergeRewardView::Pay(const BigValue& amount) {
    const BigValue paid = amount;
    ResetBox();
    ClosePanel();
    if (CanvasManager* canvas = canvasManager()) {
        canvas->UpdateCoin(Wallet::Sign::Add, paid);
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Coin", Localization::Format("UiWonCoins", paid), 180, 200,
                                               false, nullptr);
    }
}

void MergeRewardView::ClickReward() { Pay(reward); }

void MergeRewardView::ClickRewardAd() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("mergebox", ads_);
}

void MergeRewardView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    Pay(adReward);
}

void MergeRewardView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }

void MergeRewardView::ResetBox() {
    reward = BigValue();
    adReward = BigValue();
    SaveStore::Set("MergeReward", 0.0);
    mergeCount = 0;
    SaveStore::Set("MergeCount", mergeCount);
    rewardReady = false;
    Refresh();
}

void MergeRewardView::ClosePanel() {
    SessionState::WindowHidden(this);
    ads_.Unsubscribe();
    SetShown(m_boxInfo, false);
}
