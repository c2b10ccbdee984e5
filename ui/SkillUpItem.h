#pragma once
// SkillUpItem: one permanent skill in the skill window: its next step (level, the effect before
// and after, the coin price, how near the coins are to it) and the button that buys the step.
#include <string>

#include "core/BigValue.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
struct SkillStep;

class SkillUpItem : public OrvaneHelper {
public:
    eng::Button* m_buyBtn = nullptr;
    eng::Text* m_levelText = nullptr;
    eng::Text* m_nameText = nullptr;
    eng::Image* m_iconImage = nullptr;
    eng::Text* m_effectText = nullptr;
    eng::Text* m_priceText = nullptr;
    eng::GameObject* m_priceImage = nullptr;
    eng::Image* m_progressImage = nullptr;
    /// The skill kind shown (1 income .. 5 offline time), set by the scene.
    int m_skillId = 1;

    /// The step shown (the look-up of the player state), its "BuffInfo" row and price.
    const SkillStep* step = nullptr;
    const ConfigTables::Row* row = nullptr;
    BigValue price;

    /// The effect text of `step` ("0% => 10%", "2h => 3h", "150%", "12h").
    static std::string EffectText(const SkillStep& step);
    /// Applies owning a step of `kind` with value `v` to the multipliers it sets.
    static void ApplyEffect(int kind, float v);
    /// True when the step is not owned and coins are strictly above its price.
    static bool CanBuy(int kind);

    /// Refreshes every text and the fill.
    void UiUpdate();
    /// Refreshes the affordability fill only.
    void UiUpdateProgress();
    /// The buy button.
    void BuyCallBack();
};
