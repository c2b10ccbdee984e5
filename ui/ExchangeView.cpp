#include "ui/ExchangeView.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

BigValue ExchangeView::CostOf(const BigValue& amount) { return BigValue(amount.Mantissa() * 10, amount.Exponent() + 1); }

BigValue ExchangeView::MaxFor(const BigValue& coins) {
    if (coins.IsZero() || coins.IsNegative()) return BigValue(0, 0);
    const double m = coins.Mantissa();
    const int e = coins.Exponent();
    if (e == 0) return BigValue(std::floor(m / kCoinsPerPathCoin), 0);
    // coins / 10 000 = (m / 10) x 1000^(e - 1): counted as one number while a double still
    // holds every whole path coin, beyond that the units are below its precision anyway.
    const int lower = e - 1;
    if (lower > 4) return BigValue(m / 10, lower);
    const double paths = m * std::pow(1000.0, lower) / 10;
    // A mantissa such as 25.5 read back from a save may sit a hair under the whole count.
    const double nearest = std::round(paths);
    const double whole = std::fabs(paths - nearest) <= 1e-9 * std::max(1.0, paths) ? nearest : std::floor(paths);
    return BigValue(whole, 0);
}

BigValue ExchangeView::StepFor(const BigValue& coins) {
    const BigValue most = MaxFor(coins);
    if (most.IsZero() || most.IsNegative()) return BigValue(1, 0);
    // log10(most / 5) = log10(mantissa / 5) + 3 x exponent, kept apart so that amounts far
    // beyond a double's range still give their power of ten.
    const int digits = static_cast<int>(std::floor(std::log10(most.Mantissa() / 5)));
    const long long power = static_cast<long long>(digits) + 3LL * most.Exponent();
    if (power < 0) return BigValue(1, 0);
    const int exponent = static_cast<int>(power / 3);
    return BigValue(std::pow(10.0, static_cast<double>(power % 3)), exponent);
}

void ExchangeView::RefreshStep() {
    stepAmount = StepFor(PlayerState::coins);
    if (addText) addText->text = "+" + stepAmount.ToString();
    if (minusText) minusText->text = "-" + stepAmount.ToString();
}

void ExchangeView::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        // Opened over another window (the shop) or from the city.
        isSecoundView = !canvas->isOtherLayerOpen && canvas->isUILayer;
        SessionState::WindowShown(this);
        SessionState::OtherLayerShown(this);
        if (!wasShown) SetShown(canvas->RandomPrizeWindow, false);
    }
    if (!wasShown) Min();
    wasShown = true;
    RefreshStep();
}

void ExchangeView::OnDisable() {
    effectSequence_ = {};
    SetShown(effect2, false);
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    CanvasManager* canvas = canvasManager();
    if (!canvas) return;
    SessionState::OtherLayerHidden(this);
    SessionState::WindowHidden(this);
    // Closing it over the shop closes the shop too (which then lets go of the layer itself).
    if (canvas->isOnShop) SetShown(canvas->store, false);
}

void ExchangeView::Update() {
    if (exchangeBtn) exchangeBtn->interactable = exchangeAmount > minAmount;
}

void ExchangeView::ShowAmount() {
    if (exchangeNumText) exchangeNumText->text = exchangeAmount.ToString();
}

void ExchangeView::RefreshCost() {
    Services::sound().Play(SoundEffect::UIClick);
    coinCost = CostOf(exchangeAmount);
    if (useCoinsText) useCoinsText->text = coinCost.ToString();
}

void ExchangeView::Add() {
    const BigValue before = exchangeAmount;
    exchangeAmount += stepAmount;
    if (PlayerState::coins.AtLeast(CostOf(exchangeAmount))) ShowAmount();
    else exchangeAmount = before;
    RefreshCost();
}

void ExchangeView::Minus() {
    const BigValue before = exchangeAmount;
    exchangeAmount -= stepAmount;
    if (exchangeAmount.AtLeast(minAmount)) ShowAmount();
    else exchangeAmount = before;
    RefreshCost();
}

void ExchangeView::Max() {
    exchangeAmount = MaxFor(PlayerState::coins);
    ShowAmount();
    RefreshCost();
}

void ExchangeView::Min() {
    exchangeAmount = BigValue(0, 0);
    ShowAmount();
    RefreshCost();
}

void ExchangeView::Exchange() {
    if (!(exchangeAmount > minAmount)) return;
    CanvasManager* canvas = canvasManager();
    const BigValue cost(exchangeAmount.Mantissa() * kCoinsPerPathCoin, exchangeAmount.Exponent());
    // The amount was chosen against the coins of that moment; coins spent since cannot go
    // below nothing.
    if (!PlayerState::coins.AtLeast(cost)) {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NoMoreCoin"));
        return;
    }
    Services::sound().Play(SoundEffect::UIClick);
    if (effect1) effect1->Play();
    SetShown(effect2, true);
    // The coins go, the path coins come.
    if (canvas) {
        canvas->UpdateCoin(Wallet::Sign::Subtract, cost);
        canvas->UpdatePathCoin(Wallet::Sign::Add, exchangeAmount);
    }
    // The chosen amount starts again from nothing, stepping by what the coins left allow.
    Min();
    RefreshStep();
    Services::sound().Play(SoundEffect::CurrencyExchange);
    if (effectSequence_) StopCoroutine(effectSequence_);
    effectSequence_ = StartCoroutine(HideEffectLater());
}

eng::Coroutine ExchangeView::HideEffectLater() {
    co_await eng::WaitSeconds(kEffectSeconds);
    SetShown(effect2, false);
    effectSequence_ = {};
}
