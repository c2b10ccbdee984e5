#pragma once
// Block: the component of one plot of the grid. It holds the plot's saved record (shared with
// the building or gift box standing on it) and its highlight frame.
//
// The plot model has exactly three parts of its own (index 1 is the flash effect a new
// building shows, index 2 the highlight frame); an occupant becomes its fourth part.
#include <memory>

#include "core/BlockRecord.h"
#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
}

class Block : public OrvaneHelper {
public:
    /// Parts of the plot model itself; a plot is empty exactly when it has no part beyond them.
    static constexpr int kModelParts = 3;

    /// The plot's record; the occupant holds the same record.
    std::shared_ptr<BlockRecord> info;
    /// The plot's index in the grid.
    int BlockId = 0;
    /// The highlight frame (the model's third part), hidden by default.
    eng::GameObject* lightFrame = nullptr;

    /// Shows the highlight frame.
    void Light();
    /// Hides the highlight frame.
    void Dim();
    /// True while the highlight frame is shown.
    bool IsLit() const;
    /// True when nothing stands on the plot (no part beyond the model's three).
    bool IsEmpty() const;
    /// The building or gift box standing on the plot, or nullptr.
    eng::GameObject* Occupant() const;
    /// The flash effect part (index 1), or nullptr.
    eng::GameObject* FlashEffect() const;
    /// Writes the record to the plot file.
    void SaveInfo() const;

    void Awake() override;
    /// A press on the plot goes to its occupant (and the release to the same occupant).
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    eng::ObjectId pressed_ = 0;
};
