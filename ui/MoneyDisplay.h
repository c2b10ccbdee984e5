#pragma once
// MoneyDisplay: the interface's side of the player's money. Its operations are the Wallet's
// (core/Wallet.h) under the interface's names; it shows the counters when the wallet
// announces a change. One part of CanvasManager (ui/CanvasManager.h).
#include <functional>
#include <string>

#include "core/BigValue.h"
#include "core/Wallet.h"

namespace eng {
class Text;
}

class MoneyDisplay {
public:
    // [SECTION] The counters (set by the scene)
    eng::Text* coinText = nullptr;
    eng::Text* diamondText = nullptr;
    eng::Text* pathCoinText = nullptr;
    eng::Text* incomeSecText = nullptr;

    // [SECTION] Money (callers check affordability). Each is the Wallet's operation; the
    // counters refresh on the wallet's announcements.
    /// Coins; an addition also raises incomeAll. Kept in the settings store (on disk with the
    /// next save point); coinText follows.
    void UpdateCoin(Wallet::Sign sign, const BigValue& amount);
    /// Diamonds; stored and flushed to disk.
    void UpdateDiamond(Wallet::Sign sign, const BigValue& amount);
    void UpdatePathCoin(Wallet::Sign sign, const BigValue& amount);
    /// incomeSecText <- text + the localised "PerSecond".
    void UpdateIncomeSecText(const std::string& text);
    /// Every counter from the player's state (start-up).
    void ShowAllMoney();

protected:
    /// Starts showing the wallet's announcements; `coinsShown` runs after each new coin count.
    void ListenToWallet(std::function<void()> coinsShown);
    void StopListeningToWallet();

private:
    void ShowIncome(bool withMultiplier);
    int coinsListener_ = 0, diamondsListener_ = 0, pathCoinsListener_ = 0, incomeListener_ = 0;
    std::function<void()> coinsShown_;
};
