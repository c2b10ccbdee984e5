/*
 * Drives one showing of the unlock window, from filling it to the windows that may follow it.
 * Awake builds the widgets and binds the buttons; becoming visible resets the per-showing state
 * and subscribes to the video's result; InitView then writes the texts, makes the icons and fixes
 * the coin reward. Confirm, a finished video and a skipped one all end in Close, which hides the
 * object so that OnDisable does the clean-up. InitLvUp must come after the window is shown,
 * because OnEnable clears a level-up stored earlier.
 */
#include "ui/BuildingUnlockVIew.h"

#include "core/Localization.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "services/Services.h"
#include "ui/Layout.h"

namespace {
using enum eng::AnchorPreset;
using borough::WidgetKind;

// clang-format off
const borough::WidgetDecl kLayout[] = {
    // name            parent   anchor        pos           size         kind          colour      text            font hidden
    {"animalName", "", MiddleCenter, {0, 218}, {400, 50}, WidgetKind::Text, "", 0xfff4dcff, "", 34, false},
    {"m_levelText", "", MiddleCenter, {0, 35}, {240, 34}, WidgetKind::Text, "", 0xffc93cff, "=1", 24, false},  // under the new one
    {"Icons", "", MiddleCenter, {150, 0}, {10, 10}, WidgetKind::Group, "", 0, "", 0, false},  // centres the trio
    {"text_Profit", "", MiddleCenter, {0, -60}, {400, 40}, WidgetKind::Text, "", 0xffc93cff, "", 26, false},
    {"IncomePerSec", "", MiddleCenter, {0, -120}, {400, 44}, WidgetKind::Text, "", 0xffc93cff, "", 30, false},
    {"AdsClick", "", MiddleCenter, {0, -210}, {260, 80}, WidgetKind::Button, "", 0x4fa3ffff, "UiWatchVideo", 26, false},
    {"ShowLevUp", "", MiddleCenter, {0, -210}, {260, 80}, WidgetKind::Button, "", 0xff8a3dff, "UiConfirm", 26, true},
};
// clang-format on

void Bind(eng::GameObject* obj, std::function<void()> fn) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<eng::Button>()) b->onClick.AddListener(std::move(fn));
}

