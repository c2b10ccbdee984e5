#pragma once
// Board: the grid as the pieces standing on it see it (buildings, the promenade): where the
// plots are, what the grid announces, and the few things it does for them. The grid
// (BlocksManager) is the one board; the pieces reach it through board() and so need nothing
// of the grid's own file, which makes them.
#include <string>
#include <vector>

#include "core/BigValue.h"
#include "core/BuildRecord.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"

namespace eng {
class GameObject;
}
class Block;
class Promenade;

class Board {
public:
    virtual ~Board() = default;

    // [SECTION] Layout constants (scene units, local to the grid object)
    static constexpr float x0 = 11.0f;
    static constexpr float z0 = -10.0f;
    static constexpr float dx = 9.8f;
    static constexpr float dz = 9.2f;
    static constexpr float plotHeight = 1.8f;
    static constexpr float plotScale = 8.0f;
    static constexpr int kMaxRows = 5;
    static constexpr int kMaxBlocks = 15;
    /// Parts of the plot model itself (an occupant is the fourth part).
    static constexpr int childCount = 3;

    // [SECTION] Announcements. The world tells what happened; the scene connects the interface
    // and the session to these (scenes/MainScene), so the world never reaches up to them.
    /// A refusal for the warning toast (already localised).
    eng::Signal<const std::string&> warningToShow;
    /// A building was bought with coins: the quick-buy offer is due again.
    eng::Signal<> boughtWithCoins;
    /// A quest that counts purchases became claimable.
    eng::Signal<> questClaimable;
    /// A building was picked up or let go (the merge hint restarts).
    eng::Signal<> buildingPicked;
    /// Two buildings began to merge: the merge counts (daily task, merge box).
    eng::Signal<> mergeCounted;
    /// A merge reached a building level never made before (already stored as maxBuildLv).
    eng::Signal<int> newBuildingLevel;
    /// A merge finished: the experience it earns and whether it reached a new level.
    eng::Signal<int, bool> merged;
    /// A building was sold on the Sell button for `price` (already paid).
    eng::Signal<const BigValue&> sold;
    /// The citizens on the road changed: how many walk it, and how many it holds.
    eng::Signal<int, int> roadChanged;
    /// A held building came over the Sell button (true) or left it (false).
    eng::Signal<bool> trashHovered;
    /// A building was put on a plot.
    eng::Signal<> buildingPlaced;
    /// A building paid `amount` (already in the coins) at world position `where`.
    eng::Signal<const BigValue&, eng::Vec3> paid;
    /// The quick-buy purchase of `level` (price, record) won the lucky-upgrade roll of `upLv`
    /// levels: the offer window takes the purchase over, nothing is paid yet.
    eng::Signal<int, int, BuildRecord&, const BigValue&> freeUpgradeOffered;

    // [SECTION] The plots and the pieces on them
    /// The plot objects in grid order; a plot's list index is its BlockId.
    std::vector<eng::GameObject*> Blocks;
    /// The road citizens walk (made by the grid once the scene exists).
    Promenade* promenade = nullptr;
    /// The experience effect shown for 3 s after a merge (made in Awake when the scene has none).
    eng::GameObject* expEffect = nullptr;

    /// The Block of plot `index`, or nullptr.
    Block* BlockAt(int index) const;
    /// Shows expEffect, moved under the grid, and hides it 3 s later.
    virtual void ShowExpEffect() = 0;
};

/// The scene's board, as the scene handed in its grid (HandInBlocksManager); nullptr in a scene
/// without one and once it is destroyed.
Board* board();
/// The grid hands itself in as the board (nullptr takes it back).
void HandInBoard(Board* board);
