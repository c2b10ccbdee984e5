#pragma once
// Build: one building standing on a plot. The player presses it, drags it over the grid and
// drops it: onto an empty plot it moves, onto a building of the same level the two merge into
// the next level (as soon as the dragged building is over the other, before the release), let
// go over the Sell button it is sold. While held it draws above the interface.
// Every building also runs its own production cycle: it pays the coins of one cycle when the
// cycle has passed, or at once when tapped, and adds its income per second to the player's
// incomeSecond while it stands on the grid (BuildState 1 in its record says it is counted).
#include <memory>
#include <string>

#include "core/Placement.h"
#include "core/BigValue.h"
#include "core/BlockRecord.h"
#include "core/ConfigTables.h"
#include "engine/Math.h"
#include "world/PlotOccupant.h"

namespace eng {
class GameObject;
class Rigidbody;
class BoxCollider;
class Animator;
}  // namespace eng

class Build : public PlotOccupant {
public:
    // [SECTION] Constants
    /// The highest building level; no merge is made at it.
    static constexpr int maxLevel = 50;
    /// Height a dragged building is held at (world units): -3.35 + liftHeight.
    static constexpr float kDragHeightBase = -3.35f;
    /// Overlap box of a building model that brings none: the largest model's size (plot units).
    static constexpr eng::Vec3 kDefaultBox{0.82f, 1.3f, 0.82f};
    static constexpr eng::Vec3 kDefaultBoxCenter{0, 0.36f, 0.41f};
    /// Longest payout animation (seconds).
    static constexpr float kMaxPayTime = 2.0f;

    // [SECTION] Building fields
    /// The building's level, 1..50.
    int level = 1;
    /// Experience the player gains when this building is merged away ("MergeExp").
    int exp = 100;
    /// The record of the plot it stands on (the plot's Block::info).
    std::shared_ptr<BlockRecord> info;
    /// The "BuildInfo" row "Build" + level (nullptr until loaded).
    const ConfigTables::Row* buildInfo = nullptr;
    /// Rebuilt from the saved grid at start-up: no appearance flash.
    bool isInit = false;
    /// Set at each press.
    bool canSwap = true;
    /// Local position it returns to on release.
    eng::Vec3 restPosition = placement::kSlotPosition;
    /// Its local position on its plot.
    static constexpr eng::Vec3 slotPosition = placement::kSlotPosition;
    /// How far a pressed building is raised.
    float liftHeight = 30.0f;

    /// True from the press until the release has settled; only then does it merge.
    bool IsOnMove() const { return isOnMove_; }

    // [SECTION] Production fields
    /// Seconds of one cycle ("CircleTime").
    float circleTime = 5.8f;
    /// Income per second ("ProfitSec", "Units").
    BigValue profitSec;
    /// Coins of one cycle: profitSec's mantissa x circleTime at profitSec's exponent.
    BigValue value;
    /// Seconds counted toward the next payout.
    float cycleTimer = 0;
    /// The payout animation runs; no payout meanwhile.
    bool isPaying = false;
    /// Seconds the payout animation has run.
    float payTimer = 0;

    // [SECTION] Operations
    /// Creates the building model of `level` under `plot` at the slot position, dressed with
    /// its Build (tag, level); nullptr when the model does not exist (nothing logged).
    static Build* Instantiate(eng::GameObject* plot, int level);
    /// Loads buildInfo and exp; flashes the plot unless isInit.
    void InitBuildingData();
    /// Lights every other plot whose record has this building's level (gift boxes too).
    void LightSameLevel();
    /// Dims every lit plot.
    void DimAll();
    /// Merges this (dragged) building with `target` (same level) into the next level.
    void MergeWith(Build* target);
    /// Moves onto `other` when it is an empty plot; nothing otherwise.
    void MoveOrSwap(eng::GameObject* other);
    /// Sells the building for its level's base price.
    void SellBuilding();
    /// The jump after a merge: "animation" 3 for the "Jump" clip's length (0.45 s without one).
    void JumpAnimation();
    /// Shows the plot's flash effect for 0.7 s.
    void FlashPlot();
    /// Sets the animal's animator parameter "animation" (0 rest, 2 payout, 3 jump).
    void SetAnimation(int n);
    /// Takes this building's income out of incomeSecond (when it is counted): its record is no
    /// longer counted and the income is recounted from the plots.
    void WithdrawProfit();
    /// Production start: marks the income counted; when it was not yet counted the income is
    /// recounted from the plots (Wallet::RecountIncome).
    void CreateRoleOnCycle(int place = 0, bool flag = false);
    /// Pays one cycle unless the payout animation is running; restarts the cycle.
    void Payout();
    /// The earning-speed multiplier now (stored "SpeedBuffNum", x2 while the speed boost runs).
    static float SpeedNow();

    /// True while the held building is over the Sell button (it is sold when let go there).
    bool IsOverTrash() const { return overTrash_; }
    /// Whether the pointer at `pointer` (screen pixels) holds this building over the Sell button.
    bool OverTrash(eng::Vec2 pointer) const;
    /// Draws the building (model, animal, badge) above the interface, or back in the scene.
    void SetOverlay(bool on);

    /// The plot object this building stands on (its parent).
    eng::GameObject* Plot() const;
    /// The animal model's animator, or nullptr.
    eng::Animator* AnimalAnimator() const;

    // Life cycle
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter(eng::GameObject* other) override;

private:
    eng::Coroutine PressSteps();
    eng::Coroutine ReleaseSteps();
    eng::Coroutine MergeSteps(Build* target);
    eng::Coroutine JumpSteps();
    eng::Coroutine FlashSteps(eng::GameObject* flash);
    void Dress();
    void LoadRow();
    /// While the model is lifted, its overlap box still reaches from the plots' paving up to
    /// its resting top, so that the dragged building meets the plots and buildings it passes over.
    void KeepBoxOnGround();
    void RestoreBox();
    /// The end of a release, the frame after it: back at rest, asleep, no drag.
    void SettleAfterRelease();

    bool isOnMove_ = false;
    bool setUp_ = false;
    bool pressedWhileOpen_ = false;
    int presses_ = 0;              // presses so far: a release's late steps belong to the press it ended
    bool releasePending_ = false;  // released, not yet back at rest (the frame after)
    bool overTrash_ = false;
    float boxLow_ = 0, boxHigh_ = 0;  // world heights the box spans while dragged
    eng::Vec3 boxCenter_{};            // overlap box at rest
    eng::Vec3 boxSize_{1, 1, 1};
    float screenDepth_ = 0;
    eng::Vec3 grabOffset_{};
    eng::GameObject* animal_ = nullptr;
};
