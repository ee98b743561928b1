/*
 * Each frame turns the gang's z into a share of the way and passes it to the UI manager only when
 * it has changed.
 */
#include "ui/TrackProgress.h"

#include <algorithm>
#include <cmath>

#include "gang/PlayerController.h"
#include "ui/UI_Manager.h"

float TrackProgress::Progress(float z, float fromZ, float toZ) {
    const float span = toZ - fromZ;
    // Written as a negated test so that a NaN span also gives 0. A track toward lower z works:
    // from 100 to 0, z = 75 gives -25 / -100 = 0.25.
    if (!(std::abs(span) > 1e-4f) || !std::isfinite(z)) return 0;
    return std::clamp((z - fromZ) / span, 0.0f, 1.0f);
}

void TrackProgress::Update() {
    const PlayerController* riders = gang.get();
    const engine::Transform* start = from.get();
    const engine::Transform* end = to.get();
    UI_Manager* ui = UI_Manager::instance.get();
    if (!riders || !start || !end || !ui) return;
    const float value = Progress(riders->transform().position().z, start->position().z, end->position().z);
    if (value == shown_) return;
    shown_ = value;
    ui->SetInGameProgress(value);
}
