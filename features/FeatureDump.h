#pragma once
// The engagement features' part of the scenario dump.
class JsonWriter;

/// Keys inside an open object: "guide" {bubbles (indexes shown), mask, hand, panelOrder,
/// steps [NewPlayerStep1..4], newPlayer}, "story" {shown, page, complete, continueShown},
/// "quests" {rows [{id, progress, claimable}], height}, "rank" {rows, height, userName, userRank},
/// "prize" {shown, kind, listening, timerEnabled, stage}, "headBubble" {shown, text},
/// "urls" (links opened so far).
void DumpFeatureFields(JsonWriter& j);
