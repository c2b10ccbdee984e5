#pragma once
// The world's part of the scenario dump, as JSON text for the bridge.
#include <string>

/// The `plots` field: a JSON array, one object per plot in grid order: BlockId, BuildId, BuildLv,
/// BuildState (the plot's record), occupant ("building", "box" or "none"), level (of the
/// building standing there, 0 otherwise) and the plot's local position x, y, z. "[]" without a grid.
std::string DumpPlotsJson();

/// The other world fields as `"key":value` pairs joined by commas, without braces:
/// "balloon" {state, shown, timer}, "mergeBox" {count, rewardReady, reward {m, e, text}},
/// "nextAnimal" {percent, text, effect}, "unlockLevel" (the level the unlock window shows, 0 when
/// hidden), "unlockButtons" {video, confirm} (which of its buttons shows), "trash" {x, z}, "levelUpLevel" (the level the level-up window shows, 0 when hidden), "levelUp"
/// {milestones (the four "Lv." texts), reward}.
std::string DumpWorldJsonFields();
