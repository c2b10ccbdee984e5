// Every change of money goes through the wallet: the sign decides between adding and taking
// away, only coins earned count toward the coins ever earned, and each change is announced.
#include "core/Wallet.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/SettingsStore.h"

namespace {

enum class Money { Coins, Diamonds, PathCoins };

struct WalletCase {
    const char* name;
    Money money;
    Wallet::Sign sign;
    BigValue start, amount, expected;
    BigValue earned;  // incomeAll afterwards (it starts at 100)
};

void PrintTo(const WalletCase& c, std::ostream* os) { *os << c.name; }

// PlayerState and SaveStore are shared by the whole program, so each case borrows them: SetUp
// keeps the old values and binds a fresh store, and TearDown puts the values back for the tests
// that run later.
class WalletTest : public ::testing::TestWithParam<WalletCase> {
protected:
    void SetUp() override {
        store = std::make_unique<eng::SettingsStore>();
        ASSERT_TRUE(store->Open(dir.Path() + "/settings.db"));
        SaveStore::Bind(store.get());
        // TearDown reads these back by index, so the order here (coins, diamonds, path coins,
        // incomeAll) and the order there must change together.
        saved = {PlayerState::coins, PlayerState::diamonds, PlayerState::pathCoins, PlayerState::incomeAll};
        PlayerState::incomeAll = BigValue(100);
    }
    void TearDown() override {
        PlayerState::coins = saved[0];
        PlayerState::diamonds = saved[1];
        PlayerState::pathCoins = saved[2];
        PlayerState::incomeAll = saved[3];
        // Unbinding comes before `store` is destroyed with the fixture, so SaveStore is not left
        // with a pointer to a dead object.
        SaveStore::Bind(nullptr);
    }
    // Members are destroyed in reverse order of declaration, so the store goes before the
    // directory that holds its file.
    coretest::TempDir dir;
    std::unique_ptr<eng::SettingsStore> store;
    std::vector<BigValue> saved;
};

TEST_P(WalletTest, TheSignDecidesAndTheChangeIsAnnounced) {
    const WalletCase& c = GetParam();
    BigValue* balance = c.money == Money::Coins      ? &PlayerState::coins
                        : c.money == Money::Diamonds ? &PlayerState::diamonds
                                                     : &PlayerState::pathCoins;
    eng::Signal<>& announced = c.money == Money::Coins      ? Wallet::coinsChanged
                               : c.money == Money::Diamonds ? Wallet::diamondsChanged
                                                            : Wallet::pathCoinsChanged;
    *balance = c.start;
    int heard = 0;
    // The check inside the callback sees the balance at the moment of the announcement, so
    // announcing too early fails even when the final balance is right. The lambda refers to locals
    // of this test and must be removed before they go out of scope.
    const int listener = announced.AddListener([&] {
        ++heard;
        EXPECT_EQ(*balance, c.expected) << "announced before the change";
    });
    switch (c.money) {
        case Money::Coins: Wallet::UpdateCoin(c.sign, c.amount); break;
        case Money::Diamonds: Wallet::UpdateDiamond(c.sign, c.amount); break;
        case Money::PathCoins: Wallet::UpdatePathCoin(c.sign, c.amount); break;
    }
    announced.RemoveListener(listener);
    EXPECT_EQ(*balance, c.expected);
    // Only the row that adds coins expects this to move from 100; the other rows show that
    // spending, diamonds and path coins leave it alone.
    EXPECT_EQ(PlayerState::incomeAll, c.earned);
    EXPECT_EQ(heard, 1);
}

using S = Wallet::Sign;
// The second argument of BigValue counts powers of a thousand: BigValue(2.5, 1) is 2500, so 5 +
// 2500 gives 2505 coins and the coins ever earned go from 100 to 2600. Likewise BigValue(5, 1)
// less 20 leaves 4980.
INSTANTIATE_TEST_SUITE_P(Cases, WalletTest,
                         ::testing::Values(WalletCase{"CoinsEarnedCountAsEarned", Money::Coins, S::Add, BigValue(5),
                                                      BigValue(2.5, 1), BigValue(2505), BigValue(2600)},
                                           WalletCase{"CoinsSpentAreNotEarned", Money::Coins, S::Subtract,
                                                      BigValue(5, 1), BigValue(20), BigValue(4980), BigValue(100)},
                                           WalletCase{"SpendingEverythingLeavesZero", Money::Coins, S::Subtract,
                                                      BigValue(3, 2), BigValue(3, 2), BigValue(), BigValue(100)},
                                           WalletCase{"DiamondsAdded", Money::Diamonds, S::Add, BigValue(10),
                                                      BigValue(30), BigValue(40), BigValue(100)},
                                           WalletCase{"DiamondsTaken", Money::Diamonds, S::Subtract, BigValue(10),
                                                      BigValue(10), BigValue(), BigValue(100)},
                                           WalletCase{"PathCoinsAdded", Money::PathCoins, S::Add, BigValue(1),
                                                      BigValue(2), BigValue(3), BigValue(100)},
                                           WalletCase{"PathCoinsTaken", Money::PathCoins, S::Subtract, BigValue(7),
                                                      BigValue(2), BigValue(5), BigValue(100)}),
                         [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.name); });

// RecountIncome asks for the new figure through incomeRecountDue, whose listener writes
// incomeSecond itself. The first call needs that signal to have no listeners, so other tests in
// the program must remove theirs.
TEST(WalletIncome, IsRecountedByThePlotsAndAnnounced) {
    const BigValue savedIncome = PlayerState::incomeSecond;
    PlayerState::incomeSecond = BigValue(7);
    int heard = 0;
    const int listener = Wallet::incomeChanged.AddListener([&] { ++heard; });
    // Without plots nothing counts the income: it stays as it is.
    Wallet::RecountIncome();
    EXPECT_EQ(PlayerState::incomeSecond, BigValue(7));
    int counted = 0;
    const int counter = Wallet::incomeRecountDue.AddListener([&] {
        ++counted;
        PlayerState::incomeSecond = BigValue(12);
    });
    Wallet::RecountIncome();
    Wallet::incomeRecountDue.RemoveListener(counter);
    Wallet::incomeChanged.RemoveListener(listener);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(PlayerState::incomeSecond, BigValue(12));
    // Both calls announce, even the one that changed nothing, while the counter was added between
    // them and so ran once.
    EXPECT_EQ(heard, 2);
    PlayerState::incomeSecond = savedIncome;
}

}  // namespace
