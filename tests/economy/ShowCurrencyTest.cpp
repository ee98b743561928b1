// The balance display: the chosen balance as a bare decimal number on its own object's label, rewritten
// every frame.
#include "economy/ShowCurrency.h"

#include <gtest/gtest.h>

#include <limits>

#include "economy/CurrencyManager.h"
#include "platform/Harness.h"

namespace {

class ShowCurrencyTest : public ::testing::Test {
protected:
    engine::Label& Display(CurrencyType type) {
        engine::SceneObject& o = world.Create("balance");
        engine::Label& label = o.AddComponent<engine::Label>();
        o.AddComponent<ShowCurrency>().currencyType = type;
        return label;
    }

    testing_support::TestWorld world;
    CurrencyManager* wallet = CurrencyManager::instance();  // the one wallet, made on first use
};

TEST_F(ShowCurrencyTest, EachDisplayShowsItsBalanceAsABareNumber) {
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, -40);
    CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, 1250);
    CurrencyEvent::Trigger(CurrencyType::ServerCoins, CurrencyMethods::Add, 9);
    engine::Label& coins = Display(CurrencyType::Coins);
    engine::Label& gems = Display(CurrencyType::Gems);
    engine::Label& cash = Display(CurrencyType::InGame);
    engine::Label& server = Display(CurrencyType::ServerCoins);
    world.Step();
    EXPECT_EQ(coins.text(), "-40");
    EXPECT_EQ(gems.text(), "0");
    EXPECT_EQ(cash.text(), "1250");
    EXPECT_EQ(server.text(), "1250");  // only coins and gems have displays of their own: the rest show the cash
}

TEST_F(ShowCurrencyTest, TheTextFollowsTheBalanceEveryFrame) {
    engine::Label& coins = Display(CurrencyType::Coins);
    world.Step();
    EXPECT_EQ(coins.text(), "0");
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, std::numeric_limits<int64_t>::max());
    world.Step();
    EXPECT_EQ(coins.text(), "9223372036854775807");
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, std::numeric_limits<int64_t>::max() - 7);
    world.Step();
    EXPECT_EQ(coins.text(), "7");
}

}  // namespace
