#pragma once
// A walkable area authored on a scene object: a rectangle (or convex polygon) in the object's local x/z
// plane, placed, turned and scaled by its transform. It joins the navigation world while enabled and
// active, and follows its transform when the object moves.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

class WalkableArea : public Component {
public:
    Vec2 size{10, 10};           // local x by z extent of the rectangle, metres before scaling
    Vec2 center{0, 0};           // local x/z offset of the rectangle's centre
    std::vector<Vec2> corners;   // local x/z corners of a convex polygon; when set, used instead of size
    uint32_t areaMask = kDefaultArea;

    // The area in world space as it stands now.
    NavArea WorldArea() const;
    void WorldArea(NavArea& out) const;  // the same into `out`, reusing its storage
    // Cheap check for the navigation world: false when neither the fields nor any transform up the chain
    // changed since the last call that returned true.
    bool MayHaveMoved();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pose {
        HandleTable::Handle transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    NavigationWorld::AreaId id_ = 0;
    std::vector<Pose> poses_;  // this transform and its ancestors, as last seen
    Vec2 seenSize_{0, 0}, seenCenter_{0, 0};
    std::vector<Vec2> seenCorners_;
    uint32_t seenMask_ = 0;
    bool seen_ = false;
};

}  // namespace engine