eng::Text* TextIn(const std::map<std::string, eng::GameObject*>& w, const char* name, eng::AskedAt where = {}) {
    eng::GameObject* o = borough::LayoutObject(w, name, where);
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

// The tests run upward, so each bound also starts the next span: levels up to 5 give 600, 6 to 11
// give 1800, 12 to 17 give 3600, and 18 on gives 7200.
double BuildingUnlockVIew::RewardSeconds(int m) {
    if (m < 6) return 600;
    if (m <= 11) return 1800;
    if (m <= 17) return 3600;
    return 7200;
}

// Level 8 passes as an even level above 5, 7 and 15 fail, and from 16 on odd levels pass too.
bool BuildingUnlockVIew::RatingOfferedAt(int m) { return (m > 5 && m % 2 == 0) || m > 15; }

void BuildingUnlockVIew::Awake() {
    // Fills widgets_, which the lookups below and MakeIcon read, so it has to come first.
    borough::BuildLayout(gameObject(), kLayout, widgets_, borough::ExistingRows::Reuse);
    if (!animalName) animalName = TextIn(widgets_, "animalName");
    if (!text_Profit) text_Profit = TextIn(widgets_, "text_Profit");
    if (!m_levelText) m_levelText = TextIn(widgets_, "m_levelText");
    if (!IncomePerSec) IncomePerSec = TextIn(widgets_, "IncomePerSec");
    if (!m_adRewardBtn) m_adRewardBtn = borough::LayoutObject(widgets_, "AdsClick");
    if (!m_confirmBtn) m_confirmBtn = borough::LayoutObject(widgets_, "ShowLevUp");
    Bind(m_adRewardBtn, [this] { AdsClick(); });
    Bind(m_confirmBtn, [this] { Confirm(); });
}

void BuildingUnlockVIew::Update() { ChooseButtons(); }

void BuildingUnlockVIew::ChooseButtons() {
    // The video is offered from level 6, and only while one can be watched.
    const bool video = PlayerState::maxBuildLv >= 6 && Services::ads().IsRewardedReady();
    // Both buttons share position {0, -210} in kLayout, so exactly one of them may be visible at a
    // time.
    SetShown(m_adRewardBtn, video);
    SetShown(m_confirmBtn, !video);
    // The coins offered for a video are told only beside the button that plays it.
    if (IncomePerSec) SetShown(IncomePerSec->gameObject(), video);
}

void BuildingUnlockVIew::OnEnable() {
    SessionState::WindowShown(this);
    levelUpWaiting = false;
    levelUpShown_ = false;
    waitingLevel = 0;
    waitingPlotsAdded = waitingRoadGrew = false;
    ChooseButtons();
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

void BuildingUnlockVIew::InitView(int L) {
    CanvasManager* canvas = canvasManager();
    if (canvas) SetShown(canvas->RandomPrizeWindow, false);
    if (L > 0) Services::analytics().LogEvent("houselevel_" + std::to_string(L));
    row = PlayerState::BuildRow(L);
    if (animalName) animalName->text = LocalText("Building" + std::to_string(L));
    // A second call while the window is open would otherwise overwrite the pointers and leave the
    // old icons in the scene.
    DestroyIcons();
    // Two buildings of level L - 1 merge into L: for L = 5 the sides show level 4 and the centre
    // 5. The Icons group sits at x = 150, so the offsets -300, 0 and -162 land at -150, 150 and
    // -12.
    left = MakeIcon("left", {-300, 180, -200}, L - 1, "left");
    right = MakeIcon("right", {0, 180, -200}, L - 1, "right");
    center = MakeIcon("center", {-162, 130, -200}, L, "center");  // made last: drawn above the others
    const BigValue profit(ConfigTables::RowDouble(row, "ProfitSec", 0), ConfigTables::RowInt(row, "Units", 0));
    if (text_Profit) text_Profit->text = Localization::Format("UiIncomePerSec", profit);
    if (m_levelText) m_levelText->text = Localization::Format("UiBuildingLevel", L);
    const BigValue& in = PlayerState::incomeSecond;
    // Multiplying the mantissa and keeping the exponent scales the amount: an income of 2.5 with
    // exponent 1 at level 8 gives 2.5 x 1800 = 4500 at exponent 1, or 4.5 million coins. The sum
    // is fixed here, so later income changes do not alter the offer.
    reward = BigValue(in.Mantissa() * RewardSeconds(PlayerState::maxBuildLv), in.Exponent());
    if (IncomePerSec) IncomePerSec->text = Localization::Format("UiVideoReward", reward);
    // The window is filled after it was shown: the buttons follow the highest level just made.
    ChooseButtons();
}

eng::GameObject* BuildingUnlockVIew::MakeIcon(const char* name, eng::Vec3 pos, int lv, const char* flag) {
    auto& engine = eng::Engine::Get();
    eng::GameObject* parent = borough::LayoutObject(widgets_, "Icons");
    if (!parent) parent = gameObject();
    eng::GameObject* icon = engine.HasResource(placement::kBuildIcon) ? engine.Instantiate(placement::kBuildIcon, parent) : nullptr;
    if (!icon) {
        icon = eng::RectTransform::Create(parent, name, eng::AnchorPreset::MiddleCenter, {pos.x, pos.y}, {150, 150})->gameObject();
        icon->AddComponent<eng::Image>()->raycastTarget = false;
    }
    icon->SetName(name);
    icon->transform.localScale = {1, 1, 1};
    if (auto* rt = icon->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {pos.x, pos.y};
    // Written after anchoredPosition because pos also carries a depth, z = -200, which the 2D
    // anchor cannot hold.
    icon->transform.localPosition = pos;
    eng::Image* picture = icon->GetComponentInChildren<eng::Image>(true);
    if (picture) {
        if (auto* prt = picture->rectTransform()) prt->sizeDelta = {150, 150};
        if (CanvasManager* canvas = canvasManager()) picture->sprite = canvas->GetAnimalSprite(lv);
    }
    // The flag is the name of the animator's bool, which differs for the three places; the bare
    // fallback image has no Animator and skips this.
    if (auto* a = icon->GetComponentInChildren<eng::Animator>(true)) a->SetBool(flag, true);
    return icon;
}

void BuildingUnlockVIew::DestroyIcons() {
    // Looping over the addresses of the members lets each one be nulled, so a repeated call finds
    // nothing left to destroy.
    for (eng::GameObject** icon : {&left, &right, &center}) {
        if (*icon) gameObject()->scene().Destroy(*icon);
        *icon = nullptr;
    }
}

void BuildingUnlockVIew::InitLvUp(int lv, bool plotsAdded, bool roadGrew) {
    levelUpWaiting = true;
    waitingLevel = lv;
    waitingPlotsAdded = plotsAdded;
    waitingRoadGrew = roadGrew;
}

void BuildingUnlockVIew::ShowLevUp() {
    // Confirm and the video results call this and then Close, whose OnDisable calls it again;
    // levelUpShown_ turns that second call away.
    if (!levelUpWaiting || levelUpShown_) return;
    levelUpShown_ = true;
    CanvasManager* canvas = canvasManager();
    if (!canvas || !canvas->lvUpView) return;
    SetShown(canvas->lvUpView, true);
    if (auto* view = canvas->lvUpView->GetComponent<LevelUpView>())
        view->InitView(PlayerState::level, waitingPlotsAdded, waitingRoadGrew, 0);
}

void BuildingUnlockVIew::Confirm() {
    ShowLevUp();
    Close();
}

void BuildingUnlockVIew::ShowRewardedAd() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("DailyReward", ads_);
}

void BuildingUnlockVIew::AdsClick() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("UnlockAnimal", ads_);
}

void BuildingUnlockVIew::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    const BigValue amount = reward;
    ShowLevUp();
    Close();
    if (CanvasManager* canvas = canvasManager()) canvas->UpdateCoin(Wallet::Sign::Add, amount);
}

