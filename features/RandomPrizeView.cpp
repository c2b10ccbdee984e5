/*
 * Shows a prize offer and grants it once the rewarded video has been watched. The controller fills
 * in the text with SetSpeakStr and then calls ShowView, which subscribes the video handlers for as
 * long as the window is open. The prize button starts the video, and its outcome arrives in the
 * completed or the skipped handler; both close the window, but only the first grants anything. The
 * kind on offer is read from the shared model, so it must be set before the text is filled in.
 */
#include "features/RandomPrizeView.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/Statistics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/GameHelper.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {
const PellField kFields[] = {
    PELL_FIELD(RandomPrizeView, ui_BtnClose),    PELL_FIELD(RandomPrizeView, ui_SpeakText),
    PELL_FIELD(RandomPrizeView, ui_AdsPridetxt), PELL_FIELD(RandomPrizeView, ui_AnimalImg),
    PELL_FIELD(RandomPrizeView, ui_BtnGetPrize),
};
}  // namespace

std::span<const PellField> RandomPrizeView::BindableFields() const { return kFields; }

// Reached both from the controller's Bind and from Start; the flag keeps the buttons from getting
// their listeners twice.
void RandomPrizeView::StartStep() {
    if (started_) return;
    started_ = true;
    MyStart(gameObject());
    // Has to come before the listeners: a button field that is still null would be skipped below.
    AutoSetGoPropertyPell(*this);
    if (ui_BtnClose) ui_BtnClose->onClick.AddListener([this] { BtnCloseHandle(); });
    if (ui_BtnGetPrize) ui_BtnGetPrize->onClick.AddListener([this] { BtnGetPrizeHandle(); });
}

void RandomPrizeView::Start() { StartStep(); }

RandomPrizeKind RandomPrizeView::OfferedKind() const { return model ? model->kind : RandomPrizeKind::None; }

void RandomPrizeView::ShowView(bool show) {
    // Returning here leaves the handlers unsubscribed, so a dropped offer cannot react to a video.
    if (show && helper && helper->IsAnyWindowOpen()) return;
    if (show) {
        ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    } else {
        ads_.Unsubscribe();
        if (CanvasManager* cm = canvasManager()) SetShown(cm->shandong, false);
    }
    SetShown(gameObject(), show);
}

void RandomPrizeView::OnDisable() {
    // Closed by any button (or the window's own close): the offer ends here too.
    ads_.Unsubscribe();
    if (CanvasManager* cm = canvasManager()) SetShown(cm->shandong, false);
}

void RandomPrizeView::SetSpeakStr(const RandomEventText& record) {
    if (ui_SpeakText) ui_SpeakText->text = record.speakText;
    std::string prize = record.prizeText;
    if (OfferedKind() == RandomPrizeKind::OneHourCoin) {
        // The amount is kept so that the coins granted later are the ones shown, even if income
        // changes while the window is open.
        coinPrize = GameHelper::IncomeOf(3600);
        prize += coinPrize.ToString();
    }
    if (ui_AdsPridetxt) ui_AdsPridetxt->text = prize;
    if (ui_AnimalImg) {
        ui_AnimalImg->sprite = "chatu/" + record.picture;
        if (auto* rt = ui_AnimalImg->rectTransform()) rt->sizeDelta = {kPictureSize, kPictureSize};
    }
}

void RandomPrizeView::BtnCloseHandle() { ShowView(false); }

void RandomPrizeView::BtnGetPrizeHandle() {
    if (CanvasManager* cm = canvasManager()) cm->ShowRewardAd("RandomSys", ads_);
}

void RandomPrizeView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    // Kind and coins are copied before the window closes, so the grant does not depend on what
    // closing does to the offer.
    const RandomPrizeKind kind = OfferedKind();
    const BigValue coins = coinPrize;
    ShowView(false);
    if (kind != RandomPrizeKind::None) Statistics::Add(Statistics::Counter::PrizesWon);
    CanvasManager* cm = canvasManager();
    // What was won, said in the congratulation with its icon.
    std::string icon, text;
    switch (kind) {
        case RandomPrizeKind::OneHourCoin:
            if (cm) cm->UpdateCoin(Wallet::Sign::Add, coins);
            icon = "Sprites/UI/Coin";
            text = Localization::Format("UiWonCoins", coins);
            break;
        case RandomPrizeKind::TwoGiftBox: {
            // Both boxes get the same level, worked out once from the highest building level. They
            // go into the pending list and are saved, with no need for the canvas manager that the
            // coin and diamond cases use.
            const int level = PlayerState::HighBoxLevel(PlayerState::maxBuildLv);
            for (int i = 0; i < kGiftBoxes; ++i) PlayerState::pendingBoxLevels.push_back(level);
            PlayerState::SavePendingBoxLevels();
            icon = "Sprites/UI/Gift";
            text = Localization::Format("UiWonGiftBoxes", kGiftBoxes);
            break;
        }
        case RandomPrizeKind::FiveDiamond:
            if (cm) cm->UpdateDiamond(Wallet::Sign::Add, BigValue(kDiamonds, 0));
            icon = "Sprites/UI/Diamond";
            text = Localization::Format("UiWonDiamonds", kDiamonds);
            break;
        default: break;
    }
    // The text stays empty for kind None, so no congratulation appears then.
    if (cm && !text.empty()) cm->ShowCongratulationViewWithIcon(icon, text, 180, 200, false, nullptr);
}

// Asked every frame because a video can become ready, or stop being so, while the window is open.
void RandomPrizeView::Update() {
    // The prize is for a video: the button stands only while one can be watched.
    if (ui_BtnGetPrize) SetShown(ui_BtnGetPrize->gameObject(), Services::ads().IsRewardedReady());
}

void RandomPrizeView::OnRewardedAdSkipped() {
    Services::SetVideoShowing(false);
    eng::Log::Error("load the ads fail");
    ShowView(false);
}
