#pragma once
// The base of every component that shows something in the 3D world (mesh renderers, sprites, particles,
// trails, world text). Each one is listed from its creation on; once per frame the render step asks every
// active and enabled one to append its draws to the frame being built.
#include <cstddef>

#include "platform/Component.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/rendering/RefList.h"

namespace engine {

class Transform;

// A drawable's bounding sphere in world units as last worked out, so that an unmoved drawable does not
// work it out again. version 0: never worked out (reset it when the sphere in the drawable's own space
// changes).
struct WorldSphere {
    uint64_t version = 0;
    Vec3 center{0, 0, 0};
    float radius = 0;
};

// The frame being built, with storage that survives from frame to frame (a trail's points).
class DrawList {
public:
    // Takes the view from frame.camera, frame.widthPixels and frame.heightPixels as they are now.
    explicit DrawList(RenderFrame& target);

    RenderFrame& frame;

    // An empty strip at the end of frame.trails, reusing last frame's point storage, with room for `points`
    // (and for as many as any strip was asked for).
    TrailStrip& AddTrail(size_t points = 0);
    // Puts the strips that were not reused this frame aside, storage and all. The render step calls it last.
    void Finish();

    // The world matrix of `t`, equal to t.localToWorldMatrix(). Worked out again only when t's local
    // values or its parent's matrix changed since it was last worked out, in any list; a transform and
    // parents untouched since then cost one flag.
    Mat4 WorldMatrix(const Transform& t);
    // False when a sphere (world units) is surely outside the camera's view: behind it, past its far plane
    // (where the fog is complete) or off to a side. What this lets through the renderer culls exactly.
    bool MayBeVisible(const Vec3& center, float radius) const;
    // The same for a sphere in t's own space, worked out from t's parent's world matrix and t's local
    // values, without t's own world matrix: the parts of a model out of view cost no matrix of their own.
    bool MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius);
    // The same, with the world sphere kept in `kept` while t's matrix stands (t's own matrix is worked out
    // on the way, so it suits drawables that go on to use it).
    bool MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius, WorldSphere& kept);

private:
    size_t trailsUsed_ = 0;
    Vec3 eye_, right_, up_, forward_;
    float far_, tanX_, tanY_, secX_, secY_;
};

class Drawable : public Component {
public:
    Drawable();

    // Appends this frame's draws. Called only while the component is active and enabled.
    virtual void Gather(DrawList& list) = 0;

    static RefList<Drawable>& All();  // creation order
};

}  // namespace engine
