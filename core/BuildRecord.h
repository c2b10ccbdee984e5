#pragma once
// The purchase history of one building level (one record per level of "BuildInfo"); the field
// names are the element names in the building file. The coin-purchase count drives the price of
// the next coin purchase of the level.
#include "core/ModelData.h"

struct BuildRecord : ModelData {
    int BuildLv = 1;       // the building level
    int CoinBuyCount = 0;  // purchases paid with coins
    int BuyCount = 0;      // purchases of any kind (coins, diamonds, free)

    BuildRecord() = default;
    BuildRecord(int buildLv, int coinBuyCount, int buyCount)
        : BuildLv(buildLv), CoinBuyCount(coinBuyCount), BuyCount(buyCount) {}
    friend bool operator==(const BuildRecord& a, const BuildRecord& b) {
        return a.BuildLv == b.BuildLv && a.CoinBuyCount == b.CoinBuyCount && a.BuyCount == b.BuyCount;
    }
};
