/*
 * Shows and sells a coin pack. Refresh stores the coins in `amount`, and GetCoins pays out that
 * stored figure, so the player gets what the text promised even if the income has changed since.
 * Refresh therefore has to run before a purchase.
 */
#include "ui/BoostsItemView.h"

#include "core/IncomeBoost.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/BoostTexts.h"
#include "ui/CanvasManager.h"

BigValue BoostsItemView::CoinsFor(const BigValue& income, float hours, float multiplier) {
    return income_boost::HoursOfIncome(income, hours, multiplier);
}

void BoostsItemView::OnEnable() { Refresh(); }

void BoostsItemView::Refresh() {
    amount = CoinsFor(PlayerState::incomeSecond, time, PlayerState::IncomeMultiplier());
    if (GetText) GetText->text = amount.ToString();
    if (DiamondNeedText) DiamondNeedText->text = std::to_string(diamond);
    if (TitleText) TitleText->text = LocalText("UiCoinPack");
    for (eng::Text* t : DescriptionTexts)
        if (t) t->text = Localization::Format("UiCoinPackText", boost_texts::FloatText(time));
}

void BoostsItemView::GetCoins() {
    CanvasManager* canvas = canvasManager();
    // An amount this small counts as no income, and the sale is refused before the diamonds are
    // looked at.
    if (amount.Mantissa() < 0.01) {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NoProfit"));
    } else if (PlayerState::diamonds.AtLeast(BigValue(diamond, 0))) {
        Services::sound().Play(SoundEffect::PayCash);
        // Both sides of the trade go through the canvas, so without one neither coins nor diamonds
        // move.
        if (canvas) {
            canvas->UpdateCoin(Wallet::Sign::Add, amount);
            canvas->UpdateDiamond(Wallet::Sign::Subtract, BigValue(diamond, 0));
        }
    } else {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NotEnoughDiamond"));
    }
}
