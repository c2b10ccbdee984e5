/*
 * Keeps the money texts on screen in step with the wallet. A change goes one way: the Update calls
 * pass straight to Wallet and write no text, and the handlers registered in ListenToWallet then
 * redraw from PlayerState. Registering draws nothing by itself, so ShowAllMoney fills the three
 * counters at the start.
 */
#include "ui/MoneyDisplay.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/Wallet.h"
#include "engine/ui/Text.h"

void MoneyDisplay::ListenToWallet(std::function<void()> coinsShown) {
    // The listener holds only `this` (what it calls is kept here): it runs on every coin a
    // building pays, and a larger capture would be copied to the heap each time.
    coinsShown_ = std::move(coinsShown);
    // The ids returned here are the only handle for removal, so a second call without
    // StopListeningToWallet in between would lose the first set.
    coinsListener_ = Wallet::coinsChanged.AddListener([this] {
        SetText(coinText, PlayerState::coins.ToString());
        // Runs after the text is set, so the callback already finds the new count on screen.
        if (coinsShown_) coinsShown_();
    });
    diamondsListener_ =
        Wallet::diamondsChanged.AddListener([this] { SetText(diamondText, PlayerState::diamonds.ToString()); });
    pathCoinsListener_ =
        Wallet::pathCoinsChanged.AddListener([this] { SetText(pathCoinText, PlayerState::pathCoins.ToString()); });
    incomeListener_ = Wallet::incomeChanged.AddListener([this] { ShowIncome(true); });
}

// The handlers hold a bare `this`, so this must run before the object is destroyed.
void MoneyDisplay::StopListeningToWallet() {
    Wallet::coinsChanged.RemoveListener(coinsListener_);
    Wallet::diamondsChanged.RemoveListener(diamondsListener_);
    Wallet::pathCoinsChanged.RemoveListener(pathCoinsListener_);
    Wallet::incomeChanged.RemoveListener(incomeListener_);
}

void MoneyDisplay::UpdateCoin(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdateCoin(sign, amount); }
void MoneyDisplay::UpdateDiamond(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdateDiamond(sign, amount); }
void MoneyDisplay::UpdatePathCoin(Wallet::Sign sign, const BigValue& amount) { Wallet::UpdatePathCoin(sign, amount); }

void MoneyDisplay::ShowIncome(bool withMultiplier) {
    const BigValue& base = PlayerState::incomeSecond;
    // Only the mantissa is scaled: 1.5 with a multiplier of 2 becomes 3.0 at the same exponent.
    BigValue shown = withMultiplier ? BigValue(base.Mantissa() * PlayerState::IncomeMultiplier(), base.Exponent()) : base;
    UpdateIncomeSecText(shown.ToString());
}

void MoneyDisplay::UpdateIncomeSecText(const std::string& text) {
    SetText(incomeSecText, text + LocalText("PerSecond"));
}

void MoneyDisplay::ShowAllMoney() {
    SetText(coinText, PlayerState::coins.ToString());
    SetText(diamondText, PlayerState::diamonds.ToString());
    SetText(pathCoinText, PlayerState::pathCoins.ToString());
}
