#pragma once
// The bike showroom's list, in showroom order. The showroom reads storePrefab, price and carName.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Prefab.h"

struct CarPrefabData {
    engine::Prefab bikePrefab{}, collectPrefab{}, storePrefab{};
    int32_t price = 0;  // coins
    std::string carName{};
    bool isFree = false;
};

struct CarsVarientData {
    std::vector<CarPrefabData> carPrefabDatas{};
};
