/*
 * Builds a trigger line once from the camera's view; later camera moves do not shift it, and
 * without a main camera none is made.
 */
#include "effects/ScreenEdgeColliders.h"

#include "game/GameTags.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/physics/EdgeCollider2D.h"

void ScreenEdgeColliders::Awake() {
    engine::Camera* view = engine::Camera::main();
    camera = engine::Ref<engine::Camera>(view);
    if (!view) {
        engine::Log::Info("ScreenEdgeColliders: no main camera");
        return;
    }
    const engine::Vec3 lowerLeft = view->ViewportToWorldPoint({0, 0, view->nearClipPlane});
    const engine::Vec3 upperRight = view->ViewportToWorldPoint({1, 1, view->nearClipPlane});
    engine::SceneObject& edge = engine::CreateObject("lowerEdge", &transform());
    // The corners are world points: the line's object sits at the world's origin.
    edge.transform().SetPosition({0, 0, 0});
    // Position and rotation are set after parenting, to cancel what the new child takes over from
    // this object.
    edge.transform().SetRotation(engine::kIdentityQuat);
    edge.SetTag(GameTags::end);
    auto& line = edge.AddComponent<engine::EdgeCollider2D>();
    // Both ends use the lower y: corners (-3, -5) and (3, 5) give a line from (-3, -5) to (3, -5).
    line.points = {{lowerLeft.x, lowerLeft.y}, {upperRight.x, lowerLeft.y}};
    line.isTrigger = true;
}
