#include "hazards/EnemyBike.h"

#include "gang/Charcter_OnBike.h"
#include "platform/Log.h"

void EnemyBike::SetBikeAvatar(const engine::Prefab& prefab) {
    Charcter_OnBike* current = charcter_OnBike.get();
    if (!current) {
        engine::Log::Warning("EnemyBike: no rider to replace");
        return;
    }
    engine::Transform& old = current->transform();
    engine::SceneObject* clone = engine::Instantiate(prefab, old.parent());
    if (!clone) return;
    engine::Transform& fresh = clone->transform();
    fresh.SetLocalPosition(old.localPosition());
    fresh.SetLocalRotation(old.localRotation());
    fresh.SetLocalScale(old.localScale());
    Charcter_OnBike* rider = clone->GetComponentInChildren<Charcter_OnBike>(true);
    if (rider) rider->isGangLeader = current->isGangLeader;
    engine::Destroy(current->sceneObject());
    charcter_OnBike = rider;
}
