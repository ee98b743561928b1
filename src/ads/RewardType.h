#pragma once
// What a rewarded ad pays for. Only doubleCoins pays anything: the win panel's multiplied reward.
#include <cstdint>

enum class RewardType : int32_t {
    addCoins = 0,
    doubleCoins = 1,
};
