// The shop and the exchange driven by a script through the real game's buttons, read back
// through the dump.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioHarness.h"

using namespace scenario;

namespace {

TEST(ShopScenario, AScriptBuysFromTheShopAndExchangesCoins) {
    Profile p;
    // Highest building level 12: the shop sells up to level 8 for coins (the "UnlockLv" of
    // "Build12"), levels 9 and 10 for diamonds.
    RunResult r = RunScript(p, std::string(kStart) +
                                   "set GetMaxBuildLv 12\nset Coins 30\nset CoinsUnit 2\nrestart\nframes 5\n"
                                   "press shopBtn/ShowShop\nframes 2\ndump\n"
                                   "press 0/BuyBuildCallBack\nframes 1\ndump\n"
                                   "press store/OpenExchange\npress MenuCurrencyExchangeWindow/Max\n"
                                   "press MenuCurrencyExchangeWindow/Exchange\nframes 1\ndump\n"
                                   "press MenuCurrencyExchangeWindow/CloseCallBack\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u) << r.output;
    const Json& open = r.dumps[0];
    const Json& entries = open["world.shop.entries"];
    // A 610-unit list of 110-unit steps: a pool of ceil(610 / 110) + 1 = 7, six on show.
    ASSERT_EQ(entries.items.size(), 6u);
    EXPECT_EQ(open["world.shop.pooled"].num, 1);
    for (size_t i = 0; i < entries.items.size(); ++i) {
        EXPECT_EQ(entries.at(i)["index"].str, std::to_string(i));
        EXPECT_EQ(entries.at(i)["level"].num, static_cast<double>(i + 1));
        EXPECT_EQ(entries.at(i)["payType"].num, 0);
    }
    // "Price" of Build1 and Build2, none bought yet.
    EXPECT_EQ(Amount(entries.at(0)["price"]), 100);
    EXPECT_EQ(Amount(entries.at(1)["price"]), 720);
    EXPECT_TRUE(open["isOnShop"].b);

    const Json& bought = r.dumps[1];
    EXPECT_EQ(Amount(bought["coins"]), 30e6 - 100);
    EXPECT_EQ(Amount(bought["world.shop.entries"].at(0)["price"]), 100 * 1.25);  // "PriceX" 1.25, no cut
    int level1 = 0;
    for (const Json& plot : bought["plots"].items) level1 += plot["BuildLv"].num == 1;
    EXPECT_EQ(level1, 1);

    // 29,999,900 coins pay for 2999 whole path coins.
    const Json& exchanged = r.dumps[2];
    EXPECT_EQ(Amount(exchanged["pathCoins"]), 2999);
    EXPECT_EQ(Amount(exchanged["coins"]), 30e6 - 100 - 2999 * 10000.0);
    EXPECT_EQ(Amount(exchanged["world.exchange.amount"]), 0);
    EXPECT_TRUE(exchanged["isOtherLayerOpen"].b);

    const Json& closed = r.dumps[3];
    EXPECT_FALSE(closed["isOnShop"].b) << "closing the exchange over the shop closes the shop";
    EXPECT_FALSE(closed["isUILayer"].b);
    EXPECT_EQ(closed["windows"].items.size(), 0u);
}

}  // namespace
