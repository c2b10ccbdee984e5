#include "ui/SkillUpItem.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SkillStep.h"
#include "core/Wallet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/BoostTexts.h"
#include "ui/CanvasManager.h"

namespace {

const ConfigTables::Row* BuffRow(int buffId) { return ConfigTables::GetRow("BuffInfo", "Buff" + std::to_string(buffId)); }

BigValue PriceOf(const ConfigTables::Row* row) {
    return BigValue(ConfigTables::RowDouble(row, "Buff_price", 0), ConfigTables::RowInt(row, "Units", 0));
}

}  // namespace

std::string SkillUpItem::EffectText(const SkillStep& step) {
    using boost_texts::FloatText;
    const float v = ConfigTables::RowFloat(BuffRow(step.buffId), "BuffValue", 0);
    if (step.level == 10) return step.kind == 5 ? FloatText(v) + "h" : FloatText(v * 100.0f) + "%";
    const float p = step.level == 1 ? (step.kind == 5 ? 2.0f : 0.0f)
                                    : ConfigTables::RowFloat(BuffRow(step.buffId - 1), "BuffValue", 0);
    if (step.kind == 5) return FloatText(p) + "h => " + FloatText(v) + "h";
    return FloatText(p * 100.0f) + "% => " + FloatText(v * 100.0f) + "%";
}

void SkillUpItem::ApplyEffect(int kind, float v) {
    switch (kind) {
        case 1:
            // The stored multiplier; a running income boost applies on top of it.
            PlayerState::SetIncomeBuffNum(v + 1);
            break;
        case 2:
            PlayerState::SetCutPriceBuffNum(v);
            if (CanvasManager* canvas = canvasManager()) canvas->InitShowBuild();
            break;
        case 3: PlayerState::SetOffLineIncomeBuffNum(v + 1); break;
        case 4: PlayerState::SetSpeedBuffNum(v + 1); break;
        case 5: SaveStore::Set("MaxOffLineTime", v); break;
        default: break;
    }
}

bool SkillUpItem::CanBuy(int kind) {
    const SkillStep* s = PlayerState::GetSkillStep(kind);
    return s && s->state != SkillStep::kOwned && BigValue::Compare(PlayerState::coins, PriceOf(BuffRow(s->buffId))) > 0;
}

void SkillUpItem::UiUpdate() {
    // The step of this skill the player can buy next.
    step = PlayerState::GetSkillStep(m_skillId);
    if (!step) return;
    row = BuffRow(step->buffId);
    // Its name, level and effect.
    SetText(m_nameText, LocalText("Buff" + std::to_string(step->kind)));
    SetText(m_levelText, "Lv." + std::to_string(step->level));
    SetText(m_effectText, EffectText(*step));
    // Its price, or "Max" once the last step is owned.
    if (step->state == SkillStep::kOwned) {
        SetText(m_priceText, "Max");
        SetShown(m_priceImage, false);
    } else {
        SetShown(m_priceImage, true);
        price = PriceOf(row);
        SetText(m_priceText, price.ToString());
    }
    // How far the coins go toward the price.
    UiUpdateProgress();
}

void SkillUpItem::UiUpdateProgress() {
    if (!m_progressImage) return;
    const bool done = step && step->state == SkillStep::kOwned;
    m_progressImage->SetFillAmount(done ? 1.0f : boost_texts::AffordFill(PlayerState::coins, price, 0.2f));
}

void SkillUpItem::BuyCallBack() {
    if (!step || step->state == SkillStep::kOwned) return;
    CanvasManager* canvas = canvasManager();
    // Too few coins: a warning, nothing bought.
    if (!PlayerState::coins.AtLeast(price)) {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NoMoreCoin"));
        return;
    }
    // Paid straight to the wallet, so the skill never comes without the coins; then the step
    // is stored and its effect applied.
    Services::sound().Play(SoundEffect::PayCash);
    Wallet::UpdateCoin(Wallet::Sign::Subtract, price);
    SaveStore::Set(PlayerState::SkillLevelKey(step->kind), step->level - 1);
    ApplyEffect(step->kind, ConfigTables::RowFloat(row, "BuffValue", 0));
    // The next step of every skill, and this entry again.
    PlayerState::RecomputeSkillStates();
    UiUpdate();
}
