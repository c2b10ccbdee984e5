#include "ui/HudPanel.h"

#include <algorithm>

#include "core/ConfigTables.h"
#include "core/Localization.h"
#include "core/OrvaneHelper.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DailyRewardDate.h"
#include "ui/RewardNoticeView.h"
#include "world/DestroyByTime.h"

namespace {

void SetShown(eng::GameObject* obj, bool on) { OrvaneHelper::SetShown(obj, on); }

constexpr eng::Color kTrashDim{0x9a / 255.0f, 0x88 / 255.0f, 0xb0 / 255.0f, 1};
constexpr eng::Color kTrashLit{1.0f, 0.42f, 0.36f, 1};

}  // namespace

// [SECTION] Refresh

void HudPanel::UiUpdateExp() {
    if (!expImg) return;
    const int need = ConfigTables::RowInt(&PlayerState::levelRow, "Exp", 0);
    float width = need > 0 ? static_cast<float>(PlayerState::exp) / static_cast<float>(need) * 122.0f : 0.0f;
    // Past the level cap experience keeps growing; the bar stays full instead of overflowing.
    width = std::clamp(width, 0.0f, 122.0f);
    if (auto* rt = expImg->rectTransform()) rt->sizeDelta = {width, 24};
}

void HudPanel::InitBtn() {
    const int m = PlayerState::maxBuildLv;
    SetShown(speedBtn, true);
    SetShown(shopBtn, m > 2);
    SetShown(m_skillUpBtn, m > 2);
    SetShown(m_taskBtn, m > 5);
    SetShown(m_mergeBoxBtn, m > 7);
}

void HudPanel::ShowDailyRewardButton() { SetShown(dailyBtn, daily_reward::IsDue()); }

std::string HudPanel::GetAnimalSprite(int level) const {
    if (level < 1 || level > static_cast<int>(m_animalSprites.size())) return "";
    return m_animalSprites[static_cast<size_t>(level - 1)];
}

void HudPanel::TrashSmokeEffectShow() {
    if (trashSmokeEffect && !trashSmokeEffect->isPlaying()) trashSmokeEffect->Play();
}

void HudPanel::ShowDiamondAnimation() {}

// [SECTION] Answers to the world

void HudPanel::ShowEarnedCoins(const BigValue& amount, eng::Vec3 where) {
    eng::Camera* cam = eng::Camera::main();
    if (coinContant && cam) {
        if (eng::GameObject* coin = eng::Engine::Get().Instantiate(placement::kNewCoin, coinContant)) {
            const eng::Vec3 s = cam->WorldToScreenPoint(where);
            const eng::Vec2 local = ScreenToHudPoint({s.x, s.y}, coinContant);
            if (auto* rt = coin->GetComponent<eng::RectTransform>()) rt->SetLocalPosition(local);
            coin->transform.localPosition = {local.x, local.y, 0};
            eng::GameObject* part = coin->GetChild(0) ? coin->GetChild(0)->GetChild(0) : nullptr;
            if (eng::Text* t = part ? part->GetComponent<eng::Text>() : nullptr) t->text = amount.ToString();
            if (!coin->GetComponent<DestroyByTime>()) coin->AddComponent<DestroyByTime>()->m_destroyTime = 1.0f;
        }
    }
    if (coinAnimation) coinAnimation->Play("Bounce");
}

void HudPanel::ShowSale(const BigValue& amount) {
    TrashSmokeEffectShow();
    if (rewardNotice) rewardNotice->Show("Sprites/UI/Coin", Localization::Format("UiSoldFor", amount));
    auto* rt = trash ? trash->GetComponent<eng::RectTransform>() : nullptr;
    if (!coinContant || !rt) return;
    eng::GameObject* coin = eng::Engine::Get().Instantiate(placement::kNewCoin, coinContant);
    if (!coin) return;
    const eng::Rect r = rt->ScreenRect();
    // From the button's top edge, so the amount reads above the button as it rises.
    const eng::Vec2 local = ScreenToHudPoint({r.x + r.width * 0.5f - 40, r.y}, coinContant);
    if (auto* crt = coin->GetComponent<eng::RectTransform>()) crt->SetLocalPosition(local);
    coin->transform.localPosition = {local.x, local.y, 0};
    eng::GameObject* part = coin->GetChild(0) ? coin->GetChild(0)->GetChild(0) : nullptr;
    if (eng::Text* t = part ? part->GetComponent<eng::Text>() : nullptr) t->text = "+" + amount.ToString();
    if (!coin->GetComponent<DestroyByTime>()) coin->AddComponent<DestroyByTime>()->m_destroyTime = 1.2f;
}

void HudPanel::LightTrash(bool on) {
    trashLit_ = on;
    if (auto* img = trash ? trash->GetComponent<eng::Image>() : nullptr) img->color = on ? kTrashLit : kTrashDim;
    if (trash) trash->transform.localScale = on ? eng::Vec3{1.12f, 1.12f, 1} : eng::Vec3{1, 1, 1};
}

void HudPanel::ShowQuestBadges() {
    SetShown(newTipObj, true);
    SetShown(questsNewObj, true);
}

eng::Vec2 HudPanel::ScreenToHudPoint(eng::Vec2 screen, eng::GameObject* under) const {
    eng::GameObject* target = under ? under : coinContant;
    auto* rt = target ? target->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->ScreenToLocalPoint(screen) : screen;
}
