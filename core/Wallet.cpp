#include "core/Wallet.h"

#include "core/PlayerState.h"
#include "core/SaveStore.h"

namespace {
BigValue Apply(const BigValue& now, const std::string& sign, const BigValue& amount) {
    return sign == "+" ? now + amount : now - amount;
}
}  // namespace

void Wallet::UpdateCoin(const std::string& sign, const BigValue& amount) {
    if (sign == "+") PlayerState::SetIncomeAll(PlayerState::incomeAll + amount);
    PlayerState::SetCoins(Apply(PlayerState::coins, sign, amount));
    coinsChanged.Invoke();
}

void Wallet::UpdateDiamond(const std::string& sign, const BigValue& amount) {
    PlayerState::SetDiamonds(Apply(PlayerState::diamonds, sign, amount));
    diamondsChanged.Invoke();
    SaveStore::Save();
}

void Wallet::UpdatePathCoin(const std::string& sign, const BigValue& amount) {
    PlayerState::SetPathCoins(Apply(PlayerState::pathCoins, sign, amount));
    pathCoinsChanged.Invoke();
}

namespace {
void ChangeIncome(const std::string& sign, const BigValue& amount) {
    if (Wallet::incomeRecountDue.listenerCount() > 0)
        Wallet::incomeRecountDue.Invoke();
    else PlayerState::SetIncomeSecond(Apply(PlayerState::incomeSecond, sign, amount));
}
}  // namespace

void Wallet::UpdateIncomeSec(const std::string& sign, const BigValue& amount) {
    ChangeIncome(sign, amount);
    incomeChanged.Invoke(true);
}

void Wallet::UpdateOther(const std::string& sign, const BigValue& amount) {
    ChangeIncome(sign, amount);
    incomeChanged.Invoke(false);
}

void Wallet::RecountIncome() {
    incomeRecountDue.Invoke();
    incomeChanged.Invoke(true);
}
