#pragma once
// Designer data: the templates the equipped shop items stand for, indexed by the item's position in its
// shop (ShopManager::GetEquipID).
#include <memory>
#include <vector>

#include "platform/Prefab.h"

struct PlayerData {
    std::vector<engine::Prefab> playerAvatars{};  // by equip id of the Characters shop: the riders
    std::vector<engine::Prefab> enemyAvatars{};   // not read by the game
    std::vector<engine::Prefab> Motors{};         // by equip id of the Motor shop: the leader's bike
    std::vector<engine::Prefab> MotorCollects{};  // by equip id of the Motor shop: bikes waiting on the track
};

using SharedPlayerData = std::shared_ptr<PlayerData>;
