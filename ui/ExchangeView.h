#pragma once
// ExchangeView: the coin exchange (`MenuCurrencyExchangeWindow`): 10 000 coins buy one path
// coin. Plus and minus step the amount by (1, 1) path coins, Max takes all the coins pay for,
// Min goes back to nothing. It can be opened from the HUD or over another window (the shop);
// closing it over the shop closes the shop too.
#include "core/BigValue.h"
#include "core/OrvaneHelper.h"

namespace eng {
class Button;
class ParticleEffect;
class Text;
}  // namespace eng

class ExchangeView : public OrvaneHelper {
public:
    static constexpr double kCoinsPerPathCoin = 10000;
    static constexpr double kEffectSeconds = 2.5;

    BigValue exchangeAmount{0, 1};
    BigValue minAmount{0, 1};
    BigValue stepAmount{1, 1};
    BigValue coinCost;

    eng::Text* exchangeNumText = nullptr;
    eng::Text* useCoinsText = nullptr;
    eng::Button* exchangeBtn = nullptr;
    eng::ParticleEffect* effect1 = nullptr;
    eng::GameObject* effect2 = nullptr;

    /// The exchange window was opened over another window that already held the interface
    /// layer (shared by every exchange window).
    static inline bool isSecoundView = false;
    bool wasShown = false;

    /// The coins `amount` path coins cost: amount x 10 000.
    static BigValue CostOf(const BigValue& amount);
    /// The whole number of path coins `coins` pay for (coins / 10 000, truncated).
    static BigValue MaxFor(const BigValue& coins);

    void Add();
    void Minus();
    void Max();
    void Min();
    void Exchange();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowAmount();
    void RefreshCost();
    eng::Coroutine HideEffectLater();
    eng::CoroutineId effectSequence_{};
};
