#pragma once
// The player's balances, as the wallet holds them (one record, owned by the wallet for the whole run).
#include <cstdint>

struct Currency {
    int64_t coins = 0;
    int64_t gems = 0;
    int64_t InGame = 0;  // the level's cash; never read back from the save kit
    int64_t serverCoins = 0;
};
