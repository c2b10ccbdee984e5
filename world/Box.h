#pragma once
// Box: a gift box standing on a plot. It opens by itself (1 s, then the lid, then 1 s more)
// or 1 s after the player taps it, and turns into one building of its level.
#include <functional>
#include <memory>

#include "core/BlockRecord.h"
#include "world/PlotOccupant.h"

class Box : public PlotOccupant {
public:
    /// Seconds before the lid opens by itself, and from the lid to the building.
    static constexpr double kOpenDelay = 1.0;

    /// The record of its plot (BuildId "1", BuildLv = the box's level, BuildState 0).
    std::shared_ptr<BlockRecord> info;
    /// Puts the building of `level` on `plot` once the box has gone (the grid that made the
    /// box sets it; unset, the box just goes).
    std::function<void(eng::GameObject* plot, int blockId, int level)> becomeBuilding;

    /// True once the box has turned into its building.
    bool opened() const { return opened_; }

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    eng::Coroutine OpenByItself();
    eng::Coroutine OpenByTap();
    void SetOpenFlag();
    /// Creates the building (once) and destroys the box.
    void TurnIntoBuilding();
    bool opened_ = false;
    bool tapped_ = false;
};
