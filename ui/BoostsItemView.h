#pragma once
// BoostsItemView: a coin pack: `time` hours of the current income (with the income multiplier)
// for `diamond` diamonds.
#include <vector>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"

namespace eng {
class Text;
}

class BoostsItemView : public OrvaneHelper {
public:
    /// Price in diamonds and hours of income, set by the scene.
    int diamond = 0;
    float time = 0;

    eng::Text* TitleText = nullptr;
    eng::Text* GetText = nullptr;
    eng::Text* DiamondNeedText = nullptr;
    std::vector<eng::Text*> DescriptionTexts;

    /// The coins the pack gives, worked out when it is shown.
    BigValue amount;

    /// `hours` of `incomeSecond` at `multiplier`: (mantissa x hours x 3.6 x multiplier, exponent + 1).
    static BigValue CoinsFor(const BigValue& incomeSecond, float hours, float multiplier);
    /// Works the amount out again and writes the texts.
    void Refresh();
    /// The buy button.
    void GetCoins();

    void OnEnable() override;
};
