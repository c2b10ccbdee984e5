#pragma once
// CanvasManager: the one controller of the 2D interface over the city. It holds every HUD
// element and every window root, carries every change of money (each operation changes the
// player's state in memory, where the save point picks it up, and the HUD text follows), builds
// the quick-buy offer and reads the cells of configuration rows for every other script.
//
// The scene (scenes/MainScene) creates the HUD and the windows and sets the references
// below before the session starts; none of them is created by this class.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/BigValue.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"
#include "core/SessionState.h"
#include "core/Wallet.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"

namespace eng {
class Text;
class Image;
class Button;
class Animator;
class ParticleEffect;
class GameObject;
}  // namespace eng

struct BuildRecord;
class RewardedAdListener;

class CanvasManager : public OrvaneHelper {
public:
    /// A configuration row as the cell readers take it: column -> text.
    using CellRow = std::map<std::string, std::string>;

    // [SECTION] Window-state flags (all false at start)
    /// A window is open over the city: the world ignores taps, gift boxes wait.
    bool& isUILayer = SessionState::isUILayer;
    /// The shop, the free-upgrade offer or the tutorial overlay is open: no automatic gift box.
    bool isOnShop = false;
    /// A window that covers the whole HUD is open (lucky wheel, exchange).
    bool isOtherLayerOpen = false;
    /// The offline-earnings or daily-reward window is on screen.
    bool isShowOfflinewView = false;
    /// A window counts one step of a daily task ("1901": a rewarded video watched); the scene
    /// hands it to the session.
    eng::Signal<const std::string&> dailyTaskDone;

    // [SECTION] HUD texts
    eng::Text* coinText = nullptr;
    eng::Text* diamondText = nullptr;
    eng::Text* playerLvText = nullptr;
    eng::Text* playerNameText = nullptr;
    eng::Text* playerBuffText = nullptr;
    eng::Text* pathCoinText = nullptr;
    eng::Text* incomeSecText = nullptr;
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

    /// Building icons (sprite names), index = building level - 1.
    std::vector<std::string> m_animalSprites;

    // [SECTION] Window roots ("open" means the object is shown)
    eng::GameObject* Warning = nullptr;
    eng::GameObject* store = nullptr;
    eng::GameObject* buildingFreeUp = nullptr;
    eng::GameObject* OfflineWindow = nullptr;
    eng::GameObject* DailyRewardWindow1 = nullptr;
    eng::GameObject* MoreLayerWindow = nullptr;
    eng::GameObject* SpeedUpWindow = nullptr;
    eng::GameObject* m_skillUpWindow = nullptr;
    eng::GameObject* DialWindow = nullptr;
    eng::GameObject* MenuCurrencyExchangeWindow = nullptr;
    eng::GameObject* MenuInfoWindow = nullptr;
    eng::GameObject* congratulationView = nullptr;
    eng::GameObject* buildingUnlock = nullptr;
    eng::GameObject* lvUpView = nullptr;
    eng::GameObject* questsView = nullptr;
    eng::GameObject* RankWindow = nullptr;
    eng::GameObject* commentWindowView = nullptr;
    eng::GameObject* RandomPrizeWindow = nullptr;
    eng::GameObject* CommonAdsWindow = nullptr;
    eng::GameObject* blackGuideView = nullptr;
    eng::GameObject* GuideLayer = nullptr;
    eng::GameObject* guide = nullptr;
    eng::GameObject* Loading = nullptr;

    // [SECTION] Quick-buy state
    /// Building level the quick-buy button offers (its BuildRecord is buildRecords[level-1]).
    int showBuildLevel = 1;
    /// The BuildRecord of that level (owned by the player state), nullptr before InitShowBuild.
    BuildRecord* showBuildModel = nullptr;
    /// Its current price.
    BigValue showPriceBigNumber;

    // [SECTION] Money (callers check affordability). Each is the Wallet's operation; the HUD
    // refreshes on the wallet's announcements.
    /// Coins; an addition also raises incomeAll. Refreshes coinText and the quick-buy fill.
    void UpdateCoin(Wallet::Sign sign, const BigValue& amount);
    /// Diamonds; flushes the store to disk.
    void UpdateDiamond(Wallet::Sign sign, const BigValue& amount);
    void UpdatePathCoin(Wallet::Sign sign, const BigValue& amount);
    /// incomeSecText <- text + the localised "PerSecond".
    void UpdateIncomeSecText(const std::string& text);

