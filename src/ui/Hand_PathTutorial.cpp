/*
 * Starts one looping path tween for the hand. Waypoint positions are read once, so moving a
 * waypoint later does not bend the path; empty references are skipped.
 */
#include "ui/Hand_PathTutorial.h"

#include "platform/Tween.h"

void Hand_PathTutorial::Start() {
    engine::Transform* hand = imageTrans.get();
    if (!hand) return;
    std::vector<engine::Vec3> path;
    for (const engine::Ref<engine::Transform>& p : points)
        if (engine::Transform* point = p.get()) path.push_back(point->position());
    if (path.empty()) return;
    engine::Tweens::Path(*hand, path, kPassSeconds, engine::PathType::CatmullRom, kResolution)
        .SetEase(engine::Ease::Linear)
        .SetLoops(kPasses, engine::LoopType::Restart);
}
