#pragma once
// What a currency event does to its balance (the wallet's table: Add, Sub that stops at 0, Set for the
// level's cash only).
#include <cstdint>

enum class CurrencyMethods : int32_t { Add = 0, Sub = 1, Set = 2 };
