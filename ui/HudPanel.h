#pragma once
// HudPanel: the heads-up display over the city (the player's panel, the buttons along the
// edges, the badges and effects, the holders of flying coins and pop-ups) and what it shows
// of the world's announcements. One part of CanvasManager (ui/CanvasManager.h); the money
// counters are MoneyDisplay's.
#include <string>
#include <vector>

#include "core/BigValue.h"
#include "engine/Math.h"

namespace eng {
class Text;
class Image;
class Animator;
class ParticleEffect;
class GameObject;
}  // namespace eng

class RewardNoticeView;

class HudPanel {
public:
    // [SECTION] HUD texts
    eng::Text* playerLvText = nullptr;
    eng::Text* playerNameText = nullptr;
    eng::Text* playerBuffText = nullptr;
    eng::Text* rankingText = nullptr;
    eng::Text* showBuildPriceText = nullptr;
    /// Citizens on the road " / " road capacity (written by the world).
    eng::Text* pathContent = nullptr;
    eng::Text* buffIncomeText = nullptr;
    eng::Text* buffSpeedText = nullptr;
    eng::Text* m_showAnimalLevelText = nullptr;

    // [SECTION] HUD images
    eng::Image* PlayerHead = nullptr;
    /// Experience bar: its width is exp / needed x 122, height 24.
    eng::Image* expImg = nullptr;
    eng::Image* showBuildImg = nullptr;
    /// Icon of the quick-buy button.
    eng::Image* m_showAnimalImage = nullptr;
    /// Radial fill of the quick-buy button.
    eng::Image* m_showBuildProgressImage = nullptr;

    // [SECTION] HUD effects
    /// Bounce of the coin counter: Play("Bounce") when a coin arrives.
    eng::Animator* coinAnimation = nullptr;
    eng::ParticleEffect* trashSmokeEffect = nullptr;
    /// Runs while the income boost is active (started and stopped by the session loop).
    eng::ParticleEffect* goldRainEffect = nullptr;
    /// Played when a flying coin reaches the counter.
    eng::ParticleEffect* destinationEffect = nullptr;
    eng::ParticleEffect* guideEffec = nullptr;
    eng::Animator* diamondAnimation = nullptr;
    eng::GameObject* diamondImg = nullptr;

    // [SECTION] HUD buttons (the objects; each carries an eng::Button)
    eng::GameObject* speedBtn = nullptr;
    eng::GameObject* shopBtn = nullptr;
    eng::GameObject* dailyBtn = nullptr;
    eng::GameObject* m_taskBtn = nullptr;
    eng::GameObject* m_skillUpBtn = nullptr;
    eng::GameObject* m_mergeBoxBtn = nullptr;

    // [SECTION] HUD markers
    eng::GameObject* newTipObj = nullptr;
    eng::GameObject* questsNewObj = nullptr;
    eng::GameObject* shopFreeIcon = nullptr;
    eng::GameObject* shandong = nullptr;
    eng::GameObject* buffIncomeIcon = nullptr;
    eng::GameObject* buffSpeedIcon = nullptr;
    eng::GameObject* spin = nullptr;
    eng::GameObject* trash = nullptr;
    eng::GameObject* recycle = nullptr;
    /// The quick-buy button (the tutorial raises it above its overlay) and its icon holder.
    eng::GameObject* showBuild = nullptr;
    eng::GameObject* showBuildIconParent = nullptr;
    eng::GameObject* pathCapacity = nullptr;
    eng::GameObject* RowBg = nullptr;
    eng::GameObject* HeadSpeakDia = nullptr;

    // [SECTION] Holders
    /// Parent of flying coins.
    eng::GameObject* coinContant = nullptr;
    /// Parent of pop-up windows.
    eng::GameObject* PopLayer = nullptr;
    /// The interface layer's root (a screen-space overlay: see ScreenToHudPoint).
    eng::GameObject* UICamera = nullptr;
    /// The result pop-up of rewards that come in the middle of play (a sale); set by the scene.
    RewardNoticeView* rewardNotice = nullptr;

    /// Citizens on the promenade and its capacity, as last announced by the world.
    int roadOnRoad = 0;
    int roadCapacity = 0;

    /// Building icons (sprite names), index = building level - 1.
    std::vector<std::string> m_animalSprites;

    // [SECTION] Refresh
    /// Experience bar width exp / Exp(levelRow) x 122, height 24.
    void UiUpdateExp();
    /// Shows the HUD buttons the highest building level allows.
    void InitBtn();
    /// dailyBtn shown exactly while the day's reward can still be claimed.
    void ShowDailyRewardButton();
    /// Icon sprite of a building level; "" beyond the icon list (or below 1).
    std::string GetAnimalSprite(int level) const;
    void TrashSmokeEffectShow();
    /// No effect (kept for the reward windows).
    void ShowDiamondAnimation();

    // [SECTION] Answers to the world's announcements (connected by the scene)
    /// A building at world position `where` paid `amount`: the coin counter bounces, and a
    /// small "+amount" rises from above the building while fewer than kMaxPayoutTexts are on
    /// screen and none is within kPayoutSpacing of the spot.
    void ShowEarnedCoins(const BigValue& amount, eng::Vec3 where);
    static constexpr int kMaxPayoutTexts = 3;
    static constexpr eng::Vec2 kPayoutSpacing{90, 40};  // HUD units
    static constexpr float kPayoutScale = 0.55f;
    /// Half the prefab's coin-and-text width, left of its centre (HUD units at scale 1).
    static constexpr float kPayoutCentring = 40.0f;
    /// The world point a payout text of a building at `where` rises from: above its top.
    static eng::Vec3 PayoutAnchor(eng::Vec3 where);
    /// The payout texts on screen now (ids of pooled pop-ups, the ones hidden again dropped
    /// on the next payout).
    const std::vector<uint32_t>& PayoutTexts() const { return payoutTexts_; }
    /// Payout texts shown so far (each payout that showed one counts).
    long PayoutTextsShown() const { return payoutTextsShown_; }
    /// A sale: "+amount" rises from the Sell button, the smoke plays and the result pop-up
    /// says what it paid.
    void ShowSale(const BigValue& amount);
    /// The Sell button lights while a held building is over it.
    void LightTrash(bool on);
    /// True while the Sell button is lit.
    bool IsTrashLit() const { return trashLit_; }
    /// The quest badges show: a quest can be claimed.
    void ShowQuestBadges();

    /// A screen point (pixels, top-left origin) in the local space of the HUD object `under`
    /// (the coin holder when `under` is nullptr).
    eng::Vec2 ScreenToHudPoint(eng::Vec2 screen, eng::GameObject* under) const;

private:
    bool PayoutTextRoom(eng::Vec2 at);
    bool trashLit_ = false;
    std::vector<uint32_t> payoutTexts_;
    long payoutTextsShown_ = 0;
};
