#pragma once
// Wallet: every change of the player's coins, diamonds, path coins and income per second.
// Each operation changes the player state (which stores the value at once) and announces
// the change, so that whoever shows the amounts (the HUD) refreshes. `CanvasManager`'s
// UpdateCoin and its siblings are the same operations under the interface's names.
// Sign "+" adds; any other text subtracts. Callers check affordability first.
#include <functional>
#include <string>

#include "core/BigValue.h"
#include "engine/ui/Signal.h"

class Wallet {
public:
    /// Coins; "+" also raises incomeAll.
    static void UpdateCoin(const std::string& sign, const BigValue& amount);
    /// Diamonds; also flushes the settings store to disk.
    static void UpdateDiamond(const std::string& sign, const BigValue& amount);
    static void UpdatePathCoin(const std::string& sign, const BigValue& amount);
    /// Base income per second, shown with the income multiplier. The base income is the sum
    /// over the counted buildings: while the plots exist it is recounted from them (never kept
    /// by adding and subtracting, which drifts); `amount` only serves without plots.
    static void UpdateIncomeSec(const std::string& sign, const BigValue& amount);
    /// As UpdateIncomeSec, but shown without the multiplier.
    static void UpdateOther(const std::string& sign, const BigValue& amount);
    /// Recounts the base income now (a building moved) and announces it.
    static void RecountIncome();
    /// The base income is due to be recounted from the plots. The world's grid listens while
    /// it exists; without a listener the operation's own amount is applied.
    static inline eng::Signal<> incomeRecountDue;

    static inline eng::Signal<> coinsChanged;
    static inline eng::Signal<> diamondsChanged;
    static inline eng::Signal<> pathCoinsChanged;
    /// The income per second changed; true when it is to be shown with the multiplier.
    static inline eng::Signal<bool> incomeChanged;
};
