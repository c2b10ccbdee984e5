#pragma once
// Wallet: every change of the player's coins, diamonds, path coins and income per second.
// Each operation changes the player state (in memory; the save point writes it to disk) and
// announces the change, so that whoever shows the amounts (the HUD) refreshes. `CanvasManager`'s
// UpdateCoin and its siblings are the same operations under the interface's names.
// Callers check affordability first.
#include <functional>

#include "core/BigValue.h"
#include "engine/ui/Signal.h"

class Wallet {
public:
    /// Whether an operation adds its amount or takes it away.
    enum class Sign { Add, Subtract };

    /// Coins; an addition also raises incomeAll (the coins ever earned).
    static void UpdateCoin(Sign sign, const BigValue& amount);
    /// Diamonds; also flushes the settings store to disk.
    static void UpdateDiamond(Sign sign, const BigValue& amount);
    static void UpdatePathCoin(Sign sign, const BigValue& amount);
    /// The base income per second changed (a building counted, withdrawn or moved): it is the
    /// sum over the counted buildings, so it is recounted from the plots (never kept by adding
    /// and subtracting, which drifts) and announced. Without plots (no counter) it stays.
    static void RecountIncome();
    /// The base income is due to be recounted from the plots. The world's grid listens while
    /// it exists; without a listener the operation's own amount is applied.
    static inline eng::Signal<> incomeRecountDue;

    static inline eng::Signal<> coinsChanged;
    static inline eng::Signal<> diamondsChanged;
    static inline eng::Signal<> pathCoinsChanged;
    /// The base income per second changed; it is shown with the income multiplier.
    static inline eng::Signal<> incomeChanged;
};
