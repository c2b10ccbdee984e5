/*
 * Applies changes to the player's balances and then signals them, so listeners that read
 * PlayerState see the new amount. No balance is checked here before subtracting.
 */
#include "core/Wallet.h"

#include "core/PlayerState.h"
#include "core/SaveStore.h"

namespace {
BigValue Apply(const BigValue& now, Wallet::Sign sign, const BigValue& amount) {
    return sign == Wallet::Sign::Add ? now + amount : now - amount;
}
}  // namespace

void Wallet::UpdateCoin(Sign sign, const BigValue& amount) {
    // Spending leaves incomeAll alone: earning 100 and spending 30 raises it by 100 and the coins
    // by 70.
    if (sign == Sign::Add) PlayerState::SetIncomeAll(PlayerState::incomeAll + amount);
    PlayerState::SetCoins(Apply(PlayerState::coins, sign, amount));
    coinsChanged.Invoke();
}

void Wallet::UpdateDiamond(Sign sign, const BigValue& amount) {
    PlayerState::SetDiamonds(Apply(PlayerState::diamonds, sign, amount));
    diamondsChanged.Invoke();
    SaveStore::Save();
}

void Wallet::UpdatePathCoin(Sign sign, const BigValue& amount) {
    PlayerState::SetPathCoins(Apply(PlayerState::pathCoins, sign, amount));
    pathCoinsChanged.Invoke();
}

void Wallet::RecountIncome() {
    // The recount is requested first, so that listeners of incomeChanged find the new sum.
    incomeRecountDue.Invoke();
    incomeChanged.Invoke();
}
