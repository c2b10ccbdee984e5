#pragma once
// ExchangeView: the coin exchange (`MenuCurrencyExchangeWindow`): 10 000 coins buy one path
// coin. Plus and minus step the amount by a step sized to the player's coins (StepFor: a power
// of ten that five presses or more take to reach what the coins pay for, so a player with a few
// hundred thousand coins steps by 10 and one with billions by 100 000), Max takes all the coins
// pay for, Min goes back to nothing. The step is chosen each time the window opens and after
// each exchange, and the plus and minus buttons show it. It can be opened from the HUD or over another window (the shop);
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
    BigValue stepAmount{1, 0};
    BigValue coinCost;

    eng::Text* exchangeNumText = nullptr;
    eng::Text* useCoinsText = nullptr;
    eng::Button* exchangeBtn = nullptr;
    /// The labels of the plus and minus buttons ("+10", "-10").
    eng::Text* addText = nullptr;
    eng::Text* minusText = nullptr;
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
    /// The step for a player holding `coins`: the largest power of ten of path coins not above
    /// a fifth of MaxFor(coins), and 1 when that is below 1.
    static BigValue StepFor(const BigValue& coins);
    /// Sets stepAmount from the player's coins and shows it on the plus and minus buttons.
    void RefreshStep();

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
