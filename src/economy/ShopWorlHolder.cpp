/*
 * Empties the showroom's stage and plays its burst; with the reference concerned unset, either
 * call does nothing.
 */
#include "economy/ShopWorlHolder.h"

void ShopWorlHolder::RefreshHolder() {
    if (engine::Transform* point = instantiatePoint.get())
        for (int i = point->childCount(); i-- > 0;) engine::Destroy(point->GetChild(i).sceneObject());
}

void ShopWorlHolder::PlayParticles() {
    if (engine::ParticleSystem* particles = shopParticles.get()) particles->Play();
}
