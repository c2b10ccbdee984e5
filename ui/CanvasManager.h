#pragma once
// CanvasManager: the one controller of the 2D interface over the city, the name the game's
// windows call. It is made of three parts, each of them one job: the heads-up display
// (HudPanel), the window roots and their flags (WindowRouter) and the money counters
// (MoneyDisplay). On top of them it builds the quick-buy offer and answers the rating prompt.
//
// The scene (scenes/MainScene) creates the HUD and the windows, sets the references of the
// parts, hands the manager in (canvasManager()) and connects its announcements before the
// session starts; none of them is created by this class. The windows lie above it: it tells
// them what to show through its signals, never by a call.
#include <functional>
#include <span>
#include <string>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"
#include "ui/HudPanel.h"
#include "ui/MoneyDisplay.h"
#include "ui/WindowRouter.h"

struct BuildRecord;
class MergeRewardView;

class CanvasManager : public OrvaneHelper, public HudPanel, public WindowRouter, public MoneyDisplay {
public:
    /// The merge box button's script (handed in by the scene).
    MergeRewardView* mergeBox = nullptr;
    MergeRewardView* mergeRewardView() const { return mergeBox; }

    // [SECTION] Announcements to the windows above (connected by the scene)
    /// The next-building bar is due to follow the buildings on the plots.
    eng::Signal<> buildingBarDue;
    /// The unlock window was shown for a building level never made before.
    eng::Signal<int> buildingUnlockShown;

    // [SECTION] Quick-buy state
    /// Building level the quick-buy button offers (its BuildRecord is buildRecords[level-1]).
    int showBuildLevel = 1;
    /// The BuildRecord of that level (owned by the player state), nullptr before InitShowBuild.
    BuildRecord* showBuildModel = nullptr;
    /// Its current price.
    BigValue showPriceBigNumber;
    /// The hint over the quick-buy button when a better level is within the coins ("Better:
    /// Brick House 269K"); pressing it buys that level. Hidden while there is none.
    eng::GameObject* betterBuy = nullptr;
    eng::Text* betterBuyText = nullptr;
    /// The level the hint offers (0: none).
    int betterBuyLevel = 0;

    // [SECTION] HUD refresh
    /// Start-up: every HUD text from the loaded player state, then InitBtn.
    void InitData();
    /// No effect (the congratulation window is opened by the scene).
    void ShowCongratulationView(int n);
    void ShowCongratulationViewWithIcon(const std::string& icon, const std::string& text, float a, float b, bool flag,
                                        std::function<void(int)> onClose);
    /// The unlock window opens for a building level never made before.
    void ShowBuildingUnlock(int level);
    /// The next-building bar follows the buildings on the plots (buildingBarDue).
    void RefreshBuildingBar();

    // [SECTION] Quick-buy button
    /// A price as players read it: whole coins below 1,000 and no float residue above.
    static std::string PriceText(const BigValue& price);
    /// The cut-price skill's share of a repeat price, as the table's decimal (not its float).
    static double CutPriceShare();
    /// Recomputes the offer (level, price), writes price, level, icon and fill.
    void InitShowBuild();
    /// The level the quick-buy button should offer now.
    int GetRecommendedBuildLevel();
    /// Price of one level-`base` building bought as part of a level-`level` building.
    BigValue GetUnitPrice(int level, int base);
    /// Bound to the quick-buy button: buys one building of the offered level with coins.
    void GetBuildByCoin();
    /// Fill of the quick-buy button: 1 when coins exceed the price, else
    /// min(0.96, 0.1 + 0.9 x coins / price).
    void UpdateShowBuildProgress();
    /// The fill the button shows now (for the scenario dump and tests).
    float ShowBuildProgress() const;
    /// The highest level the shop sells for coins above the quick-buy offer whose price the
    /// coins pay now (0: none). Quick-buy keeps offering the cheapest way to the next merges;
    /// this says when the coins would buy more.
    int BetterTierLevel() const;
    /// Shows or hides the hint and writes its text (after the offer or the coins changed).
    void RefreshBetterBuy();
    /// Bound to the hint: buys one building of its level with coins.
    void BuyBetterTier();

    // [SECTION] Rating prompt hooks
    /// After "Later" the dialog waits: it comes again with the kRateLaterRewards-th reward
    /// closed since, or with the first one a day (kRateLaterSeconds) or more later. "Never"
    /// stays never (RatingService::DisableRequests).
    static constexpr int kRateLaterRewards = 6;
    static constexpr int64_t kRateLaterSeconds = 24 * 3600;
    /// Whether a postponed request waits still: `rewards` closed since "Later" (this one
    /// included), said at `laterAt` (UTC seconds, 0: never postponed), now `now`.
    static bool RatingStillPostponed(int rewards, int64_t laterAt, int64_t now);
    void CongratulationViewDisableActionBack(int n);
    /// result: 0 refuse, 1 postpone, 2 feedback, 3 rate.
    void RatingCallback(int result);
    void RateSucces();

    // [SECTION] Field tables (name as written in the parts -> member), for the scene's
    // bindings and the scenario driver
    template <class T>
    struct Field {
        const char* name;
        T* CanvasManager::*member;
    };
    static std::span<const Field<eng::Text>> TextFields();
    static std::span<const Field<eng::Image>> ImageFields();
    static std::span<const Field<eng::GameObject>> ButtonFields();
    static std::span<const Field<eng::GameObject>> MarkerFields();
    static std::span<const Field<eng::GameObject>> HolderFields();
    static std::span<const Field<eng::GameObject>> WindowFields();
    /// The HUD object or window root named `name` ("" fields and unknown names: nullptr).
    eng::GameObject* ObjectByField(const std::string& name) const;

    // Life cycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Coroutine RateRewardDelay();
    float dailyCheckTimer_ = 0;
};

/// The scene's interface, as the scene handed it in when it built it (scenes/MainScene.cpp);
/// nullptr in a scene without one and once it is destroyed. The windows call it to change
/// money, open other windows and set the interface's flags.
CanvasManager* canvasManager();
/// The scene hands its interface in (nullptr takes it back).
void HandInCanvasManager(CanvasManager* canvas);
