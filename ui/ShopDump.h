#pragma once
// The shop's and the boost windows' part of the scenario dump.
class JsonWriter;

/// Keys and values inside an open object: "shop" {listFilled, scroll, entries [{index, level,
/// payType, price, button, name, locked}] (the entries on show, in list order), pooled (hidden
/// entries kept)}, "freeUp" {shown, buildLv, upLv}, "exchange" {amount, cost, canConfirm},
/// "skills" [{kind, level, effect, price}] and "skillBadge", "speedUpTime" (the HUD button's
/// text), "coinPacks" [{diamond, hours, coins}].
void DumpShopFields(JsonWriter& j);
