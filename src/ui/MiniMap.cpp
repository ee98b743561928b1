/*
 * Turns the marker each frame: offset 90 and yaw 30 give 60 degrees.
 */
#include "ui/MiniMap.h"

#include "platform/ui/RectTransform.h"

void MiniMap::LateUpdate() {
    engine::RectTransform* marker = enemyImage.get();
    engine::Transform* tracked = police.get();
    if (!marker || !tracked) return;
    marker->transform().SetLocalRotation(engine::Euler(0, 0, angleOffset - tracked->eulerAngles().y));
}
