#pragma once
// The wallet's four balances. Values outside 0..3 can arrive (a cast integer): the wallet ignores them.
#include <cstdint>

enum class CurrencyType : int32_t {
    Coins = 0,        // earned at level end, spent in the shop and on extra bikes; kept across launches
    Gems = 1,         // kept and displayable; nothing in the game earns or spends it
    InGame = 2,       // the cash of the level being played; back to 0 at start-up and at every scene load
    ServerCoins = 3,  // kept; nothing in the game earns, spends or shows it
};
