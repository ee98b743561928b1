#pragma once
// The coin burst: when its object is shown it scatters `numberOfCoins` coins from `pointStart`, one every
// TimeSpwaning / numberOfCoins seconds, and each coin then flies to `pointEnd` (the wallet) by itself. The
// burst's object hides itself TimeSpwaning + TimeFlying + 0.5 s after it was shown; showing it again
// replays the burst. Every flying coin reads its settings from the first burst registered.
#include "platform/Engine.h"
#include "platform/Prefab.h"
#include "platform/ui/RectTransform.h"

class CoinsCollectSpawner : public engine::Component {
public:
    static inline engine::Ref<CoinsCollectSpawner> instance;

    engine::Ref<engine::RectTransform> pointStart;  // scene-set: where the coins appear (its local position)
    engine::Ref<engine::RectTransform> pointEnd;    // scene-set: where they fly to (its world position)
    engine::Ref<engine::Transform> parent;          // scene-set: parent of the coins, in pointStart's space
    int numberOfCoins = 10;
    float TimeSpwaning = 1;        // seconds over which one burst's coins appear
    float TimeFlying = 1;          // seconds of one coin's flight
    float SpawnDistance = 100;     // largest scatter offset, in x and in y (pointStart's local units)
    bool RandSpeed = false;        // each coin spins at a random speed in ±speedOfCoinRotation
    float speedOfCoinRotation = 15;  // degrees per second
    float JumpPower = 0.1f;        // height of the flight's arc (world units)
    int numberOfJumps = 1;
    engine::Prefab coin;           // scene-set: carries Spawner and DestroyMeAfter

    void Awake() override;     // registers when no live burst is registered (a removed one reads as none)
    void OnEnable() override;  // SpawnCoins

    void SpawnCoins();
    void Transform_pickup();  // creates one coin and schedules the next while some are left

private:
    engine::Routine HideAfterBurst();
    engine::Vec3 posStart{0, 0, 0};
    int coinCounter = 0;
    float outCounter = 0;
};
