/*
 * Schedules its own object's removal at start; without a registered burst the object stays.
 */
#include "effects/DestroyMeAfter.h"

#include "effects/CoinsCollectSpawner.h"

void DestroyMeAfter::Start() {
    if (CoinsCollectSpawner* burst = CoinsCollectSpawner::instance.get())
        engine::Destroy(sceneObject(), burst->TimeFlying + burst->TimeSpwaning);
}
