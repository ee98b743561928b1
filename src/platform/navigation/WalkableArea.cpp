/*
 * Turns the component's local rectangle or polygon into a flat world-space area and tells the
 * navigation world when it needs reading again. Enabling registers the component and keeps the id;
 * disabling or destroying hands it back. In between, the world polls MayHaveMoved and calls
 * WorldArea when the answer calls for it.
 */
#include "platform/navigation/WalkableArea.h"

#include "platform/Transform.h"

namespace engine {

NavArea WalkableArea::WorldArea() const {
    NavArea area;
    WorldArea(area);
    return area;
}

void WalkableArea::WorldArea(NavArea& out) const {
    Mat4 toWorld = transform().localToWorldMatrix();
    out.areaMask = areaMask;
    out.corners.clear();
    float heightSum = 0;
    auto add = [&](Vec2 local) {
        Vec4 w = toWorld * Vec4(local.x, 0, local.y, 1);
        out.corners.emplace_back(w.x, w.z);
        heightSum += w.y;
    };
    if (corners.empty()) {
        Vec2 half = size * 0.5f;
        add(center + Vec2(-half.x, -half.y));
        add(center + Vec2(half.x, -half.y));
        add(center + Vec2(half.x, half.y));
        add(center + Vec2(-half.x, half.y));
    } else {
        for (Vec2 c : corners) add(c);
    }
    // The mean of the corner heights, so a tilted area is flattened: corners at 0, 0, 1 and 1 give
    // 0.5.
    out.height = out.corners.empty() ? toWorld[3].y : heightSum / float(out.corners.size());
}

bool WalkableArea::MayHaveMoved() {
    bool same = seen_ && seenSize_ == size && seenCenter_ == center && seenMask_ == areaMask && seenCorners_ == corners;
    size_t depth = 0;
    // Compares the chain of transforms with the remembered poses, stopping at the first
    // difference.
    for (const Transform* t = &transform(); t && same; t = t->parent(), ++depth) {
        same = depth < poses_.size() && poses_[depth].transform.index == t->handle().index &&
               poses_[depth].transform.generation == t->handle().generation &&
               poses_[depth].position == t->localPosition() && poses_[depth].rotation == t->localRotation() &&
               poses_[depth].scale == t->localScale();
    }
    // A chain now shorter than the remembered one means an ancestor was taken away.
    if (same && depth == poses_.size()) return false;
    seen_ = true;
    seenSize_ = size;
    seenCenter_ = center;
    seenMask_ = areaMask;
    seenCorners_ = corners;
    poses_.clear();
    for (const Transform* t = &transform(); t; t = t->parent())
        poses_.push_back({t->handle(), t->localPosition(), t->localRotation(), t->localScale()});
    return true;
}

void WalkableArea::OnEnable() {
    if (id_ == 0) id_ = NavigationWorld::Register(*this);
}

void WalkableArea::OnDisable() {
    NavigationWorld::RemoveArea(id_);
    id_ = 0;
}

void WalkableArea::OnDestroy() {
    // After OnDisable the id is 0, which RemoveArea ignores.
    NavigationWorld::RemoveArea(id_);
    id_ = 0;
}

}  // namespace engine
