#pragma once
// The interface's part of the scenario dump that follows the world: the merge box, the
// next-building bar and the unlock and level-up windows.
class JsonWriter;

/// Keys and values inside an open object: "mergeBox" {count, rewardReady, reward, panel},
/// "nextAnimal" {percent, text, effect}, "unlockLevel" (the level the unlock window shows, 0
/// when hidden), "unlockButtons" {video, confirm} (which of its buttons shows), "levelUpLevel"
/// (the level the level-up window shows, 0 when hidden) and "levelUp" {milestones (the four
/// "Lv." texts), reward}.
void DumpWindowFields(JsonWriter& j);
