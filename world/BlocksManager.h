#pragma once
// BlocksManager: owns the grid of plots on the ground of the city (the Board its pieces see). It rebuilds the grid from
// the saved plot records at start-up, adds plots (at most 15) and lays them out in rows, and is
// the one place where buildings and gift boxes are put on the ground (purchases, gift boxes,
// merges, the random building control).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BigValue.h"
#include "core/BlockRecord.h"
#include "core/BuildRecord.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"
#include "world/Board.h"
#include "world/Build.h"

namespace eng {
class GameObject;
}
class Block;
class Promenade;
class Balloon;

class BlocksManager : public OrvaneHelper, public Board {
public:
    // The layout constants, the announcements, the plots, the promenade and the experience
    // effect are the board's (world/Board.h): what the pieces on the grid see of it.

    // [SECTION] Interface objects handed over by the scene (the world places itself against them)
    /// The HUD trash button: the trash zone stands on the ground under it.
    eng::GameObject* hudTrash = nullptr;
    /// The interface layer's root.
    eng::GameObject* hudRoot = nullptr;
    /// The reward window the balloon opens.
    eng::GameObject* balloonRewardPage = nullptr;

    // [SECTION] The world's own pieces, made by the grid once the scene exists
    /// The balloon's flight (Balloon); the road citizens walk is the board's `promenade`.
    Balloon* balloon = nullptr;

    // [SECTION] Fields
    /// True while the saved grid is rebuilt (buildings made meanwhile skip their flash).
    bool isInit = true;

    // [SECTION] Grid
    /// Start-up rebuild: one plot per record whose BuildLv is 0 or more, in file order.
    void InitBlcoks(const std::vector<BlockRecord>& records);
    /// Adds one plot at the end of the grid (nothing at 15 plots); without a record a fresh
    /// empty one is made and saved. Re-lays the rows as the grid grows.
    void CreateBlock(const BlockRecord* record = nullptr);
    /// Adds two plots at the end of the grid (the count is not used).
    void BuyBlocks(int count = 2);
    /// Local positions of every plot of a grid of `n` plots built one by one (the layout rule).
    static std::vector<eng::Vec3> LayoutPositions(int n);
    /// Applies one plot addition to `positions` (the positions of the plots so far).
    static void AddPlotToLayout(std::vector<eng::Vec3>& positions);

    // [SECTION] Placing occupants
    /// Puts the saved building of `record` on `plot` (nothing when it holds no building). A
    /// record whose income is already counted (BuildState 1) starts producing at once.
    void CreateBuilding(eng::GameObject* plot, const std::shared_ptr<BlockRecord>& record);
    /// Puts a new building of `level` on `plot` with a fresh saved record; the new Build, or
    /// nullptr when the model is missing (logged).
    Build* CreateBuilding(eng::GameObject* plot, int blockId, int level);
    /// Creates the building model of `level` under `plot` at the slot position, dressed with
    /// its Build (tag, level); nullptr when the model does not exist (nothing logged).
    static Build* InstantiateBuilding(eng::GameObject* plot, int level) { return Build::Instantiate(plot, level); }
    /// Puts a gift box of `level` on the first empty plot ("box_normal" or "box_high"); a
    /// "box_high" takes its level off the owed list. Nothing when every plot is occupied.
    void CreateGiftBox(int level, const std::string& modelName);
    /// The coin price of a building of table row `row` after `coinBuyCount` purchases with coins:
    /// "Price" x "PriceX"^count x (1 - `cutShare`) at exponent "PriceUnit" (no cut before the
    /// first purchase). A price beyond a double is still worked out as an amount, and beyond the
    /// largest amount it stays at the largest: it never wraps to 0.
    static BigValue CoinPrice(const ConfigTables::Row* row, int coinBuyCount, double cutShare);
    /// Buys a building of `level` and places it on the lowest empty plot. payType 0 coins,
    /// 1 diamonds, 2 free. True only when it was paid with coins.
    bool CreatBuildingByCoin(const BigValue& price, BuildRecord& record, int level, int payType);
    /// A purchase from the quick-buy button: outside the guide it draws the free-upgrade chance;
    /// a won offer (a free plot, the coins to pay) is handed to the offer window through
    /// freeUpgradeOffered, else the purchase is plain.
    bool CreatBuildingByCoinCallByPanel(const BigValue& price, BuildRecord& record, int level, int payType);
    /// A free building of a random level 1..39 on the lowest empty plot.
    void CreatBuildingByOrder();
    /// Does nothing.
    void InitBuilding() {}
    /// The free-upgrade roll of a purchase: the levels the offer adds, 0 for no offer (a video
    /// must be ready, payType 0, maxBuildLv >= 6 and unlockLv - level in 0..9; 5 in 99 rolls).
    static int RollFreeUpgrade(int level, int payType);

    // [SECTION] Queries and effects
    /// Shows expEffect, moved under the grid, and hides it 3 s later.
    void ShowExpEffect() override;
    /// The smallest level above 0 among the plot records; 0 when every plot is empty.
    int GetBlockMinLevel() const;
    /// Number of plots whose record has BuildLv == level.
    int GetBlockCountByLevel(int level) const;
    /// Index of the lowest empty plot, or -1 when every plot is occupied.
    int FirstEmptyIndex() const;
    /// Number of plots with something standing on them.
    int OccupiedCount() const;
    /// incomeSecond becomes the sum over the plots whose building is counted (PlayerState::
    /// CountedIncome), stored; returns it. The one place the base income is worked out.
    BigValue RecountIncome() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    eng::Coroutine ExpEffectDismiss();
    void EnsureSceneObjects();
    eng::CoroutineId expDismiss_{};
    int incomeListener_ = 0;
};

/// The scene's grid, as the scene handed it in when it built the city (scenes/MainScene.cpp);
/// nullptr in a scene without one and once it is destroyed. Scripts that live on the ground
/// call it to put buildings down and to announce what happened.
BlocksManager* blocksManager();
/// The scene hands its grid in (nullptr takes it back).
void HandInBlocksManager(BlocksManager* grid);
