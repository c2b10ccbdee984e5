#pragma once
// The saved record of one plot; the field names are the element names in the plot file.
#include <string>

struct BlockRecord {
    int BlockId = 0;             // the plot's index in the grid, 0 first
    std::string BuildId = "0";   // "0" empty, "1" a building or gift box stands on it, "-1" removed
    int BuildLv = 0;             // level of the occupant; 0 when empty; -1 when removed
    int BuildState = 0;          // 1 when the occupant's income is counted in incomeSecond; -1 removed

    /// Something stands on the plot.
    bool IsOccupied() const { return BuildId == "1" && BuildLv > 0; }
    /// The plot was removed: its record stays in the file but no plot is built for it.
    bool IsRemoved() const { return BuildLv < 0; }
    friend bool operator==(const BlockRecord&, const BlockRecord&) = default;
};