    // [SECTION] HUD refresh
    /// Start-up: every HUD text from the loaded player state, then InitBtn.
    void InitData();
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
    /// No effect (the congratulation window is opened by the scene).
    void ShowCongratulationView(int n);
    void ShowCongratulationViewWithIcon(const std::string& icon, const std::string& text, float a, float b, bool flag,
                                        std::function<void(int)> onClose);

    // [SECTION] Answers to the world's announcements (connected by the scene)
    /// A coin text rises from world position `where` to the coin counter, which bounces.
    void ShowEarnedCoins(const BigValue& amount, eng::Vec3 where);
    /// A price as players read it: whole coins below 1,000 and no float residue above.
    static std::string PriceText(const BigValue& price);
    /// The cut-price skill's share of a repeat price, as the table's decimal (not its float).
    static double CutPriceShare();
    /// A sale: "+amount" rises from the Sell button, and the smoke plays.
    void ShowSale(const BigValue& amount);
    /// The Sell button lights while a held building is over it.
    void LightTrash(bool on);
    /// True while the Sell button is lit.
    bool IsTrashLit() const { return trashLit_; }
    /// The unlock window opens for a building level never made before.
    void ShowBuildingUnlock(int level);
    /// The quest badges show: a quest can be claimed.
    void ShowQuestBadges();
    /// The next-building bar follows the buildings on the plots.
    void RefreshBuildingBar();

    // [SECTION] Windows
    /// The warning toast shows `text` (already localised) for 1.6 s.
    void ShowWarning(const std::string& text);
    /// Shows OfflineWindow when offline earnings are due.
    void ShowOffLineWindow();
    /// Bound to the shop button: fills the shop list from the start.
    void ShowShop();
    /// Asks for a rewarded video for `placement` on behalf of the window listening with
    /// `asker`, the one window its outcome reaches; sets PlaneGameManager::isAd when one
    /// starts, else warns "NetWordBroken".
    void ShowRewardAd(const std::string& placement, RewardedAdListener& asker);
    /// A window's video was watched to its end: counts the daily video task ("1901") through
    /// videoWatched once the highest building level is above 5.
    void CountVideoWatched();
    /// Announced by CountVideoWatched (the scene connects the session's daily task count).
    eng::Signal<> videoWatched;
    /// True when one of the windows that hold back random prize events is shown.
    bool IsSomeWindowOpen() const;

    // [SECTION] Quick-buy button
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

    // [SECTION] Configuration cell readers: ConfigTables::ParseCell (an unparsable cell gives
    // `def` with a warning naming table, row and column; a missing column is a configuration
    // error, logged, and also gives `def`)
    static int GetIntDataByKey(const CellRow& row, const std::string& column, int def);
    static float GetFloatDataByKey(const CellRow& row, const std::string& column, float def);
    static double GetDoubleDataByKey(const CellRow& row, const std::string& column, double def);
    /// The same on a table row (nullptr gives `def`).
    static int GetIntDataByKey(const ConfigTables::Row* row, const std::string& column, int def);
    static float GetFloatDataByKey(const ConfigTables::Row* row, const std::string& column, float def);
    static double GetDoubleDataByKey(const ConfigTables::Row* row, const std::string& column, double def);

    // [SECTION] Rating prompt hooks
    void CongratulationViewDisableActionBack(int n);
    /// result: 0 refuse, 1 postpone, 2 feedback, 3 rate.
    void RatingCallback(int result);
    void RateSucces();

    // [SECTION] Helpers
    /// A screen point (pixels, top-left origin) in the local space of the HUD object `under`.
    eng::Vec2 ScreenToHudPoint(eng::Vec2 screen, eng::GameObject* under) const;

    // [SECTION] Field tables (name as written above -> member), for the scene's bindings and
    // the scenario driver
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
    void ShowIncome(bool withMultiplier);
    float dailyCheckTimer_ = 0;
    int coinsListener_ = 0, diamondsListener_ = 0, pathCoinsListener_ = 0, incomeListener_ = 0;
    bool trashLit_ = false;
};