void BuildingUnlockVIew::OnRewardedAdSkipped() {
    Services::SetVideoShowing(false);
    eng::Log::Error("load the ads fail");
    // No coins are added, but a waiting level-up still appears and the window closes, so a failed
    // video does not hold the player here.
    ShowLevUp();
    Close();
}

void BuildingUnlockVIew::Close() { SetShown(gameObject(), false); }

void BuildingUnlockVIew::OnDisable() {
    // Comes before the early return, so that the listener is released also when the scene goes
    // away.
    ads_.Unsubscribe();
    // Still active: the scene itself is going away, not the window closing.
    if (gameObject()->activeInHierarchy()) return;
    CanvasManager* canvas = canvasManager();
    SessionState::WindowHidden(this);
    DestroyIcons();
    // However the window closes (its X too), a level-up that waited in it comes now.
    if (levelUpWaiting) ShowLevUp();
    // The rating window and the guide step stay back when a level-up was waiting; NewPlayerStep2
    // is then left as it was, so the step can come at a later closing.
    if (!levelUpWaiting) {
        // The game's own rating window (its script logs the showing).
        if (canvas && RatingOfferedAt(PlayerState::maxBuildLv) && Services::rating().CanRequest())
            SetShown(canvas->commentWindowView, true);
        if (SaveStore::GetInt("NewPlayerStep2") == 0) {
            SaveStore::Set("NewPlayerStep2", 1);
            Services::guide().GuideStep_2();
        }
    }
}
