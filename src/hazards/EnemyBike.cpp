#include "hazards/EnemyBike.h"

#include "gang/Charcter_OnBike.h"

void EnemyBike::SetBikeAvatar(const engine::Prefab& prefab) {
    charcter_OnBike = Charcter_OnBike::SwapAvatar(charcter_OnBike.get(), prefab, nullptr);
}
