#pragma once
// The world's part of the scenario dump.
class JsonWriter;

/// The `plots` value: an array, one object per plot in grid order: BlockId, BuildId, BuildLv,
/// BuildState (the plot's record), occupant ("building", "box" or "none"), level (of the
/// building standing there, 0 otherwise) and the plot's local position x, y, z. [] without a grid.
void DumpPlots(JsonWriter& j);

/// Keys and values inside an open object: "balloon" {state, shown, timer} (null without a
/// balloon) and "trash" {x, z} (when the trash zone exists).
void DumpWorldFields(JsonWriter& j);
