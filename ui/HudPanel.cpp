#include "ui/HudPanel.h"

#include <algorithm>
#include <cmath>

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
#include "ui/CoinPopups.h"
#include "ui/DailyRewardDate.h"
#include "ui/RewardNoticeView.h"
#include "world/BlocksManager.h"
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

eng::Vec3 HudPanel::PayoutAnchor(eng::Vec3 where) {
    // Over the back edge of the plot at the height of the tallest building (the building stands
    // at the slot): above the roof as the camera sees it, clear of the badge at the front.
    const eng::Vec3 slot = placement::kSlotPosition;
    return where + eng::Vec3{0, placement::kOccupantTop - slot.y, placement::kPlotHalf - slot.z} * BlocksManager::plotScale;
}

bool HudPanel::PayoutTextRoom(eng::Vec2 at) {
    eng::Scene& scene = eng::Engine::Get().scene();
    std::erase_if(payoutTexts_, [&scene](eng::ObjectId id) {
        eng::GameObject* o = scene.FindById(id);
        return !o || !o->activeSelf();  // hidden again by the pool
    });
    if (static_cast<int>(payoutTexts_.size()) >= kMaxPayoutTexts) return false;
    for (eng::ObjectId id : payoutTexts_) {
        const eng::Vec3 p = scene.FindById(id)->transform.localPosition;
        if (std::fabs(p.x - at.x) < kPayoutSpacing.x && std::fabs(p.y - at.y) < kPayoutSpacing.y) return false;
    }
    return true;
}

void HudPanel::ShowEarnedCoins(const BigValue& amount, eng::Vec3 where) {
    eng::Camera* cam = eng::Camera::main();
    if (coinContant && cam) {
        // Few and small, above the building: a full board pays several times a second, and a
        // text for each would cover the buildings and their level badges. The coins are paid
        // all the same; the counter bounces for each.
        const eng::Vec3 s = cam->WorldToScreenPoint(PayoutAnchor(where));
        const eng::Vec2 local = ScreenToHudPoint({s.x, s.y}, coinContant);
        // The pop-ups are pooled: shown and hidden again, never made and removed per payout.
        if (PayoutTextRoom(local))
            if (eng::GameObject* coin = CoinPopupPool::On(*coinContant, placement::kNewCoin, kMaxPayoutTexts).Show()) {
                coin->transform.localScale = {kPayoutScale, kPayoutScale, 1};
                // The prefab's coin sits at its left edge: centre the scaled pop-up on the spot.
                const eng::Vec2 at{local.x + kPayoutCentring * kPayoutScale, local.y};
                if (auto* rt = coin->GetComponent<eng::RectTransform>()) rt->SetLocalPosition(at);
                coin->transform.localPosition = {at.x, at.y, 0};
                eng::GameObject* part = coin->GetChild(0) ? coin->GetChild(0)->GetChild(0) : nullptr;
                if (eng::Text* t = part ? part->GetComponent<eng::Text>() : nullptr) {
                    t->text.assign(1, '+');
                    t->text += amount.ToString();
                }
                payoutTexts_.push_back(coin->Id());
                ++payoutTextsShown_;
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
